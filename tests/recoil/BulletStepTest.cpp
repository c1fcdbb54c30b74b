/*
 * Tests the event encoding of recoil bullets. MoveEvent packs a horizontal and a vertical offset
 * into one event of code 0x0C. BulletStep::Encode writes five events per bullet into a
 * MacroEventBlock, and Decode and DecodeAll read them back by position. CountMoves counts move
 * events across the whole block. The expected blocks are built with the Events helper.
 */
#include "recoil/BulletStep.h"
#include "recoil/MoveEvent.h"

#include "tests/macro/LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

using test::Events;

TEST(MoveEventTest, PacksHorizontalPlus50AboveTheVerticalMagnitude)
{
    struct Case {
        int horizontal, vertical;
        std::uint16_t value; // little-endian: byte 2 magnitude, byte 3 horizontal + 50
        int readHorizontal, readVertical;
    };
    // Worked case 0, -27: the magnitude is 27, the horizontal byte is 0 + 50 = 50, and the value
    // is 50 × 256 + 27. Vertical is stored as a magnitude, so a positive vertical is forced to 0.
    const Case cases[] = {
        {0, -27, 50 * 256 + 27, 0, -27},
        {-50, 0, 0, -50, 0},
        {50, -50, 100 * 256 + 50, 50, -50},
        {80, 20, 100 * 256 + 0, 50, 0},     // forced into range
        {-90, -70, 0 * 256 + 50, -50, -50}, // forced into range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << ", " << c.vertical);
        const MacroEvent event = MoveEvent::Make(c.horizontal, c.vertical);
        EXPECT_EQ(event, (MacroEvent{0x0C, 0, c.value}));
        EXPECT_EQ(MoveEvent::Horizontal(event), c.readHorizontal);
        EXPECT_EQ(MoveEvent::Vertical(event), c.readVertical);
    }
}

TEST(BulletStepTest, EachBulletIsPressDelayReleaseDelayMove)
{
    const auto move = [](int h, int v) { return MoveEvent::Make(h, v); };
    struct Case {
        const char* what;
        std::vector<BulletStep> steps;
        int section;
        MacroEventBlock block;
    };
    // Each bullet is a press with 1, a 0xFF event with 1, a release with 0, a 0xFF event with the
    // delay, then the move. Sections 0 and 5 press their own codes; the others press 0x01.
    const Case cases[] = {
        {"preset section 0", {{40, 0, -27}}, 0,
         Events({{0x02, 0, 1}, {0xFF, 0, 1}, {0x02, 0, 0}, {0xFF, 0, 40}, move(0, -27)})},
        {"preset section 5 presses 0x07", {{40, 0, -28}}, 5,
         Events({{0x07, 0, 1}, {0xFF, 0, 1}, {0x07, 0, 0}, {0xFF, 0, 40}, move(0, -28)})},
        {"section 8 presses 0x01", {{100, -50, -50}, {0, 50, 0}}, 8,
         Events({{0x01, 0, 1}, {0xFF, 0, 1}, {0x01, 0, 0}, {0xFF, 0, 100}, move(-50, -50),
                 {0x01, 0, 1}, {0xFF, 0, 1}, {0x01, 0, 0}, {0xFF, 0, 0}, move(50, 0)})},
        {"no section presses 0x01", {{5, 1, -1}}, -1,
         Events({{0x01, 0, 1}, {0xFF, 0, 1}, {0x01, 0, 0}, {0xFF, 0, 5}, move(1, -1)})},
        {"delay forced into 0 .. 999", {{1500, 0, 0}, {-3, 0, 0}}, 20,
         Events({{0x01, 0, 1}, {0xFF, 0, 1}, {0x01, 0, 0}, {0xFF, 0, 999}, move(0, 0),
                 {0x01, 0, 1}, {0xFF, 0, 1}, {0x01, 0, 0}, {0xFF, 0, 0}, move(0, 0)})},
        {"no steps", {}, 3, MacroEventBlock{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BulletStep::Encode(c.steps, c.section), c.block);
    }

    const std::vector<BulletStep> nine(9, BulletStep{10, 0, -1});
    const MacroEventBlock eight = BulletStep::Encode(nine, 30);
    // 40 events are eight bullets of five, so the ninth bullet is dropped.
    EXPECT_EQ(eight.EventCount(), 40);
    EXPECT_EQ(BulletStep::CountMoves(eight), 8);
}

TEST(BulletStepTest, DecodingReadsDelayAndMoveWhateverTheCodes)
{
    const std::vector<BulletStep> steps{{999, -50, -50}, {0, 50, 0}, {40, 0, -27}, {1, -1, -1}};
    const MacroEventBlock block = BulletStep::Encode(steps, 3);
    EXPECT_EQ(BulletStep::DecodeAll(block, 4), steps);
    EXPECT_EQ(BulletStep::DecodeAll(block, 2), std::vector<BulletStep>(steps.begin(), steps.begin() + 2));

    MacroEventBlock recoded = block;
    for (MacroEvent& event : recoded.events)
        event.code = 0x55;
    // Decode reads by position and ignores the event codes.
    EXPECT_EQ(BulletStep::Decode(recoded, 2), steps[2]);

    // An empty block, and bullets beyond it, read as delay 0, horizontal -50, vertical 0.
    const BulletStep empty{0, -50, 0};
    EXPECT_EQ(BulletStep::DecodeAll(MacroEventBlock{}, 8), std::vector<BulletStep>(8, empty));
    // An index past the block, or below 0, gives the empty step. DecodeAll stops at eight and
    // returns nothing for a negative count.
    EXPECT_EQ(BulletStep::Decode(block, 18), empty);
    EXPECT_EQ(BulletStep::Decode(block, -1), empty);
    EXPECT_EQ(BulletStep::DecodeAll(block, 20).size(), 8u);
    EXPECT_TRUE(BulletStep::DecodeAll(block, -2).empty());
}

TEST(BulletStepTest, MovesAreCountedInTheWholeBlock)
{
    MacroEventBlock block = BulletStep::Encode(std::vector<BulletStep>(3), 9);
    // Three bullets fill 15 events, yet a move at event 91 still adds one to the count.
    block.events[91] = MoveEvent::Make(0, 0); // behind the end of the sequence, still counted
    EXPECT_EQ(BulletStep::CountMoves(block), 4);
    EXPECT_EQ(BulletStep::CountMoves(MacroEventBlock{}), 0);
}

} // namespace
} // namespace zq
