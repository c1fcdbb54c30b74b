#include "tests/support/ManualClock.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CBitmapBtn.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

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
        parent_.resize(300, 100);
        parent_.show();
        QApplication::setActiveWindow(&parent_);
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

// A button whose maker bound its reports tells them to the handlers alone, under the same spacing rules; a report
// with no handler bound is dropped rather than sent to the parent.
TEST_F(ButtonInputTest, ABoundButtonReportsToItsHandlersAndNothingToItsParent)
{
    struct Case {
        const char* what;
        bool clickBound;
        bool doubleClickBound;
        std::vector<const char*> reports;
    };
    const Case cases[] = {
        {"both", true, true, {"click", "double-click"}},
        {"clicks only", true, false, {"click"}},
        {"double-clicks only", false, true, {"double-click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const char*> reports;
        CBitmapBtn button(&parent_);
        button.setGeometry(100, 10, 80, 30);
        button.show();
        if (c.clickBound)
            button.SetClickHandler([&] { reports.push_back("click"); });
        if (c.doubleClickBound)
            button.SetDoubleClickHandler([&] { reports.push_back("double-click"); });
        parent_.clear();
        clock_.advance(1000);
        test::Click(&button);
        clock_.advance(120);
        test::SendMouse(&button, QEvent::MouseButtonDblClick, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
        test::Release(&button);
        clock_.advance(100);
        test::Click(&button); // within 500 ms of the double-click
        EXPECT_EQ(reports, c.reports);
        EXPECT_TRUE(parent_.received(kMsgCommand).empty());
    }
}

// A handler may take the button away: the report touches nothing of the button after it.
TEST_F(ButtonInputTest, AClickHandlerMayDeleteItsButton)
{
    bool clicked = false;
    button_->SetClickHandler([&] {
        delete button_;
        button_ = nullptr;
        clicked = true;
    });
    QPointer<CBitmapBtn> button = button_;
    button_->Click();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(button.isNull());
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

// Every kind of skinned button under the recording parent, driven through the window as the pointer drives it: the
// press grabs the pointer, so moves and the release reach the button wherever they happen.
TEST_F(ButtonInputTest, OnlyAReleaseOnTheButtonOfAPressBegunThereClicks)
{
    struct Kind {
        const char* name;
        std::function<SkinButtonBase*(QWidget*)> make;
    };
    const Kind kinds[] = {
        {"CBitmapBtn", [](QWidget* parent) { return new CBitmapBtn(parent); }},
        {"CPngListBtn", [](QWidget* parent) { return new CPngListBtn(parent); }},
        {"CBitmapListBtn", [](QWidget* parent) { return new CBitmapListBtn(parent); }},
        {"CColorBtn2", [](QWidget* parent) { return new CColorBtn2(parent); }},
    };
    struct Path {
        const char* name;
        std::vector<QPoint> moves; // with the left button held, in the parent
        QPoint release;
        bool clicks;
    };
    const QPoint on(140, 25), off(260, 80), justOutside(200, 25);
    const Path paths[] = {
        {"released where pressed", {}, on, true},
        {"dragged off and released there", {off}, off, false},
        {"released just beside the button", {}, justOutside, false},
        {"dragged off and back", {off, on + QPoint(10, 5)}, on + QPoint(10, 5), true},
    };
    QWindow* window = parent_.windowHandle();
    ASSERT_NE(window, nullptr);
    for (const Kind& kind : kinds) {
        SkinButtonBase* button = kind.make(&parent_);
        button->SetControlId(9);
        button->setGeometry(120, 10, 70, 40);
        button->show();
        for (const Path& path : paths) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << path.name);
            parent_.clear();
            clock_.advance(1000);
            QTest::mouseMove(window, on);
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, on);
            EXPECT_TRUE(button->IsPressed());
            for (const QPoint& to : path.moves)
                QTest::mouseMove(window, to);
            EXPECT_EQ(button->IsPressed(), button->geometry().contains(path.moves.empty() ? on : path.moves.back()));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, path.release);
            EXPECT_FALSE(button->IsPressed());
            EXPECT_EQ(parent_.received(kMsgCommand).size(), path.clicks ? 1u : 0u);
        }
        delete button;
    }
}

// A button that will not see the release of a press (hidden by it, disabled, or its window left for a dialog or
// another program) forgets the press: it is not drawn pressed afterwards, and a later release is no click.
TEST_F(ButtonInputTest, APressWhoseReleaseCannotComeIsForgotten)
{
    struct Case {
        const char* what;
        std::function<void(CBitmapBtn*)> interrupt;
        std::function<void(CBitmapBtn*)> restore;
        bool hoverKept;
    };
    QWidget other;
    other.resize(50, 50);
    other.show();
    const Case cases[] = {
        {"hidden", [](CBitmapBtn* b) { b->hide(); }, [](CBitmapBtn* b) { b->show(); }, false},
        {"disabled", [](CBitmapBtn* b) { b->setEnabled(false); }, [](CBitmapBtn* b) { b->setEnabled(true); }, true},
        {"window deactivated", [&other](CBitmapBtn*) { QApplication::setActiveWindow(&other); },
         [this](CBitmapBtn*) { QApplication::setActiveWindow(&parent_); }, false},
        {"program deactivated", [](CBitmapBtn*) { QApplication::setActiveWindow(nullptr); },
         [this](CBitmapBtn*) { QApplication::setActiveWindow(&parent_); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parent_.clear();
        clock_.advance(1000);
        test::Enter(button_);
        test::Press(button_);
        ASSERT_TRUE(button_->IsPressed());
        c.interrupt(button_);
        c.restore(button_);
        EXPECT_FALSE(button_->IsPressed());
        EXPECT_EQ(button_->IsHovered(), c.hoverKept);
        // The pointer comes back without the button held: still not pressed.
        test::Move(button_, QPoint(5, 5));
        EXPECT_FALSE(button_->IsPressed());
        test::Release(button_);
        EXPECT_TRUE(parent_.received(kMsgCommand).empty());
        test::Leave(button_);
    }
}

// A release that reached another window (the dialog a double-click opened) shows at the next move without the button
// held: the press is over.
TEST_F(ButtonInputTest, AMoveWithoutTheButtonHeldEndsAPressWhoseReleaseWentElsewhere)
{
    test::Press(button_);
    test::Move(button_, QPoint(6, 6));
    EXPECT_FALSE(button_->IsPressed());
    test::Move(button_, QPoint(200, 6), Qt::LeftButton);
    test::Move(button_, QPoint(6, 6), Qt::LeftButton);
    EXPECT_FALSE(button_->IsPressed());
}

// Hover needs an active window of the program: while another program is in front nothing lights up, by entering or
// by moving; when the program loses the front, a lit button goes dark.
TEST_F(ButtonInputTest, HoverLightsOnlyWhileTheProgramHasAnActiveWindow)
{
    auto* slot = new CBitmapListBtn(&parent_);
    auto* swatch = new CColorBtn2(&parent_);
    for (SkinButtonBase* button : {static_cast<SkinButtonBase*>(button_), static_cast<SkinButtonBase*>(slot),
                                   static_cast<SkinButtonBase*>(swatch)}) {
        button->setGeometry(10, 10, 80, 30);
        button->show();
        QApplication::setActiveWindow(nullptr);
        test::Enter(button);
        EXPECT_FALSE(button->IsHovered());
        test::Move(button, QPoint(3, 3));
        EXPECT_FALSE(button->IsHovered());
        test::Leave(button);

        QApplication::setActiveWindow(&parent_);
        test::Move(button, QPoint(3, 3));
        EXPECT_TRUE(button->IsHovered());
        QApplication::setActiveWindow(nullptr);
        EXPECT_FALSE(button->IsHovered());
        test::Leave(button);
    }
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
