// The profile tiles after a double-click whose release never reaches them: a real modal window (the picture dialog)
// blocks the release, and a rename hides the name label under the pointer. Only the current profile may look
// selected afterwards.
#include "tests/support/DisplayLimits.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/main/ProfileList.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace zq {
namespace {

using test::MainWindowFixture;

// Answers with a cancel, but only after a modal window was open for a moment, during which `whileOpen` runs: events
// sent to other windows then are blocked, as they are behind a real file dialog.
class ModalCancellingDialogs : public test::ScriptedFileDialogs {
public:
    std::function<void()> whileOpen;

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                            const QString& defaultSuffix) override
    {
        QDialog modal(parent);
        modal.resize(200, 100);
        QTimer::singleShot(0, &modal, [&] {
            QTest::qWait(50);
            if (whileOpen)
                whileOpen();
            modal.reject();
        });
        modal.exec();
        return ScriptedFileDialogs::getOpenFileName(parent, caption, folder, filter, defaultSuffix);
    }
};

class ProfileTilesTest : public MainWindowFixture {
protected:
    ProfileSet& set() { return profiles(); }
    CPngListBtn* Picture(int slot) { return window().profileList().PictureButton(slot); }
    CPngListBtn* Label(int slot) { return window().profileList().NameLabel(slot); }
    QWindow* Surface() { return window().windowHandle(); }
    QPoint CentreOf(QWidget* control) { return control->geometry().center(); }

    // Pointer input to the window as the platform delivers it; the time runs on with QTest's own.
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
    {
        QTest::lastMouseTimestamp += 40;
        qt_handleMouseEvent(Surface(), at, Surface()->mapToGlobal(at), held, Qt::LeftButton, type, Qt::NoModifier,
                            QTest::lastMouseTimestamp);
        qApp->processEvents();
    }
    // A user's double-click on the control, whose last release is left to releaseLater when given.
    void DoubleClick(QWidget* control, const std::function<void()>& releaseLater = {})
    {
        const QPoint at = CentreOf(control);
        clock_.advance(600);
        QTest::lastMouseTimestamp += 1000;
        QTest::mouseMove(Surface(), at);
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        clock_.advance(100);
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        if (releaseLater)
            releaseLater();
        else
            Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        QTest::lastMouseTimestamp += 1000;
        Settle();
    }
    // Only the current profile's tile is checked, and no tile or label is drawn pressed.
    void ExpectOnlyCurrentLooksSelected()
    {
        for (int slot = 0; slot < set().SlotsInUse(); ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot);
            EXPECT_EQ(Picture(slot)->IsChecked(), slot == set().Current);
            EXPECT_FALSE(Picture(slot)->IsPressed());
            EXPECT_FALSE(Label(slot)->IsPressed());
        }
    }

    ModalCancellingDialogs dialogs_;
};

TEST_F(ProfileTilesTest, ACancelledPictureDialogLeavesNoTilePressed)
{
    if (!test::DisplayHasASeat())
        GTEST_SKIP() << test::kNoSeat;
    Open();
    ASSERT_GE(set().SlotsInUse(), 3);
    // The release of the second press comes while the dialog is open, and is blocked there.
    dialogs_.whileOpen = [this] { Send(QEvent::MouseButtonRelease, CentreOf(Picture(1)), Qt::NoButton); };
    // The first click switches to profile 1, the second press asks for its picture.
    DoubleClick(Picture(1), [] {});
    ASSERT_EQ(dialogs_.questions().size(), 1u);
    ASSERT_EQ(set().Current, 1);
    ExpectOnlyCurrentLooksSelected();

    // The pointer goes on to another profile and switches to it: the tile left behind looks like any other.
    dialogs_.whileOpen = {};
    QTest::mouseMove(Surface(), CentreOf(Picture(1)) + QPoint(3, 3));
    clock_.advance(600);
    QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, CentreOf(Picture(2)));
    Settle();
    ASSERT_EQ(set().Current, 2);
    ExpectOnlyCurrentLooksSelected();
}

TEST_F(ProfileTilesTest, ARenameLeavesItsLabelUnpressed)
{
    Open();
    CPngListBtn* label = Label(0);
    DoubleClick(label);
    ASSERT_TRUE(window().profileList().RenameInProgress());
    QTest::keyClicks(window().profileList().RenameEdit(), "Zed");
    QTest::keyClick(window().profileList().RenameEdit(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(set().profiles[0].Profil_Name.toQString(), "Zed");
    ASSERT_TRUE(label->isVisible());
    ExpectOnlyCurrentLooksSelected();
}

} // namespace
} // namespace zq
