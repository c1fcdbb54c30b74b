/*
 * Checks the pure rules behind the skinned menus: how a pick is packed into wParam and lParam and
 * passed on from a sub-list, how scroll requests set and clamp the first visible item, how many
 * slots show, when a caption counts as cut at a width, and which events dismiss a menu. Each rule
 * is called directly with table-driven cases, with no menu widget created.
 */
#include "ui/controls/MenuRules.h"
#include "session/SkinFile.h"
#include "ui/controls/ControlMessages.h"
#include "ui/skin/SkinText.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(MenuRulesTest, PickPacking)
{
    struct Case {
        int position, level, id;
        platform::WParam wParam;
        platform::LParam lParam;
    };
    // The position goes in wParam's high word and the level in its low word, so level -1 cut to 16
    // bits reads as 0xFFFF; the id goes in lParam's high word.
    const Case cases[] = {
        {13, -1, 0xA1, (13 << 16) | 0xFFFF, 0xA1 << 16}, // top level: the level -1 shows as 0xFFFF
        {2, 8, 0xB3, (2 << 16) | 8, 0xB3 << 16},         // a sub-list of the item at 8
        {0, -1, 0, 0xFFFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackPick(c.position, c.level, c.id), (MenuPick{c.wParam, c.lParam})) << c.position;
}

TEST(MenuRulesTest, SubListPickIsPassedOnWithSwappedHalvesAndBothIds)
{
    // The third item (id 0xB) of the sub-list of the item at position 8 (id 0xA).
    const MenuPick fromSubList = PackPick(2, 8, 0xB);
    // Passing on swaps wParam's halves to (8 << 16) | 2, puts the parent's id 0xA in lParam's high
    // word and moves the item's id 0xB to its low word.
    EXPECT_EQ(PassOnPick(fromSubList, 0xA), (MenuPick{(8 << 16) | 2, (0xA << 16) | 0xB}));
    // Already passed on once (low word of lParam set): unchanged.
    const MenuPick passed{(8 << 16) | 2, (0xA << 16) | 0xB};
    // A nonzero low word in lParam marks a pick as already passed on, so the new id 0x77 is
    // ignored.
    EXPECT_EQ(PassOnPick(passed, 0x77), passed);
}

TEST(MenuRulesTest, FirstVisibleAfterScrolling)
{
    // 20 items, 8 slots: the last page starts at item 12.
    struct Case {
        int request, first, thumb, target, clamped;
    };
    // ScrollTarget keeps line and page moves within 0..12, e.g. page down from 8 gives 12 rather
    // than 16, but bottom gives 20 and thumb position 15, which only ClampFirstVisible brings back
    // to 20 - 8 = 12. The thumb value matters only to the thumb requests.
    const Case cases[] = {
        {kScrollLineDown, 0, 0, 1, 1}, {kScrollLineDown, 12, 0, 12, 12}, {kScrollLineUp, 0, 0, 0, 0},
        {kScrollLineUp, 5, 0, 4, 4},   {kScrollPageDown, 0, 0, 8, 8},    {kScrollPageDown, 8, 0, 12, 12},
        {kScrollPageUp, 5, 0, 0, 0},   {kScrollPageUp, 12, 0, 4, 4},     {kScrollBottom, 3, 0, 20, 12},
        {kScrollTop, 9, 0, 0, 0},      {kScrollThumbTrack, 0, 7, 7, 7},  {kScrollThumbPosition, 0, 15, 15, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " from " << c.first);
        const int target = ScrollTarget(c.request, c.first, 20, 8, c.thumb);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(ClampFirstVisible(target, 20, 8), c.clamped);
    }
    EXPECT_EQ(ClampFirstVisible(-3, 20, 8), 0);
    // With 3 items in 8 slots the last page starts at 0, so any first item clamps to 0.
    EXPECT_EQ(ClampFirstVisible(2, 3, 8), 0); // fewer items than slots never scroll
}

TEST(MenuRulesTest, VisibleSlots)
{
    // A slot count caps the shown items, -1 sets no cap, and an empty list still reports the
    // configured 8.
    EXPECT_EQ(VisibleSlots(8, 20), 8);
    EXPECT_EQ(VisibleSlots(8, 3), 3);
    EXPECT_EQ(VisibleSlots(-1, 5), 5);
    EXPECT_EQ(VisibleSlots(8, 0), 8);
}

TEST(MenuRulesTest, OnlyACutCaptionCountsAsCut)
{
    // The caption width is measured with the same font the check uses, so the cases sit exactly at
    // and one pixel under its advance.
    const QFont font = SkinFont(SkinFile::kFallbackFontFace, 18);
    const QString text = QStringLiteral("Middle click");
    const int whole = QFontMetrics(font).horizontalAdvance(text);
    struct Case {
        const char* what;
        QString text;
        int width;
        bool cut;
    };
    const Case cases[] = {
        {"room to spare", text, whole + 40, false}, {"exactly its width", text, whole, false},
        {"one pixel short", text, whole - 1, true}, {"no room", text, 0, true},
        {"an empty caption", QString(), 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionIsCut(font, c.width, c.text), c.cut) << c.what;
}

TEST(MenuRulesTest, EscapeAndTheToolLosingTheFocusDismissAMenu)
{
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    const QKeyEvent escapeUp(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    const QEvent deactivate(QEvent::ApplicationDeactivate);
    const QEvent activate(QEvent::ApplicationActivate);
    const std::pair<const QEvent*, bool> cases[] = {
        {&escape, true}, {&escapeUp, false}, {&enter, false}, {&deactivate, true}, {&activate, false},
    };
    for (const auto& [event, dismisses] : cases)
        EXPECT_EQ(DismissesMenu(*event), dismisses) << event->type();
}

} // namespace
} // namespace zq
