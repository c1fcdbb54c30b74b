#pragma once
// The source text of one edition of the user guide: a block of "key: value" lines between two "---" lines (the
// edition's title, its language and the sample names its pictures show), then the Markdown body. Reading the file
// and splitting it is all this does; laying the book out is HelpBook's, taking the pictures HelpScreens'.

#include <QMap>
#include <QString>
#include <QStringList>

namespace zq::help {

struct BookText {
    QMap<QString, QString> fields; // the front matter
    QString markdown;              // everything after it

    // A field's value, or fallback when the front matter lacks it.
    QString Field(const QString& key, const QString& fallback = QString()) const { return fields.value(key, fallback); }
    // A field holding a list separated by ';', each item trimmed; empty items dropped.
    QStringList List(const QString& key) const;
};

// Splits text into its front matter and body; a text that does not open with "---" is all body.
BookText ParseBookText(const QString& text);
// Reads the UTF-8 file at path; false when it cannot be read.
bool ReadBookText(const QString& path, BookText& text);

} // namespace zq::help
