/*
 * Tests the skinned scroll bar in two layers: ScrollBarGeometry's arithmetic for where the arrows,
 * track and thumb lie and how a drag maps to a position, and a live CSkinScrollBar whose strip,
 * clicks, held-button repeats, thumb drags and painting are checked through the kMsgVScroll
 * messages its parent records. The fixture's parent hook answers line and thumb requests by
 * setting the position back, and repeat timing is stepped with a ManualClock's advance. Painting
 * is checked by decoding which strip cell each pixel came from.
 */
#include "tests/support/ManualClock.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CSkinScrollBar.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/ScrollBarGeometry.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace zq {
namespace {

using test::Message;

TEST(ScrollBarGeometryTest, PartsAlongTheBar)
{
    struct Case {
        const char* what;
        int cell, length;
        ScrollState state;
        int track, arrow, thumb, thumbStart;
    };
    // The track is the length minus one cell per arrow, 120 - 18 = 102; the thumb takes the page's
    // share of 20 values, 102 * 8 / 20 rounded down to 40, and its start moves over the 62 free
    // pixels in proportion to the position out of 12, a drag position such as 6 (62 * 6 / 12 = 31)
    // taking over when set.
    const Case cases[] = {
        // 120 pixels, 9-pixel cells, range 0..19, page 8: a 102-pixel track and a 40-pixel thumb at 9 + 62.
        {"example", 9, 120, {0, 19, 8, 12, -1}, 102, 9, 40, 71},
        {"top", 9, 120, {0, 19, 8, 0, -1}, 102, 9, 40, 9},
        {"dragged", 9, 120, {0, 19, 8, 0, 6}, 102, 9, 40, 9 + 31},
        {"range fits the page", 9, 120, {0, 5, 8, 0, -1}, 102, 9, 0, 9 + 51},
        {"thumb at least 12", 9, 120, {0, 999, 8, 0, -1}, 102, 9, 12, 9},
        {"track of 11 has no thumb", 9, 29, {0, 19, 8, 0, -1}, 11, 9, 0, 9},
        {"no track: half each", 9, 15, {0, 19, 8, 0, -1}, 0, 7, 0, 7},
    };
    // When the range fits a page the empty thumb sits at the track's middle, 9 + 102 / 2; a huge
    // range still gets a 12-pixel thumb; a track of 11 is too short for one; and a 15-pixel bar
    // shorter than two cells gives each arrow 15 / 2 = 7 and no track.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScrollBarGeometry geometry(c.cell, c.length, c.state);
        EXPECT_EQ(geometry.Track(), c.track);
        EXPECT_EQ(geometry.ArrowLength(), c.arrow);
        EXPECT_EQ(geometry.ThumbLength(), c.thumb);
        EXPECT_EQ(geometry.PartSpan(ScrollPart::Thumb).start, c.thumbStart);
    }
}

TEST(ScrollBarGeometryTest, HitTestAndDrag)
{
    const ScrollBarGeometry geometry(9, 120, {0, 19, 8, 12, -1});
    struct Case {
        int along;
        ScrollPart part;
    };
    // Pixels 0..8 are the up arrow, 9..70 the page above the thumb, 71..110 the thumb and 111..119
    // the down arrow; at position 12 the thumb reaches the track's end, so no page-down area is
    // left, and points outside 0..119 hit nothing.
    for (const Case c : {Case{-1, ScrollPart::None}, Case{0, ScrollPart::LineUp}, Case{8, ScrollPart::LineUp},
                         Case{9, ScrollPart::PageUp}, Case{70, ScrollPart::PageUp}, Case{71, ScrollPart::Thumb},
                         Case{110, ScrollPart::Thumb}, Case{111, ScrollPart::LineDown}, Case{119, ScrollPart::LineDown},
                         Case{120, ScrollPart::None}})
        EXPECT_EQ(geometry.HitTest(c.along), c.part) << c.along;

    // R = 12 over M - S = 62 pixels; limited to 0 .. 19 - 0 - 8 + 1 = 12.
    EXPECT_EQ(geometry.DragPosition(12, -31), 12 - 31 * 12 / 62);
    // Large drags are limited to the position range 0..12.
    EXPECT_EQ(geometry.DragPosition(12, 500), 12);
    EXPECT_EQ(geometry.DragPosition(0, -500), 0);
}

// A strip whose cells are told apart by colour: red = column * 20, green = row * 100.
QImage TestStrip()
{
    // Nine 9-pixel columns and three rows; blue encodes the line within a cell, y * 20, from 0 to
    // 160.
    QImage strip(81, 27, QImage::Format_RGB32);
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 3; ++row)
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x)
                    strip.setPixel(column * 9 + x, row * 9 + y, qRgb(column * 20, row * 100, y * 20));
    return strip;
}

// A vertical 120-pixel bar, range 0..19, page 8, whose parent sets the position back after each request.
class ScrollBarTest : public testing::Test {
protected:
    ScrollBarTest()
    {
        bar_ = new CSkinScrollBar(Qt::Vertical, &parent_);
        // A width of 12 is asked for, but the 9-pixel strip cells set the thickness, as the next
        // test shows.
        bar_->setGeometry(50, 10, 12, 120);
        bar_->SetStrip(TestStrip());
        bar_->SetScrollInfo(0, 19, 8, 0);
        // Line requests move one step within the range and a thumb position takes its high word;
        // other requests, such as page moves, leave the position as it is.
        parent_.onReceive = [this](const Message& m) {
            if (m.msg != kMsgVScroll)
                return;
            const ScrollState s = bar_->ScrollInfo();
            const int request = LowWord(m.wParam);
            int position = s.position;
            if (request == kScrollLineDown)
                position = std::min(position + 1, s.maximum);
            else if (request == kScrollLineUp)
                position = std::max(position - 1, s.minimum);
            else if (request == kScrollThumbPosition)
                position = HighWord(m.wParam);
            bar_->SetScrollPos(position);
        };
        parent_.show();
    }

    std::vector<int> requests() const
    {
        std::vector<int> found;
        for (const Message& m : parent_.received(kMsgVScroll)) {
            // Every request must carry the bar's handle in lParam, so this is checked on each one.
            EXPECT_EQ(m.lParam, static_cast<platform::LParam>(bar_->handle()));
            found.push_back(LowWord(m.wParam));
        }
        return found;
    }

    platform::ManualClock clock_;
    test::RecordingParent parent_;
    CSkinScrollBar* bar_ = nullptr;
};

TEST_F(ScrollBarTest, TheStripSetsTheThickness)
{
    EXPECT_EQ(bar_->geometry(), QRect(50, 10, 9, 120));
}

TEST_F(ScrollBarTest, HeldArrowRepeatsAfter500MsThenEvery100MsUntilTheMaximum)
{
    // From 14 there are five line steps up to the maximum of 19 that the hook allows.
    bar_->SetScrollPos(14);
    // y 115 lies in the down arrow, 111..119.
    test::Press(bar_, QPoint(4, 115));
    EXPECT_EQ(requests().size(), 1u); // at once
    clock_.advance(499);
    EXPECT_EQ(requests().size(), 1u);
    clock_.advance(1);
    EXPECT_EQ(requests().size(), 2u);
    clock_.advance(100);
    EXPECT_EQ(requests().size(), 3u);
    clock_.advance(1000); // 17, 18, 19, then it stops
    EXPECT_EQ(requests(), std::vector<int>(5, kScrollLineDown));
    EXPECT_EQ(bar_->ScrollInfo().position, 19);
    test::Release(bar_, QPoint(4, 115));
}

TEST_F(ScrollBarTest, NoRepeatWhileThePointerIsOffThePressedArrow)
{
    bar_->SetScrollPos(5);
    test::Press(bar_, QPoint(4, 115));
    // y 60 is off the down arrow: while the pointer is there no repeat is sent, though the button
    // is still held.
    test::Move(bar_, QPoint(4, 60), Qt::LeftButton);
    clock_.advance(1000);
    EXPECT_EQ(requests().size(), 1u);
    // Back over the arrow after more than 500 ms, the next repeat comes within 100 ms.
    test::Move(bar_, QPoint(4, 115), Qt::LeftButton);
    clock_.advance(100);
    EXPECT_EQ(requests().size(), 2u);
    test::Release(bar_, QPoint(4, 115));
    // No repeat follows the release.
    clock_.advance(1000);
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(ScrollBarTest, PageRepeatStopsOnceTheThumbReachesThePointer)
{
    // Each page-down request moves the position by 2, up to 12.
    parent_.onReceive = [this](const Message& m) {
        if (m.msg == kMsgVScroll && LowWord(m.wParam) == kScrollPageDown)
            bar_->SetScrollPos(std::min(bar_->ScrollInfo().position + 2, 12));
    };
    test::Press(bar_, QPoint(4, 100)); // below the thumb (9..49)
    // The positions go 0 to 2 to 4 and so on to 12, six requests, with the thumb at 71..110
    // covering y 100 only at the end.
    clock_.advance(2000);
    // The thumb (9 + 62 * p / 12, 40 long) first covers y = 100 at p = 12; the requests up to then are sent.
    EXPECT_EQ(requests(), std::vector<int>(6, kScrollPageDown));
    test::Release(bar_, QPoint(4, 100));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithThePosition)
{
    // y 20 lies inside the thumb at position 0.
    test::Press(bar_, QPoint(4, 20));
    test::Move(bar_, QPoint(4, 51), Qt::LeftButton); // 31 pixels: 31 * 12 / 62 = 6
    EXPECT_EQ(bar_->ScrollInfo().trackPosition, 6);
    // 32 pixels give 32 * 12 / 62 = 6 again after rounding down, so no new track message.
    test::Move(bar_, QPoint(4, 52), Qt::LeftButton); // still 6: nothing sent
    test::Release(bar_, QPoint(4, 52));
    const std::vector<Message> sent = parent_.received(kMsgVScroll);
    ASSERT_EQ(sent.size(), 2u);
    // The request is in the low word and the position in the high word, as the hook reads them.
    EXPECT_EQ(sent[0].wParam, MakeWParam(kScrollThumbTrack, 6));
    EXPECT_EQ(sent[1].wParam, MakeWParam(kScrollThumbPosition, 6));
    // A track position of -1 means no drag is in progress.
    EXPECT_EQ(bar_->ScrollInfo().trackPosition, -1);
    EXPECT_EQ(bar_->ScrollInfo().position, 6);
}

TEST_F(ScrollBarTest, PaintsArrowsThumbAndTrackFromTheirCellsAndRows)
{
    bar_->SetScrollPos(12); // thumb at 71..110
    QImage shot = test::Render(bar_);
    // Decodes the strip cell behind a pixel at x 4: the column from red / 20 and the row from
    // green / 100.
    const auto cell = [&](int y) { return std::pair(qRed(shot.pixel(4, y)) / 20, qGreen(shot.pixel(4, y)) / 100); };
    EXPECT_EQ(cell(4), std::pair(0, 0));   // up arrow
    EXPECT_EQ(cell(40), std::pair(3, 0));  // track
    EXPECT_EQ(cell(90), std::pair(2, 0));  // thumb
    EXPECT_EQ(cell(115), std::pair(1, 0)); // down arrow
    // The thumb's first and last rows come from the ends of its cell.
    EXPECT_EQ(qBlue(shot.pixel(4, 71)), 0);
    EXPECT_EQ(qBlue(shot.pixel(4, 110)), 8 * 20);

    // A move with no button held hovers the thumb, which is then drawn from row 1.
    test::Move(bar_, QPoint(4, 90));
    shot = test::Render(bar_);
    EXPECT_EQ(cell(90), std::pair(2, 1)); // hovered thumb
    // A pressed arrow is drawn from row 2; the release afterwards ends the press before the next
    // step.
    test::Press(bar_, QPoint(4, 115));
    shot = test::Render(bar_);
    EXPECT_EQ(cell(115), std::pair(1, 2)); // pressed arrow
    test::Release(bar_, QPoint(4, 115));

    // Range 0..5 fits within a page of 8.
    bar_->SetScrollInfo(0, 5, 8, 0); // everything fits: no thumb
    shot = test::Render(bar_);
    // With no thumb the whole track, 9..110, is drawn from the track cell, column 3.
    for (int y = 9; y < 111; ++y)
        ASSERT_EQ(qRed(shot.pixel(4, y)) / 20, 3) << y;
}

} // namespace
} // namespace zq
