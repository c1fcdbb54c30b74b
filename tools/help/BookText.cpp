/*
 * Splits a guide's source text into "key: value" front matter and a Markdown body, and reads that
 * text from a UTF-8 file; List splits one field into trimmed items.
 */
#include "tools/help/BookText.h"

#include <QFile>

namespace zq::help {

namespace {

const QString kFence = QStringLiteral("---");

} // namespace

QStringList BookText::List(const QString& key) const
{
    QStringList items;
    for (const QString& item : Field(key).split(u';')) {
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    }
    return items;
}

BookText ParseBookText(const QString& text)
{
    BookText book;
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != kFence) {
        book.markdown = lines.join(u'\n');
        return book;
    }
    int line = 1;
    for (; line < lines.size() && lines[line] != kFence; ++line) {
        const qsizetype colon = lines[line].indexOf(u':');
        if (colon > 0)
            book.fields.insert(lines[line].left(colon).trimmed(), lines[line].mid(colon + 1).trimmed());
    }
    // With no closing fence, line reaches lines.size(), so the body is empty.
    book.markdown = lines.mid(line + 1).join(u'\n');
    return book;
}

bool ReadBookText(const QString& path, BookText& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = ParseBookText(QString::fromUtf8(file.readAll()));
    return true;
}

} // namespace zq::help
