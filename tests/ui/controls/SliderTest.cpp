/*
 * Checks SliderScale's arithmetic between values and thumb offsets, and the behaviour of
 * CPngHSliderBar. The slider cases cover drag and release reports, clamping on a new range, the
 * disabled thumb image, the value bubble that follows the pointer, and the maker that builds a
 * slider once and later only re-skins it. The fixture's report handler writes each reported value
 * back with SetValue. reportedValues delivers posted events before reading, because reports arrive
 * posted rather than within the mouse or message call.
 */
#include "tests/support/DisplayLimits.h"
#include "tests/support/ManualClock.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/SliderScale.h"
#include "ui/controls/ValueBubble.h"

#include <QCursor>

#include <gtest/gtest.h>

namespace zq {
namespace {

using test::Message;

TEST(SliderScaleTest, PositionsAndValues)
{
    // 200 pixels, a 20-pixel thumb, range 1..10: step 20.
    const SliderScale scale(200, 20, 1, 10);
    struct Case {
        int value, thumbX;
    };
    // The step is (200 - 20) / (10 - 1) = 20, so value v sits at (v - 1) * 20: 5 gives 80, and 10
    // gives 180, the last place where the thumb fits.
    for (const Case c : {Case{1, 0}, Case{5, 80}, Case{10, 180}})
        EXPECT_EQ(scale.ThumbX(c.value), c.thumbX) << c.value;

    struct Pointer {
        int x, value;
    };
    // Here c is the pointer x less half the thumb, 10 pixels, and the value is 1 + c / 20 + 0.5
    // truncated and kept in the range; 110 gives c = 100 and 1 + 5 + 0.5 = 6.5, so 6.
    const Pointer pointers[] = {
        {199, 10}, {0, 1},    // the far ends
        {19, 1},              // c = 9, below T / 2
        {20, 2},              // c = 10: 10 / 20 + 0.5 = 1.0
        {29, 2},   {30, 2},   // c = 20 gives 1 + 1.5 truncated
        {110, 6},  {200, 10}, // c = 190 beyond L - T
    };
    for (const Pointer p : pointers)
        EXPECT_EQ(scale.ValueAt(p.x), p.value) << p.x;
}

TEST(SliderScaleTest, EmptyRangeKeepsTheThumbAtTheLeftAndGivesTheMinimum)
{
    // Minimum equals maximum here, so the thumb stays at offset 0 and every x gives the minimum.
    const SliderScale scale(200, 20, 3, 3);
    EXPECT_EQ(scale.ThumbX(3), 0);
    EXPECT_EQ(scale.ValueAt(100), 3);
    EXPECT_EQ(scale.ValueAt(199), 3);
}

// A fake bubble that records what the slider asks of it.
class RecordingBubble : public ValueBubble {
public:
    // Each override only records its call, so tests read text_, shownAt_, owner_ and shown_
    // directly.
    void SetText(const QString& text) override { text_ = text; }
    void ShowAt(QWidget& owner, const QPoint& point) override
    {
        owner_ = &owner;
        shownAt_ = point;
        shown_ = true;
    }
    void HideBubble() override { shown_ = false; }
    bool IsShown() const override { return shown_; }

    QString text_;
    QPoint shownAt_;
    QWidget* owner_ = nullptr;
    bool shown_ = false;
};

// A 200-pixel slider with a 20 x 20 thumb and range 1..10 whose owner, like the real ones, sets every reported value
// back into the slider.
class SliderTest : public testing::Test {
protected:
    SliderTest()
    {
        auto bubble = std::make_unique<RecordingBubble>();
        // CreateSlider takes the unique_ptr; bubble_ keeps a raw pointer for inspection while the
        // slider lives.
        bubble_ = bubble.get();
        parent_.setGeometry(100, 100, 400, 100);
        slider_ = new CPngHSliderBar(&parent_);
        slider_->CreateSlider(&parent_, 10001, QRect(50, 30, 200, 20), std::move(bubble));
        // The first image is the thumb as normally drawn and the second the one shown while
        // disabled, as the disabled test's colours show.
        slider_->SetThumbs(test::Solid(QSize(20, 20), QColor(255, 0, 0)),
                           test::Solid(QSize(20, 20), QColor(0, 0, 255)));
        slider_->SetRange(1, 10);
        slider_->SetValue(1);
        slider_->SetReportHandler([this](int value) {
            reported_.push_back(value);
            slider_->SetValue(value);
        });
        parent_.show();
    }

    std::vector<int> reportedValues()
    {
        // Reports are posted, so they are delivered before the list is read.
        test::DeliverPosted();
        // The reports go to the bound handler alone.
        EXPECT_TRUE(parent_.received(kMsgSliderValue).empty());
        return reported_;
    }

    platform::ManualClock clock_;
    test::RecordingParent parent_;
    std::vector<int> reported_;
    CPngHSliderBar* slider_ = nullptr;
    RecordingBubble* bubble_ = nullptr;
};

TEST_F(SliderTest, DraggingAcrossReportsEachNewValueOnceAndTheReleaseAlways)
{
    test::Press(slider_, QPoint(5, 10));
    // Steps of 3 from x = 5 to 199 pass every value from 2 to 10; the expected list has each once,
    // then one more 10 from the release at the far end, and never the starting 1.
    for (int x = 5; x <= 199; x += 3) {
        test::Move(slider_, QPoint(x, 10), Qt::LeftButton);
        test::DeliverPosted(); // the owner answers before the next move, as on screen
    }
    test::Release(slider_, QPoint(199, 10));
    EXPECT_EQ(reportedValues(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
    EXPECT_EQ(slider_->Value(), 10);
}

TEST_F(SliderTest, ReleasingWithoutMovingReportsTheUnchangedValue)
{
    slider_->SetValue(4);
    // Pressing on the thumb's own centre leaves the value at 4, yet the release still reports it.
    const int x = slider_->ThumbRect().center().x();
    test::Press(slider_, QPoint(x, 10));
    test::Release(slider_, QPoint(x, 10));
    EXPECT_EQ(reportedValues(), (std::vector<int>{4}));
}

TEST_F(SliderTest, NewRangePullsTheValueIn)
{
    slider_->SetValue(8);
    // Shrinking the maximum to 5 pulls 8 down to 5; moving the range to 6..9 then pulls 5 up to
    // the new minimum.
    slider_->SetRange(1, 5);
    EXPECT_EQ(slider_->Value(), 5);
    slider_->SetRange(6, 9);
    EXPECT_EQ(slider_->Value(), 6);
}

TEST_F(SliderTest, DisabledSliderShowsTheDisabledThumbUntilEnabledAgain)
{
    slider_->SetValue(1);
    // (10, 2) falls inside the thumb while the value is the minimum, its offset being 0.
    EXPECT_EQ(test::Render(slider_).pixelColor(10, 2), QColor(255, 0, 0));
    slider_->setEnabled(false);
    EXPECT_EQ(test::Render(slider_).pixelColor(10, 2), QColor(0, 0, 255));
    slider_->setEnabled(true);
    EXPECT_EQ(test::Render(slider_).pixelColor(10, 2), QColor(255, 0, 0));
    // The band across the middle.
    EXPECT_EQ(test::Render(slider_).pixelColor(150, 20 / 2 - 1), QColor(77, 77, 77));
    EXPECT_EQ(test::Render(slider_).pixelColor(150, 20 / 2 + 1), QColor(77, 77, 77));
}

TEST_F(SliderTest, BubbleShowsTheValueOverTheThumbAndGoesWhenThePointerLeaves)
{
    // The bubble case moves the real cursor, so it cannot run where the pointer is fixed.
    if (!test::PointerCanBeMoved())
        GTEST_SKIP() << test::kPointerCannotBeMoved;
    ASSERT_NE(bubble_, nullptr);
    slider_->SetValue(5);
    const QRect thumb = slider_->ThumbRect();
    // The cursor is placed as well as the move sent, since the later clock steps judge by where
    // the real pointer is.
    QCursor::setPos(slider_->mapToGlobal(thumb.center()));
    test::Move(slider_, thumb.center());
    EXPECT_TRUE(bubble_->shown_);
    EXPECT_EQ(bubble_->text_, "5");
    // The bubble goes 9 pixels left of and 36 above the thumb's top left, in global coordinates.
    EXPECT_EQ(bubble_->shownAt_, slider_->mapToGlobal(thumb.topLeft()) + QPoint(-9, -36));
    EXPECT_EQ(bubble_->owner_, slider_);

    clock_.advance(500); // still over the thumb
    EXPECT_TRUE(bubble_->shown_);
    QCursor::setPos(slider_->mapToGlobal(QPoint(190, 10)));
    // Half a second on the thumb kept the bubble; after the pointer moves to x = 190, the next
    // half second hides it.
    clock_.advance(500);
    EXPECT_FALSE(bubble_->shown_);

    test::Move(slider_, thumb.center());
    EXPECT_TRUE(bubble_->shown_);
    // A press hides the bubble; it comes back only after the pointer leaves the thumb and returns.
    test::Press(slider_, thumb.center());
    EXPECT_FALSE(bubble_->shown_);
    test::Release(slider_, thumb.center());
    test::Move(slider_, QPoint(190, 10));
    test::Move(slider_, thumb.center());
    EXPECT_TRUE(bubble_->shown_);
    // Hiding the slider hides its bubble too.
    slider_->hide();
    EXPECT_FALSE(bubble_->shown_);
}

TEST_F(SliderTest, MessageReachingTheSliderIsReportedOnceTheEventIsOver)
{
    // Sent to the slider directly, the value is not reported during the call but once posted
    // events are delivered.
    platform::sendMessage(slider_->handle(), kMsgSliderValue, 7, 0);
    EXPECT_TRUE(reported_.empty());
    EXPECT_EQ(reportedValues(), (std::vector<int>{7}));
}

TEST(MakeSliderTest, CreatesOnceThenOnlyRenewsBackgroundAndPlace)
{
    test::SkinFolder skin;
    skin.writeImage("skins/speed_bar_normal.png", test::Solid(QSize(20, 20), QColor(255, 0, 0)));
    skin.writeImage("skins/speed_bar_over.png", test::Solid(QSize(20, 20), QColor(0, 0, 255)));
    skin.writeSkin("[SENSITIVITY]\n2=speed,40,50,200,20,,\n");
    QImage backdrop(400, 300, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(QColor(0, 60, 0));
    test::RecordingParent parent;

    // The owner's maker gives the slider its bubble when it is made, not when it is re-skinned.
    int bubblesMade = 0;
    const ValueBubbleFactory makeBubble = [&bubblesMade] {
        ++bubblesMade;
        return std::make_unique<RecordingBubble>();
    };
    CPngHSliderBar* slider = nullptr;
    // The first call, with false, makes the slider with id 10000 and range 1..10; the second, with
    // true, re-skins it.
    MakeSlider(slider, &parent, skin.file(), 10000, "SENSITIVITY", "2", 1, 10, backdrop, false, makeBubble);
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(dynamic_cast<RecordingBubble*>(slider->Bubble()), nullptr);
    EXPECT_EQ(slider->geometry(), QRect(40, 50, 200, 20));
    EXPECT_EQ(slider->Id(), 10000);
    EXPECT_EQ(slider->Minimum(), 1);
    EXPECT_EQ(slider->Maximum(), 10);
    EXPECT_EQ(slider->ThumbRect().size(), QSize(20, 20));
    // (100, 2) shows the backdrop colour, so the slider paints the backdrop behind itself.
    EXPECT_EQ(test::Render(slider).pixelColor(100, 2), QColor(0, 60, 0));

    skin.writeSkin("[SENSITIVITY]\n2=speed,60,70,200,20,,\n");
    backdrop.fill(QColor(0, 0, 90));
    CPngHSliderBar* const first = slider;
    // The re-skin keeps the object and its bubble, moves it and repaints over the new backdrop,
    // but ignores the range 1..5 passed here.
    MakeSlider(slider, &parent, skin.file(), 10000, "SENSITIVITY", "2", 1, 5, backdrop, true, makeBubble);
    EXPECT_EQ(slider, first);
    EXPECT_EQ(bubblesMade, 1);
    EXPECT_EQ(slider->geometry(), QRect(60, 70, 200, 20));
    EXPECT_EQ(slider->Maximum(), 10); // the range is the owner's from now on
    EXPECT_EQ(test::Render(slider).pixelColor(100, 2), QColor(0, 0, 90));
}

} // namespace
} // namespace zq
