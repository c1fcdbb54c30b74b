/*
 * Tests how a macro's flat event list is split into key groups and edited a group at a time. Each
 * test writes a sequence as text, turns it into an event block with Block, wraps that in
 * MacroGroups, applies one edit (replace a key, set a delay, delete, move) and compares the whole
 * block back as text with Text. Case tables pair each sequence with the expected text, count or
 * returned row. Text reads every slot, so an event left behind past the count makes a case fail.
 */
#include "macro/MacroGroups.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zq {
namespace {

// Sequences written as the editor lists them: "A+" a press, "A-" a release, a number a delay. A, Z and TAB are
// key codes 0x14, 0x16 and 0x13.
std::uint8_t Code(const QString& key)
{
    // Any name other than A or Z maps to TAB's code, so sequences can use only these three keys.
    return key == QLatin1String("A") ? 0x14 : key == QLatin1String("Z") ? 0x16 : 0x13;
}

// Words fill the slots in order, and slots not reached keep their default. For example, "A+ 10 A-"
// gives {0x14,0,1}, {0xFF,0,10}, {0x14,0,0}.
MacroEventBlock Block(const char* text)
{
    MacroEventBlock block;
    int i = 0;
    for (const QString& word : QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts)) {
        // The last character decides press or release, with value 1 for a press and 0 for a
        // release. Any other word becomes a delay event with code 0xFF, and toInt turns a
        // non-number into a delay of 0.
        if (word.endsWith('+') || word.endsWith('-'))
            block.events[i++] = {Code(word.chopped(1)), 0, static_cast<std::uint16_t>(word.endsWith('+') ? 1 : 0)};
        else
            block.events[i++] = {0xFF, 0, static_cast<std::uint16_t>(word.toInt())};
    }
    return block;
}

MacroGroups Groups(const char* text)
{
    return MacroGroups(Block(text));
}

// The whole block as text, so a slot left behind past the count shows too.
std::string Text(const MacroGroups& groups)
{
    QStringList words;
    // Walks every slot of the block, not only the first Count() rows, so leftovers after a delete
    // or move show in the string.
    for (const MacroEvent& e : groups.Events().events) {
        // A code of 0 marks an empty slot and prints nothing.
        if (e.code == 0)
            continue;
        // 0xFF is the delay code Block writes, and its value prints as the milliseconds.
        if (e.code == 0xFF)
            words << QString::number(e.value);
        else
            words << (e.code == 0x14   ? "A"
                      : e.code == 0x16 ? "Z"
                      : e.code == 0x13 ? "TAB"
                                       : "?") +
                         QString(e.value == 1 ? "+" : "-");
    }
    return words.join(' ').toStdString();
}

TEST(MacroGroupsTest, EveryRowFindsTheFirstRowOfItsGroupAndWhetherItHasDelays)
{
    // With delays, a group is press, delay, release and the delay after it, so rows 0–3 belong to
    // 0 and rows 4–7 to 4. The last group has no trailing delay and so holds only rows 8–10.
    const MacroGroups withDelays = Groups("A+ 10 A- 20 Z+ 30 Z- 40 TAB+ 50 TAB-");
    const int firstWith[] = {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8};
    for (int row = 0; row < withDelays.Count(); ++row) {
        EXPECT_EQ(withDelays.GroupOf(row).first, firstWith[row]) << row;
        EXPECT_TRUE(withDelays.GroupOf(row).withDelays) << row;
    }
    // Without delays each group is just a press and a release, so rows pair up as 0–1 and 2–3.
    const MacroGroups without = Groups("A+ A- Z+ Z-");
    const int firstWithout[] = {0, 0, 2, 2};
    for (int row = 0; row < without.Count(); ++row) {
        EXPECT_EQ(without.GroupOf(row).first, firstWithout[row]) << row;
        EXPECT_FALSE(without.GroupOf(row).withDelays) << row;
    }
}

TEST(MacroGroupsTest, ReplaceChangesTheKeyOfTheWholeGroupFromAnyOfItsRows)
{
    // Rows 4, 5 and 6 are the press, delay and release of the Z group. Any of them changes both
    // key codes and keeps the delay of 30.
    for (const int row : {4, 5, 6}) {
        MacroGroups groups = Groups("A+ 10 A- 20 Z+ 30 Z-");
        EXPECT_TRUE(groups.Replace(row, 0x13)) << row;
        EXPECT_EQ(Text(groups), "A+ 10 A- 20 TAB+ 30 TAB-") << row;
    }
    MacroGroups groups = Groups("A+ A- Z+ Z-");
    EXPECT_TRUE(groups.Replace(3, 0x14));
    EXPECT_EQ(Text(groups), "A+ A- A+ A-");
    // Code 0 is refused, and the check at the end shows the block unchanged by both refusals.
    EXPECT_FALSE(groups.Replace(1, 0x00)) << "a code without a name";
    EXPECT_FALSE(groups.Replace(9, 0x16)) << "a row past the events";
    EXPECT_EQ(Text(groups), "A+ A- A+ A-");
}

// A delay is held to what the device can wait, 1 .. 12750 ms; the 16-bit value must never wrap. Only a delay row
// takes one.
TEST(MacroGroupsTest, SetDelayHoldsTheDelayToWhatTheDeviceCanWait)
{
    struct Case {
        const char* what;
        int row;
        int milliseconds;
        bool taken;
        const char* after;
    };
    // Clamping examples: INT_MIN becomes 1, and 65536 becomes 12750 instead of wrapping to 0 in 16
    // bits. Both still report true. Rows 0 and 6 are a press and a release, and rows 7 and -1 lie
    // outside the seven rows.
    const Case cases[] = {
        {"in range", 1, 250, true, "A+ 250 A- 20 Z+ 30 Z-"},
        {"lowest", 3, 1, true, "A+ 10 A- 1 Z+ 30 Z-"},
        {"highest", 5, 12750, true, "A+ 10 A- 20 Z+ 12750 Z-"},
        {"zero", 1, 0, true, "A+ 1 A- 20 Z+ 30 Z-"},
        {"negative", 1, -40, true, "A+ 1 A- 20 Z+ 30 Z-"},
        {"most negative", 1, INT_MIN, true, "A+ 1 A- 20 Z+ 30 Z-"},
        {"just above", 1, 12751, true, "A+ 12750 A- 20 Z+ 30 Z-"},
        {"one past 16 bits", 1, 65536, true, "A+ 12750 A- 20 Z+ 30 Z-"},
        {"largest", 1, INT_MAX, true, "A+ 12750 A- 20 Z+ 30 Z-"},
        {"a press", 0, 100, false, "A+ 10 A- 20 Z+ 30 Z-"},
        {"a release", 6, 100, false, "A+ 10 A- 20 Z+ 30 Z-"},
        {"past the events", 7, 100, false, "A+ 10 A- 20 Z+ 30 Z-"},
        {"before the events", -1, 100, false, "A+ 10 A- 20 Z+ 30 Z-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroGroups groups = Groups("A+ 10 A- 20 Z+ 30 Z-");
        EXPECT_EQ(groups.SetDelay(c.row, c.milliseconds), c.taken);
        EXPECT_EQ(Text(groups), c.after);
        // Changing a delay never adds or removes rows.
        EXPECT_EQ(groups.Count(), 7);
    }
}

TEST(MacroGroupsTest, DeleteRemovesTheGroupAndLeavesNothingPastTheCount)
{
    struct Case {
        const char* before;
        int row;
        const char* after;
        int count;
    };
    // First case: row 5 is Z's delay, so rows 4–7 ("Z+ 30 Z- 40") go and the count drops from 11
    // to 7.
    const Case cases[] = {
        {"A+ 10 A- 20 Z+ 30 Z- 40 TAB+ 50 TAB-", 5, "A+ 10 A- 20 TAB+ 50 TAB-", 7},
        // The last group lacks its trailing delay: the delay before it goes too.
        {"A+ 10 A- 20 Z+ 30 Z-", 6, "A+ 10 A-", 3},
        {"A+ 10 A-", 1, "", 0},
        // A last group that has its trailing delay (moved there) goes with it alone.
        {"Z+ 30 Z- 50 A+ 10 A- 20", 4, "Z+ 30 Z- 50", 4},
        {"A+ A- Z+ Z- TAB+ TAB-", 2, "A+ A- TAB+ TAB-", 4},
        {"A+ A- Z+ Z-", 3, "A+ A-", 2},
        {"A+ A-", 7, "A+ A-", 2}, // no such row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / row " + std::to_string(c.row));
        MacroGroups groups = Groups(c.before);
        groups.Delete(c.row);
        EXPECT_EQ(Text(groups), c.after);
        EXPECT_EQ(groups.Count(), c.count);
        // Compares with a freshly built block, so every slot past the new count must be back at
        // its default, not merely have code 0.
        EXPECT_EQ(groups.Events(), Block(c.after));
    }
}

TEST(MacroGroupsTest, MovingSwapsWithTheNeighbourAndALastGroupGetsATrailingDelayOfFiftyMilliseconds)
{
    struct Case {
        const char* before;
        int row;
        bool up;
        const char* after;
        int selected;
    };
    // The selected row is the first row of the moved group at its new place, or -1 when nothing
    // moves. In the first case, Z had no trailing delay and gets 50, while A, now last, keeps its
    // 20, so seven events become eight.
    const Case cases[] = {
        {"A+ 10 A- 20 Z+ 30 Z-", 5, true, "Z+ 30 Z- 50 A+ 10 A- 20", 0},
        {"A+ 10 A- 20 Z+ 30 Z-", 3, false, "Z+ 30 Z- 50 A+ 10 A- 20", 4},
        {"A+ 10 A- 20 Z+ 30 Z- 40 TAB+ 50 TAB-", 9, true, "A+ 10 A- 20 TAB+ 50 TAB- 50 Z+ 30 Z- 40", 4},
        {"A+ A- Z+ Z- TAB+ TAB-", 3, true, "Z+ Z- A+ A- TAB+ TAB-", 0},
        {"A+ A- Z+ Z- TAB+ TAB-", 2, false, "A+ A- TAB+ TAB- Z+ Z-", 4},
        // No neighbour that way: nothing moves.
        {"A+ 10 A- 20 Z+ 30 Z-", 2, true, "A+ 10 A- 20 Z+ 30 Z-", -1},
        {"A+ 10 A- 20 Z+ 30 Z-", 4, false, "A+ 10 A- 20 Z+ 30 Z-", -1},
        {"A+ A-", 0, false, "A+ A-", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.up ? " / up " : " / down ") + std::to_string(c.row));
        MacroGroups groups = Groups(c.before);
        // CanMoveUp and CanMoveDown must agree with whether the move itself happens.
        EXPECT_EQ(c.up ? groups.CanMoveUp(c.row) : groups.CanMoveDown(c.row), c.selected >= 0);
        EXPECT_EQ(c.up ? groups.MoveUp(c.row) : groups.MoveDown(c.row), c.selected);
        EXPECT_EQ(Text(groups), c.after);
        // After every move, including one that added a delay, Count must match the block's own
        // event count.
        EXPECT_EQ(groups.Count(), groups.Events().EventCount());
    }
}

// A macro recorded with delays holds at most 91 events; its last group can still move up, filling the block.
TEST(MacroGroupsTest, AFullRecordingMovesItsLastGroupIntoTheLastSlot)
{
    std::string text;
    // 22 groups of four events give 88 events, and the last group adds three more, for 91.
    for (int group = 0; group < 22; ++group)
        text += "A+ 10 A- 20 ";
    text += "Z+ 30 Z-";
    MacroGroups groups = Groups(text.c_str());
    ASSERT_EQ(groups.Count(), 91);
    // Row 90 is the release of the last group. The group before it starts at 84 (21 groups of
    // four), so Z moves there.
    EXPECT_EQ(groups.MoveUp(90), 84);
    EXPECT_EQ(groups.Count(), kEventsPerBlock);
    // Z now fills slots 84–87 with the added delay at 87, and A takes 88–91, keeping its 20 in
    // slot 91, the last slot.
    EXPECT_EQ(groups.Events().events[84].code, 0x16);
    EXPECT_EQ(groups.Events().events[91].value, 20);
    EXPECT_EQ(groups.Events().events[87].value, MacroGroups::kAddedTrailingDelayMs);
}

} // namespace
} // namespace zq
