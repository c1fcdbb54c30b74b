/*
 * Turns skin text into drawn lines. LayoutTextLines strips mnemonics, splits paragraphs, wraps,
 * cuts and elides, and DrawTextWithFlags places those lines in a rectangle using the painter's
 * font. DrawSkinText reads a line's rectangle and text from the skin file, moves the top by
 * SkinTextTop and hands both on. SkinFont builds pixel-sized fonts by measuring a reference size,
 * and keeps them in a static hash keyed by face, height and weight.
 */
#include "ui/skin/SkinText.h"

#include "session/SkinFile.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace zq {

namespace {

// "&x" marks a mnemonic and "&&" stands for "&"; the mark itself is not drawn.
QString StripMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // A '&' with a character after it is dropped and that character kept, and a lone trailing '&'
    // is dropped, so "Save && &Quit&" gives "Save & Quit".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

QStringList Paragraphs(const QString& text)
{
    QString unified = text;
    // CRLF is replaced first, so a Windows break becomes one paragraph break rather than two
    // breaks with an empty paragraph between them.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

// Wraps one paragraph to width; the pieces keep their trailing blanks so a cut line reads as typed.
QStringList WrapParagraph(const QFont& font, int width, bool breakWords, const QString& paragraph)
{
    // An empty paragraph still yields one empty line, so blank lines between paragraphs keep their
    // height.
    if (paragraph.isEmpty())
        return {QString()};
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(breakWords ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

QFont SkinFont(const QString& face, int height, int weight)
{
    static QHash<QString, QFont> cache;
    const QString key = face + u'/' + QString::number(height) + u'/' + QString::number(weight);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    // Scale a reference size so that ascent + descent, the cell, comes out at the asked height.
    constexpr int kReference = 100;
    font.setPixelSize(kReference);
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.ascent() + metrics.descent();
    // Example: asking 12 pixels of a face whose cell at 100 pixels is 120 gives lround(1200 / 120)
    // = 10. A zero cell falls back to the asked height itself, and the size is never below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * kReference / (cell > 0 ? cell : kReference)))));
    cache.insert(key, font);
    return font;
}

QString ExpandSkinEscapes(const QString& text)
{
    QString expanded = text;
    return expanded.replace(QStringLiteral("\\r\\n"), QStringLiteral(" \r\n"));
}

QStringList LayoutTextLines(const QFont& font, const QSize& size, unsigned flags, const QString& rawText)
{
    const QString text = (flags & TextFlag::NoPrefix) ? rawText : StripMnemonics(rawText);
    const QFontMetrics metrics(font);
    if (flags & TextFlag::SingleLine) {
        QString line = text;
        // Each break character becomes a space, so a CRLF between two words leaves two spaces.
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        if (flags & TextFlag::EndEllipsis)
            line = metrics.elidedText(line, Qt::ElideRight, size.width());
        return {line};
    }

    QStringList lines;
    for (const QString& paragraph : Paragraphs(text)) {
        if (flags & TextFlag::WordBreak)
            lines << WrapParagraph(font, size.width(), flags & TextFlag::EditControl, paragraph);
        else
            lines << paragraph;
    }
    // Outside an edit control every line is returned, even those below the rectangle;
    // DrawTextWithFlags stops drawing at the bottom edge.
    if (!(flags & TextFlag::EditControl)) {
        // Lines that are not wrapped may still be too wide; the end ellipsis cuts each of them.
        if ((flags & TextFlag::EndEllipsis) && !(flags & TextFlag::WordBreak))
            for (QString& line : lines)
                line = metrics.elidedText(line, Qt::ElideRight, size.width());
        return lines;
    }

    // An edit control shows only whole lines; the end ellipsis marks that more text follows.
    const int lineHeight = std::max(metrics.height(), 1);
    // Example: a height of 40 with 15-pixel lines fits 2 lines; a rectangle shorter than one line
    // still keeps 1.
    const qsizetype fitting = std::max(1, size.height() / lineHeight);
    if (lines.size() > fitting) {
        // The last kept line and everything after it are joined into one run, so the ellipsis
        // falls where the room ends. Without EndEllipsis the extra lines are simply dropped.
        const QString rest = lines.mid(fitting - 1).join(u' ').trimmed();
        lines = lines.first(fitting);
        if (flags & TextFlag::EndEllipsis) {
            // The last whole line ends in an ellipsis: there is more text than room.
            QString shown = metrics.elidedText(rest, Qt::ElideRight, size.width());
            // When the joined rest fits as it is, an ellipsis character is appended and the text
            // is elided again, so the line still ends in one.
            if (shown == rest)
                shown = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, size.width());
            lines.last() = shown;
        }
    } else if (flags & TextFlag::EndEllipsis) {
        for (QString& line : lines)
            line = metrics.elidedText(line, Qt::ElideRight, size.width());
    }
    return lines;
}

void DrawTextWithFlags(QPainter& painter, const QRect& rect, unsigned flags, const QString& text)
{
    const QFontMetrics metrics(painter.font());
    const QStringList lines = LayoutTextLines(painter.font(), rect.size(), flags, text);
    const int lineHeight = metrics.height();
    int top = rect.top();
    if ((flags & TextFlag::SingleLine) && (flags & TextFlag::VerticalCentre))
        top = rect.top() + (rect.height() - lineHeight) / 2;

    painter.save();
    // Intersecting keeps any clip the caller set, and save/restore stops this clip from outliving
    // the call.
    painter.setClipRect(rect, Qt::IntersectClip);
    for (const QString& line : lines) {
        // A line whose top is still inside the rectangle is drawn and clipped at the bottom; the
        // loop ends at the first line starting below it.
        if (top >= rect.bottom() + 1)
            break;
        const int width = metrics.horizontalAdvance(line);
        int left = rect.left();
        // Centre takes precedence over Right. Text wider than the rectangle gets a negative offset
        // and is clipped on both sides.
        if (flags & TextFlag::Centre)
            left = rect.left() + (rect.width() - width) / 2;
        else if (flags & TextFlag::Right)
            left = rect.left() + rect.width() - width;
        painter.drawText(left, top + metrics.ascent(), line);
        top += lineHeight;
    }
    painter.restore();
}

int SkinTextTop(const QRect& rect, int lineHeight)
{
    // Example: top 10, height 20 and a 15-pixel line give 12; height 10 with a 15-pixel line gives
    // 10 + (-5 / 2) = 8.
    return rect.top() + (rect.height() - lineHeight) / 2;
}

void DrawSkinText(QPainter& painter, const SkinFile& skin, const QString& section, const QString& key, unsigned flags,
                  const QString& text)
{
    const SkinLine line = ParseSkinLineWhole(skin.Value(section, key));
    const QString shown = ExpandSkinEscapes(text.isEmpty() ? line.text : text);
    QRect rect = line.rect.toQRect();
    // Only the top moves and the bottom stays, so the rectangle shrinks by the offset: rows 10..29
    // with 15-pixel lines become 12..29.
    rect.setTop(SkinTextTop(rect, QFontMetrics(painter.font()).height()));
    DrawTextWithFlags(painter, rect, flags, shown);
}

} // namespace zq
