/*
 * Checks the page rules of the main window against fixed tables: labels for DPI and polling-rate
 * indices, the split of a band into four label columns, where a menu opens beside its control,
 * which lighting panel a profile gets, and which function-menu picks are stored.
 */
#include "ui/main/PageRules.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(PageRulesTest, Labels)
{
    // Only indices 1 to 4 have a DPI label; 0, 5 and negative indices all give "X".
    const std::pair<int, const char*> dpi[] = {{0, "X"}, {1, "800"}, {4, "6400"}, {5, "X"}, {-1, "X"}};
    for (const auto& [index, text] : dpi)
        EXPECT_EQ(DpiLabel(index), text) << index;
    // Past the last polling rate the label is empty rather than "X".
    const std::pair<int, const char*> poll[] = {{0, "125Hz"}, {3, "1000Hz"}, {4, ""}};
    for (const auto& [index, text] : poll)
        EXPECT_EQ(PollRateLabel(index), text) << index;
}

TEST(PageRulesTest, FourColumnsCoverTheBandWithoutGaps)
{
    // 453 pixels does not divide by four, so the loop checks that the columns still meet edge to
    // edge and the last one ends on the band's right edge.
    const QRect band(534, 214, 453, 26);
    int left = band.left();
    for (int column = 0; column < 4; ++column) {
        const QRect rect = LabelColumn(band, column);
        EXPECT_EQ(rect.left(), left);
        EXPECT_EQ(rect.top(), band.top());
        EXPECT_EQ(rect.height(), band.height());
        left = rect.right() + 1;
    }
    EXPECT_EQ(left, band.right() + 1);
}

TEST(PageRulesTest, MenusOpenBelowTheirControlUnlessOnlyAboveHasRoom)
{
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        QRect anchor;
        int height;
        QPoint at;
    };
    // A menu opens below its control when it fits on the screen. Otherwise it opens above when
    // that fits. Example: the anchor bottom is 636, and 636 + 288 = 924 > 800, so the menu goes to
    // 600 - 288 = 312.
    const Case cases[] = {
        {QRect(100, 200, 266, 36), 288, QPoint(100, 236)}, // room below
        {QRect(100, 476, 266, 36), 288, QPoint(100, 512)}, // just fits: 512 + 288 = 800
        {QRect(100, 600, 266, 36), 288, QPoint(100, 312)}, // above
        {QRect(100, 100, 266, 36), 900, QPoint(100, 136)}, // room nowhere: below, as asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuPlace(c.anchor, c.height, screen), c.at) << c.anchor.top();
}

TEST(PageRulesTest, LightingPanelMode)
{
    struct Case {
        int enable;
        int effect;
        int mode;
    };
    // With lighting off the mode is always 0. When it is on, effects 0 and 5 give 1, effect 1
    // gives 2, effects 2 and 4 give 3, and effect 6 gives 0.
    const Case cases[] = {{1, 0, 1}, {1, 5, 1}, {1, 1, 2}, {1, 2, 3}, {1, 4, 3}, {1, 6, 0}, {0, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        ProfileRecord profile;
        profile.Enable_light = c.enable;
        profile.light_type = c.effect;
        EXPECT_EQ(LightingPanelMode(profile), c.mode) << c.enable << " " << c.effect;
    }
}

TEST(PageRulesTest, PicksOfTheFunctionMenu)
{
    struct Case {
        int code;
        int sub;
        std::optional<std::uint8_t> stored;
    };
    // A group code alone is never stored; only a sub-code that belongs to that group is.
    const Case cases[] = {
        {0xA0, 0, 0xA0},
        {0xAB, 0, 0xAB},
        {0xA6, 0, 0xA6}, // top-level items
        {0xA8, 0xB3, 0xB3},
        {0xA9, 0xC7, 0xC7},
        {0xAA, 0xD0, 0xD0}, // sub-items, never the group
        {0xA8, 0, std::nullopt},
        {0xA8, 0xC1, std::nullopt},
        {0xAA, 0xD7, std::nullopt}, // not in that group
        {0x9F, 0, std::nullopt},
        {0xAC, 0, std::nullopt},
        {0xB3, 0, std::nullopt}, // not items of the menu
    };
    for (const Case& c : cases)
        EXPECT_EQ(FunctionFromPick(c.code, c.sub), c.stored) << std::hex << c.code << " " << c.sub;
}

} // namespace
} // namespace zq
