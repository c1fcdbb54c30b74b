/*
 * Checks the pure placement rules for drop-down menus and their sub-lists against fixed screen
 * sizes, with no widgets involved.
 */
#include "ui/controls/MenuPlacement.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(MenuPlacementTest, MenusOpenBelowTheirControlUnlessOnlyAboveHasRoom)
{
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        QRect anchor;
        int height;
        QPoint at;
    };
    // The menu starts at the anchor's bottom, e.g. 200 + 36 = 236; at top 600 it would end at 636
    // + 288 > 800, so it ends at the anchor's top instead, 600 - 288 = 312.
    const Case cases[] = {
        {QRect(100, 200, 266, 36), 288, QPoint(100, 236)}, // room below
        {QRect(100, 476, 266, 36), 288, QPoint(100, 512)}, // just fits: 512 + 288 = 800
        {QRect(100, 600, 266, 36), 288, QPoint(100, 312)}, // above
        {QRect(100, 100, 266, 36), 900, QPoint(100, 136)}, // room nowhere: below, as asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuPlace(c.anchor, c.height, screen), c.at) << c.anchor.top();
}

TEST(MenuPlacementTest, SubListStaysOnTheScreen)
{
    const QSize screen(1000, 700);
    struct Case {
        const char* what;
        QPoint menu;
        int slot, children;
        QPoint at;
    };
    // A sub-list starts at the menu's right edge, 100 + 200 = 300, level with its slot, 100 + 2 *
    // 24 = 148; at y 600 slot 1 gives 624, lifted by a number of 24-pixel rows that the 8 visible
    // slots cap when there are 40 children.
    const Case cases[] = {
        {"to the right", {100, 100}, 2, 5, {300, 148}},
        {"would leave at the right: to the left", {850, 100}, 0, 5, {850 - 200, 100}},
        {"would leave at the bottom: up by the shown items", {100, 600}, 1, 5, {300, 624 - 4 * 24}},
        {"many children count at most the visible slots", {100, 600}, 1, 40, {300, 624 - 8 * 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceSubList(c.menu, 200, 200, c.slot, 24, c.children, 8, screen), c.at) << c.what;
}

} // namespace
} // namespace zq
