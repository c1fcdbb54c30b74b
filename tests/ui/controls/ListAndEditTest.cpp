/*
 * Tests the skinned edit and list controls against the messages they send their parent. The edit
 * tests type keys, either through QTest or as raw key events carrying the text X11 attaches, and
 * check the text, the cursor and how many kMsgEditChar announcements arrive after DeliverPosted.
 * The list tests press, double-click, key and wheel on the list's viewport and check
 * kMsgListPress, kMsgListDoubleClick, the current row, the scroll bar value and rendered pixels.
 * Each control is created as a Qt child of the fixture's RecordingParent, so it is destroyed with
 * the fixture.
 */
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/ControlMessages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zq {
namespace {

using test::Message;

class EditTest : public testing::Test {
protected:
    EditTest()
    {
        // Control id 3 is what each announcement carries in lParam, as the expected
        // Message{kMsgEditChar, 0, 3} shows.
        edit_ = new CClrEdit(&parent_);
        edit_->SetControlId(3);
        edit_->setGeometry(10, 10, 60, 30);
        parent_.show();
        edit_->setFocus();
    }

    test::RecordingParent parent_;
    CClrEdit* edit_ = nullptr;
};

TEST_F(EditTest, IntegerOnlyDropsOtherCharactersButAnnouncesEveryOne)
{
    edit_->SetIntegerOnly(true);
    edit_->setText("12");
    // Moves the cursor past "12" without selecting, so typed characters append.
    edit_->end(false);
    // The letter is dropped from the text but, as the test name says, still announced.
    QTest::keyClick(edit_, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(edit_->text(), "12");
    QTest::keyClick(edit_, Qt::Key_5);
    // Integer mode accepts a minus sign even after digits.
    QTest::keyClick(edit_, Qt::Key_Minus);
    EXPECT_EQ(edit_->text(), "125-");
    QTest::keyClick(edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_->text(), "125");
    QTest::keyClick(edit_, Qt::Key_Left); // types nothing: not announced, still moves the cursor
    EXPECT_EQ(edit_->cursorPosition(), 2);
    test::DeliverPosted();
    // Four announcements: 'a', '5', '-' and Backspace; Left adds none. Each carries wParam 0 and
    // the control id 3.
    EXPECT_EQ(parent_.received(kMsgEditChar), std::vector<Message>(4, Message{kMsgEditChar, 0, 3}));
}

// An integer-only edit inside a dialog, as the editors will hold it, fed key presses with the text X11 gives them.
class IntegerEditKeysTest : public testing::Test {
protected:
    IntegerEditKeysTest()
    {
        // The recording parent sits inside the dialog so Escape can reach the dialog's reject,
        // which sets cancelled_.
        parent_.setParent(&dialog_);
        edit_ = new CClrEdit(&parent_);
        edit_->SetControlId(3);
        edit_->SetIntegerOnly(true);
        edit_->setGeometry(10, 10, 60, 30);
        QObject::connect(&dialog_, &QDialog::rejected, [this] { cancelled_ = true; });
        dialog_.show();
        edit_->setFocus();
    }

    QDialog dialog_;
    test::RecordingParent parent_;
    CClrEdit* edit_ = nullptr;
    bool cancelled_ = false;
};

TEST_F(IntegerEditKeysTest, DigitsAndEditingKeysWorkLettersAreDroppedEscapeCancelsTheDialog)
{
    // One key press from "123" with the cursor at 1: Backspace removes the "1" before it, giving
    // "23" with the cursor at 0, while Delete removes the "2" after it, giving "13".
    struct Case {
        const char* name;
        Qt::Key key;
        const char* text; // as X11 delivers it
        const char* after;
        int cursor;
        bool announced;
        bool cancels;
    };
    // Every case starts from "123" with the cursor after the "1".
    const Case cases[] = {
        {"digit", Qt::Key_5, "5", "1523", 2, true, false},
        {"minus", Qt::Key_Minus, "-", "1-23", 2, true, false},
        {"letter", Qt::Key_A, "a", "123", 1, true, false},
        {"backspace", Qt::Key_Backspace, "\x08", "23", 0, true, false},
        {"delete", Qt::Key_Delete, "\x7f", "13", 1, false, false},
        {"delete without text", Qt::Key_Delete, "", "13", 1, false, false},
        {"left", Qt::Key_Left, "", "123", 0, false, false},
        {"right", Qt::Key_Right, "", "123", 2, false, false},
        {"escape", Qt::Key_Escape, "\x1b", "123", 1, false, true},
    };
    // Each case resets the text, cursor, recorded messages and cancel flag, so no case depends on
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit_->setText("123");
        edit_->setCursorPosition(1);
        parent_.clear();
        cancelled_ = false;
        // fromLatin1 of an empty literal gives an empty text, the "delete without text" case.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QCoreApplication::sendEvent(edit_, &press);
        test::DeliverPosted();
        EXPECT_EQ(edit_->text(), c.after);
        EXPECT_EQ(edit_->cursorPosition(), c.cursor);
        // Digits, the minus sign, letters and Backspace are announced once each; Delete, the
        // arrows and Escape are not.
        EXPECT_EQ(parent_.received(kMsgEditChar).size(), c.announced ? 1u : 0u);
        EXPECT_EQ(cancelled_, c.cancels);
        // Escape closes the dialog, so it is shown again for the next case; for the other cases
        // the dialog is already visible.
        dialog_.show();
    }
}

TEST_F(EditTest, WithoutIntegerModeEveryCharacterGoesIn)
{
    // keyClicks types each character of the string in turn.
    QTest::keyClicks(edit_, "a1-");
    EXPECT_EQ(edit_->text(), "a1-");
    edit_->SetColors(QColor(41, 41, 41), Qt::white);
    EXPECT_EQ(edit_->palette().color(QPalette::Text), QColor(41, 41, 41));
    // Tested with a bit mask because horizontal alignment bits may be set as well.
    EXPECT_TRUE(edit_->alignment() & Qt::AlignVCenter);
}

// Five rows in a list tall enough for all of them, dark and tall as the selection dialogs make it.
class ListTest : public testing::Test {
protected:
    ListTest()
    {
        list_ = new CListBoxEx(SkinFile::kFallbackFontFace, &parent_);
        // 260 pixels tall: the tall rows are 40 pixels each (row 1 spans 40..79 below), so the
        // five rows end at 200 and leave empty space under the last one.
        list_->setGeometry(0, 0, 300, 260);
        list_->SetDarkBackground();
        list_->SetTallRows();
        list_->SetWhiteText();
        for (int i = 0; i < 5; ++i)
            list_->AddRow(QStringLiteral("Macro %1").arg(i));
        parent_.show();
    }

    test::RecordingParent parent_;
    CListBoxEx* list_ = nullptr;
};

TEST_F(ListTest, PressBelowTheLastRowAnnouncesAndSelectsTheLastRow)
{
    // y 250 lies below the last row, yet the press selects row 4 and announces that index in
    // wParam.
    test::Press(list_->viewport(), QPoint(50, 250));
    test::DeliverPosted();
    EXPECT_EQ(parent_.received(kMsgListPress), (std::vector<Message>{{kMsgListPress, 4, 0}}));
    EXPECT_EQ(list_->currentRow(), 4);

    // y 45 falls in row 1, which spans 40..79.
    test::Press(list_->viewport(), QPoint(50, 45)); // second row
    // A double click after the press must announce the same row, 1, as its own message.
    test::SendMouse(list_->viewport(), QEvent::MouseButtonDblClick, QPoint(50, 45), Qt::LeftButton, Qt::LeftButton);
    test::DeliverPosted();
    EXPECT_EQ(parent_.received(kMsgListPress).back(), (Message{kMsgListPress, 1, 0}));
    EXPECT_EQ(parent_.received(kMsgListDoubleClick), (std::vector<Message>{{kMsgListDoubleClick, 1, 0}}));
}

TEST_F(ListTest, OnlyTheLeftButtonIsAnnouncedAndSelects)
{
    struct Case {
        Qt::MouseButton button;
        QEvent::Type type;
        bool announced;
    };
    const Case cases[] = {
        {Qt::LeftButton, QEvent::MouseButtonPress, true},    {Qt::LeftButton, QEvent::MouseButtonDblClick, true},
        {Qt::RightButton, QEvent::MouseButtonPress, false},  {Qt::RightButton, QEvent::MouseButtonDblClick, false},
        {Qt::MiddleButton, QEvent::MouseButtonPress, false}, {Qt::MiddleButton, QEvent::MouseButtonDblClick, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", event " << c.type);
        // Row 0 is reselected so that a press left unhandled can be told apart from one that
        // selects row 3.
        list_->SelectRow(0);
        parent_.clear();
        // y 125 lies in row 3, which spans 120..159; the event's button is also the held set.
        test::SendMouse(list_->viewport(), c.type, QPoint(50, 125), c.button, c.button); // the fourth row
        test::SendMouse(list_->viewport(), QEvent::MouseButtonRelease, QPoint(50, 125), c.button, Qt::NoButton);
        test::DeliverPosted();
        const quint32 msg = c.type == QEvent::MouseButtonPress ? kMsgListPress : kMsgListDoubleClick;
        // Only the left button is expected to announce, with row index 3 in wParam.
        const std::vector<Message> expected = c.announced ? std::vector<Message>{{msg, 3, 0}} : std::vector<Message>{};
        EXPECT_EQ(parent_.received(msg), expected);
        // The total over both kinds shows no extra message was sent; a left double click must not
        // also send kMsgListPress.
        EXPECT_EQ(parent_.received(kMsgListPress).size() + parent_.received(kMsgListDoubleClick).size(),
                  expected.size());
        // The selection is checked only after presses, since the double-click cases send no press
        // first.
        if (c.type == QEvent::MouseButtonPress) {
            EXPECT_EQ(list_->currentRow(), c.announced ? 3 : 0);
        }
    }
}

TEST_F(ListTest, KeysDoNotMoveTheSelection)
{
    list_->SelectRow(2);
    // The keys go to the list itself, not to its viewport.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(list_, &press);
    }
    EXPECT_EQ(list_->currentRow(), 2);
    // Checks both Qt's current row and the control's own selected index.
    EXPECT_EQ(list_->SelectedIndex(), 2);
}

TEST_F(ListTest, OneLinePerWheelNotch)
{
    // At 100 pixels high the list holds two and a half 40-pixel rows, so the 20 rows need
    // scrolling.
    list_->resize(300, 100);
    for (int i = 5; i < 20; ++i)
        list_->AddRow(QStringLiteral("Macro %1").arg(i));
    QScrollBar* bar = list_->verticalScrollBar();
    // -120 is one notch toward the user and moves the bar one line down; -240 moves it two lines,
    // from 1 to 3.
    test::Wheel(list_->viewport(), -120);
    EXPECT_EQ(bar->value(), 1);
    test::Wheel(list_->viewport(), -240);
    EXPECT_EQ(bar->value(), 3);
    test::Wheel(list_->viewport(), 120);
    EXPECT_EQ(bar->value(), 2);
}

TEST_F(ListTest, SelectedRowIsFramedInTheHighlightAndOthersGetTheSeparator)
{
    list_->SelectRow(1);
    const QImage shot = test::Render(list_->viewport());
    // Row 1 spans y 40..79; its frame's right edge runs at x = width - 1.
    const int right = list_->viewport()->width() - 1;
    // y 60 is in the middle of row 1.
    EXPECT_EQ(shot.pixelColor(right, 60), QColor(255, 103, 97));
    // Row 0's separator line at its bottom, 20 pixels in from each side.
    bool separator = false;
    // Scans y 36..40 rather than one line, so the check does not depend on the exact line the
    // separator is drawn on.
    for (int y = 36; y <= 40; ++y)
        separator = separator || shot.pixelColor(150, y) == QColor(26, 26, 26);
    EXPECT_TRUE(separator);
    // y 20, inside row 0 and away from its separator, shows the dark background as black.
    EXPECT_EQ(shot.pixelColor(150, 20), QColor(Qt::black));
}

} // namespace
} // namespace zq
