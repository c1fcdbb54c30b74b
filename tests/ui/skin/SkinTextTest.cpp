/*
 * Tests the skin text helpers. They cover expanding escapes in skin text, laying text out into
 * lines under the layout flags, and the vertical start of a line in a rectangle. They also check
 * that a skin font gets the asked cell height, and that drawing a skin line from a skin file puts
 * the text inside that line's rectangle.
 */
#include "ui/skin/SkinText.h"
#include "session/SkinFile.h"
#include "tests/support/TestFolders.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(SkinTextTest, EscapedLineBreakGivesTwoLinesTheFirstEndingInABlank)
{
    const QString text = ExpandSkinEscapes(QStringLiteral("Hello\\r\\nWorld"));
    // The expansion puts a blank before the CR LF pair, and the layout keeps that blank at the end
    // of the first line.
    EXPECT_EQ(text, QStringLiteral("Hello \r\nWorld"));
    const QFont font = SkinFont(SkinFile::kFallbackFontFace, 16);
    const QStringList lines = LayoutTextLines(font, QSize(400, 100), TextFlag::WordBreak | TextFlag::Centre, text);
    EXPECT_EQ(lines, (QStringList{"Hello ", "World"}));
}

TEST(SkinTextTest, VerticalOffsetTruncatesTowardZero)
{
    struct Case {
        QRect rect;
        int lineHeight;
        int top;
    };
    // Each top is rect.y() plus (rect.height() minus lineHeight) divided by two. For example, 10 +
    // (30 - 20) / 2 = 15, and with a line of 41 the sum is 10 + (-11) / 2 = 10 - 5.
    const Case cases[] = {
        {QRect(0, 10, 100, 30), 20, 15},
        {QRect(0, 10, 100, 31), 20, 15}, // 11 / 2 = 5
        {QRect(0, 10, 100, 30), 41, 5},  // -11 / 2 = -5, not -6
        {QRect(0, 10, 100, 20), 20, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinTextTop(c.rect, c.lineHeight), c.top) << c.lineHeight;
}

TEST(SkinTextTest, LayoutFlags)
{
    const QFont font = SkinFont(SkinFile::kFallbackFontFace, 16);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const QString sentence = QStringLiteral("one two three four five six seven eight nine ten");
    // The width holds only two of the words, so the ten-word sentence must wrap onto more than two
    // lines.
    const int narrow = metrics.horizontalAdvance(QStringLiteral("three four"));

    // Word break wraps to the width and keeps every word.
    const QStringList wrapped = LayoutTextLines(font, QSize(narrow, 1000), TextFlag::WordBreak, sentence);
    EXPECT_GT(wrapped.size(), 2);
    // Joining with no separator only gives back the sentence if each break keeps its blank on one
    // of the two lines; otherwise neighbouring words would run together.
    EXPECT_EQ(wrapped.join(QString()).simplified(), sentence);
    for (const QString& line : wrapped)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), narrow);

    // An edit-control layout shows only whole lines and marks the cut with an ellipsis.
    const unsigned edit = TextFlag::WordBreak | TextFlag::EditControl | TextFlag::EndEllipsis;
    // The height is two and a half lines, so a whole-lines layout must stop at two.
    const QStringList cut = LayoutTextLines(font, QSize(narrow, lineHeight * 2 + lineHeight / 2), edit, sentence);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut.last().endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(cut.last()), narrow);

    // Mnemonic marks disappear unless told otherwise.
    EXPECT_EQ(LayoutTextLines(font, QSize(500, 50), TextFlag::SingleLine, "Save && &Quit"), QStringList{"Save & Quit"});
    EXPECT_EQ(LayoutTextLines(font, QSize(500, 50), TextFlag::SingleLine | TextFlag::NoPrefix, "A&B"),
              QStringList{"A&B"});
}

TEST(SkinTextTest, SkinFontHasTheAskedCellHeight)
{
    for (const int height : {16, 19, 21, 26}) {
        const QFontMetrics metrics(SkinFont(SkinFile::kFallbackFontFace, height, 700));
        // The bold font's ascent plus descent may differ from the asked height by at most one
        // pixel.
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), height, 1) << height;
    }
}

TEST(SkinTextTest, DrawSkinTextPlacesTheLineInItsRectangle)
{
    test::TestFolders folders;
    const QString path = folders.path("skin.ini");
    // The line reads key=name,x,y,width,height,text, and its rectangle 20,20,160,40 is the one the
    // pixel scan checks below.
    ASSERT_TRUE(test::WriteBytes(path, "[MOUSE_TEXT]\n1=T,20,20,160,40,Hello,\n"));
    const SkinFile skin(path);
    QImage surface(200, 100, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    {
        // The painter lives in its own block so that it ends before the surface's pixels are read.
        QPainter painter(&surface);
        painter.setFont(SkinFont(SkinFile::kFallbackFontFace, 16));
        painter.setPen(Qt::white);
        DrawSkinText(painter, skin, "MOUSE_TEXT", "1", TextFlag::SingleLine | TextFlag::Centre);
    }
    // Something was drawn inside the rectangle and nothing outside it.
    bool inside = false, outside = false;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            // On the black surface any red from the white pen marks a drawn pixel, including
            // antialiased edges.
            const bool lit = qRed(surface.pixel(x, y)) > 0;
            const bool within = QRect(20, 20, 160, 40).contains(x, y);
            inside |= lit && within;
            outside |= lit && !within;
        }
    }
    EXPECT_TRUE(inside);
    EXPECT_FALSE(outside);
}

} // namespace
} // namespace zq
