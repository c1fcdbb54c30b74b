#include "platform/ManualClock.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CBitmapBtn.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace zq {
namespace {

using test::Message;

// A button with id 7 under a recording parent, on a clock the test moves by hand.
class ButtonInputTest : public testing::Test {
protected:
    ButtonInputTest() : button_(new CBitmapBtn(&parent_))
    {
        button_->SetControlId(7);
        button_->setGeometry(10, 10, 80, 30);
        parent_.show();
    }

    void doubleClick()
    {
        test::SendMouse(button_, QEvent::MouseButtonDblClick, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
        test::Release(button_);
    }
    Message command(int code) const
    {
        return {kMsgCommand, MakeWParam(7, code), static_cast<platform::LParam>(button_->handle())};
    }

    platform::ManualClock clock_;
    test::RecordingParent parent_;
    CBitmapBtn* button_;
};

TEST_F(ButtonInputTest, ReleasesCloserThan500MsGiveOneClick)
{
    struct Case {
        int gapMs;
        std::size_t clicks;
    };
    for (const Case c : {Case{300, 1}, Case{500, 1}, Case{501, 2}, Case{600, 2}}) {
        parent_.clear();
        clock_.advance(1000);
        test::Click(button_);
        clock_.advance(c.gapMs);
        test::Click(button_);
        EXPECT_EQ(parent_.received(kMsgCommand).size(), c.clicks) << c.gapMs;
    }
    EXPECT_EQ(parent_.received(kMsgCommand).back(), command(kNotifyClicked));
}

TEST(ButtonClockStartTest, TheFirstClickCountsEvenRightAfterTheClockStarted)
{
    // 200 ms after the clock started: a last click time of 0 would swallow the click.
    platform::ManualClock clock(200);
    test::RecordingParent parent;
    CBitmapBtn button(&parent);
    test::Click(&button);
    EXPECT_EQ(parent.received(kMsgCommand).size(), 1u);
}

TEST_F(ButtonInputTest, DoubleClickRightAfterAClickIsReportedAndItsReleaseIsNot)
{
    test::Click(button_);
    clock_.advance(120);
    doubleClick();
    EXPECT_EQ(parent_.received(kMsgCommand),
              (std::vector<Message>{command(kNotifyClicked), command(kNotifyDoubleClicked)}));

    // The 500 ms now run from the double-click.
    clock_.advance(450);
    test::Click(button_);
    clock_.advance(100);
    test::Click(button_);
    EXPECT_EQ(parent_.received(kMsgCommand).size(), 3u);
}

TEST_F(ButtonInputTest, DoubleClickAtTheSameMillisecondAsTheClickIsDropped)
{
    test::Click(button_);
    doubleClick();
    EXPECT_EQ(parent_.received(kMsgCommand), (std::vector<Message>{command(kNotifyClicked)}));
}

TEST_F(ButtonInputTest, HoverFollowsThePointerButNotADragFromElsewhere)
{
    test::Enter(button_);
    EXPECT_TRUE(button_->IsHovered());
    test::Leave(button_);
    EXPECT_FALSE(button_->IsHovered());

    // The left button went down elsewhere: moving over the button does not light it.
    test::Move(button_, QPoint(5, 5), Qt::LeftButton);
    EXPECT_FALSE(button_->IsHovered());

    // Pressed here, dragged out and back: pressed follows the pointer, hover goes off and stays off.
    test::Enter(button_);
    test::Press(button_);
    EXPECT_TRUE(button_->IsPressed());
    test::Move(button_, QPoint(200, 5), Qt::LeftButton);
    EXPECT_FALSE(button_->IsPressed());
    EXPECT_FALSE(button_->IsHovered());
    test::Move(button_, QPoint(5, 5), Qt::LeftButton);
    EXPECT_TRUE(button_->IsPressed());
    EXPECT_FALSE(button_->IsHovered());

    button_->SetHover(true);
    button_->SetCheck(true);
    EXPECT_FALSE(button_->IsHovered());
}

TEST_F(ButtonInputTest, WheelOverListButtonsScrollsTheParentOneLine)
{
    auto* png = new CPngListBtn(&parent_);
    auto* slot = new CBitmapListBtn(&parent_);
    for (QWidget* widget : {static_cast<QWidget*>(png), static_cast<QWidget*>(slot), static_cast<QWidget*>(button_)}) {
        test::Wheel(widget, 120);
        test::Wheel(widget, -120);
    }
    EXPECT_TRUE(parent_.received(kMsgVScroll).empty()); // posted, not sent
    test::DeliverPosted();
    const Message up{kMsgVScroll, kScrollLineUp, 0};
    const Message down{kMsgVScroll, kScrollLineDown, 0};
    EXPECT_EQ(parent_.received(kMsgVScroll), (std::vector<Message>{up, down, up, down})); // none from CBitmapBtn
}

TEST_F(ButtonInputTest, InactiveTooltipKeepsItsTextButShowsNothing)
{
    button_->SetTooltip("Apply", false);
    EXPECT_EQ(button_->TooltipText(), "Apply");
    EXPECT_TRUE(button_->toolTip().isEmpty());
    button_->SetTooltip("Apply", true);
    EXPECT_EQ(button_->toolTip(), "Apply");
}

TEST_F(ButtonInputTest, SwatchesClickLikeButtons)
{
    auto* swatch = new CColorBtn2(&parent_);
    swatch->SetControlId(3);
    test::Click(swatch);
    ASSERT_EQ(parent_.received(kMsgCommand).size(), 1u);
    EXPECT_EQ(parent_.received(kMsgCommand)[0].lParam, static_cast<platform::LParam>(swatch->handle()));
}

} // namespace
} // namespace zq
