#pragma once
// Skinned text: the skin font of a given cell height and weight, the text-layout flags the skin code passes
// around, and drawing of text lines from the skin file with their vertical-offset rule. Which text goes where
// is the windows' business.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace zq {

class SkinFile;

namespace TextFlag {
inline constexpr unsigned Left = 0x0;
inline constexpr unsigned Centre = 0x1;
inline constexpr unsigned Right = 0x2;
inline constexpr unsigned VerticalCentre = 0x4; // single line only
inline constexpr unsigned WordBreak = 0x10;
inline constexpr unsigned SingleLine = 0x20;
inline constexpr unsigned NoPrefix = 0x800;
inline constexpr unsigned EditControl = 0x2000; // no partly visible last line
inline constexpr unsigned EndEllipsis = 0x8000;
} // namespace TextFlag

// A font of the face whose cell (ascent + descent) is `height` pixels; weight 400 or 700. The fonts made are kept for
// the process; only the thread that lays windows out may call it.
QFont SkinFont(const QString& face, int height, int weight = 400);

// Replaces each "\r\n" escape of a skin text line (backslash, r, backslash, n) by a space and a line break.
QString ExpandSkinEscapes(const QString& text);

// Lines as drawn into a rectangle of the given size with the flags: breaks, word wrapping, the cut of an
// edit-control layout and the end ellipsis applied.
QStringList LayoutTextLines(const QFont& font, const QSize& size, unsigned flags, const QString& text);

// Draws text into rect with the flags, in the painter's font and pen, clipped to rect.
void DrawTextWithFlags(QPainter& painter, const QRect& rect, unsigned flags, const QString& text);

// Top edge of a skin text rectangle after the vertical-offset rule: moved down by half the free height
// (truncated toward zero, so negative for text taller than the rectangle).
int SkinTextTop(const QRect& rect, int lineHeight);

// Draws the text line section/key of skin; text, when not empty, replaces the line's own text.
void DrawSkinText(QPainter& painter, const SkinFile& skin, const QString& section, const QString& key, unsigned flags,
                  const QString& text = QString());

} // namespace zq
