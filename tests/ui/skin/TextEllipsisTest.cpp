#include "session/SkinFile.h"
#include "ui/skin/SkinText.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace zq {
namespace {

// Button captions are drawn without single-line or word-break flags; a caption too wide must still end in "...".
TEST(TextEllipsisTest, UnwrappedLinesAreCutWithAnEllipsis)
{
    const QFont font = SkinFont(SkinFile::kFallbackFontFace, 19);
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("Apply all"));
    const unsigned flags = TextFlag::EndEllipsis | TextFlag::NoPrefix | TextFlag::Centre;
    const QStringList lines = LayoutTextLines(font, QSize(width, 30), flags, QStringLiteral("Apply all changes now"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(lines[0]), width);
    EXPECT_EQ(LayoutTextLines(font, QSize(width, 30), flags, QStringLiteral("Apply")), QStringList{"Apply"});
}

} // namespace
} // namespace zq
