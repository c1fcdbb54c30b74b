#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "platform/MessageFrame.h"
#include "platform/SingleInstance.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/StateReport.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/SensitivityPage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>

namespace zq {
namespace {

using test::MainWindowFixture;

class MainWindowProcessTest : public MainWindowFixture {
protected:
    ~MainWindowProcessTest() override
    {
        if (hid_.state() != QProcess::NotRunning) {
            hid_.kill();
            hid_.waitForFinished(5000);
        }
    }
    platform::LResult Send(quint32 msg, qint64 wParam = 0, qint64 lParam = 0)
    {
        return platform::sendMessage(window_->handle(), msg, wParam, lParam);
    }
    // Runs the command-line client while this process keeps answering the window's messages.
    int Ctl(const QStringList& arguments)
    {
        QProcess ctl;
        ctl.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        ctl.start(QStringLiteral(ZQ_CTL), arguments);
        QElapsedTimer timer;
        timer.start();
        while (ctl.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return ctl.exitCode();
    }
    QProcess hid_;
};

TEST_F(MainWindowProcessTest, ReloadShowsTheFileAsAnotherProgramLeftIt)
{
    CPeltaDlg& w = Open();
    current().Scroll_Speed = 9; // unapplied: the reload drops it
    ProfileSet written;
    LoadConfiguration(written, QString(), w.live().files().settings);
    written.profiles[0].Mouse_Speed = 2;
    written.profiles[0].ButtonAssigned[5].functionCode = 0xB6;
    ASSERT_TRUE(SaveAll(w.live().files().settings, written));

    for (const quint32 reload : {kMsgReload, kMsgReloadToo}) {
        EXPECT_EQ(Send(reload), 0);
        EXPECT_EQ(current().Mouse_Speed, 2);
        EXPECT_EQ(current().Scroll_Speed, 3);
        EXPECT_EQ(Control<CPngHSliderBar>("SENSITIVITY/2")->Value(), 2);
        EXPECT_EQ(Control<CPngListBtn>("MOUSE/F6")->Caption(), "Mute");
    }
}

TEST_F(MainWindowProcessTest, DpiStageMessageMovesTheSliderAndRecordsTheStage)
{
    CPeltaDlg& w = Open();
    EXPECT_EQ(Send(kMsgShowDpiStage, 2, 3), 0);
    EXPECT_EQ(w.live().profiles().profiles[2].DPI_Cur, 3);
    EXPECT_EQ(current().DPI_Cur, 1);
    EXPECT_EQ(Control<CPngHSliderBar>("SENSITIVITY/1")->Value(), 3);
    EXPECT_EQ(w.sensitivityPage().ShownStage(), 3);
    // Stage 4 is a valid stored stage without a stop of its own: the slider shows its last stop.
    Send(kMsgShowDpiStage, 0, 4);
    EXPECT_EQ(current().DPI_Cur, 4);
    EXPECT_EQ(Control<CPngHSliderBar>("SENSITIVITY/1")->Value(), 3);
    ShowPage(kPageSensitivity);
    Drawn(); // nothing is drawn for a selected stage outside the four
}

TEST_F(MainWindowProcessTest, QuitAndCloseAllEndTheRunWithTheirResults)
{
    struct Case {
        quint32 msg;
        qint64 wParam;
        int result;
        bool closes;
    };
    const Case cases[] = {{kMsgQuit, 0, 2, true},
                          {kMsgCloseAll, kCloseAllConfirm, 1, true},
                          {kMsgCloseAll, kCloseAllConfirmToo, 1, true},
                          {kMsgCloseAll, 7, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        CPeltaDlg& w = Open();
        w.setResult(0);
        Send(c.msg, c.wParam);
        EXPECT_EQ(w.isVisible(), !c.closes);
        EXPECT_EQ(w.result(), c.result);
    }
}

TEST_F(MainWindowProcessTest, CloseAllClosesAnOpenWarningFirst)
{
    CPeltaDlg& w = Open();
    bool sawWarning = false;
    // The warning runs modally; the close-all arrives while it is up, as it would from the companion.
    QTimer::singleShot(0, &w, [&] {
        sawWarning = platform::findWindow(kWarningTitle) != 0;
        Send(kMsgCloseAll, kCloseAllConfirm);
    });
    AnswerWarnings(kLeaveOpen); // only the close may end it
    Click("LIGHT/9");
    EXPECT_TRUE(sawWarning);
    EXPECT_EQ(w.result(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(current().Mouse_Speed, 5) << "the unanswered reset did not happen";
}

// What another process sends arrives as a frame on the window's socket; this process keeps serving the window
// meanwhile. The answer, or nothing when none came.
std::optional<platform::LResult> SendFromOtherProcess(quint32 msg, qint64 wParam, qint64 lParam = 0)
{
    QLocalSocket socket;
    socket.connectToServer(platform::endpointPath(kMainWindowTitle));
    platform::MessageFrame frame;
    frame.kind = platform::MessageFrame::Kind::Send;
    frame.message = msg;
    frame.wParam = wParam;
    frame.lParam = lParam;
    frame.sequence = 1;
    socket.write(frame.encode());
    QByteArray pending;
    platform::MessageFrame reply;
    const bool answered = QTest::qWaitFor(
        [&] {
            pending += socket.readAll();
            return platform::MessageFrame::takeFirst(pending, reply) == platform::MessageFrame::Take::Taken;
        },
        3000);
    return answered ? std::optional(reply.wParam) : std::nullopt;
}

TEST_F(MainWindowProcessTest, OtherProcessesReachOnlyTheMessagesMeantForThem)
{
    CPeltaDlg& w = Open();
    // Commands and control reports are the window's own: from outside they are answered with 0 and dropped.
    EXPECT_EQ(SendFromOtherProcess(kMsgCommand, kCmdTabLighting), 0);
    EXPECT_EQ(SendFromOtherProcess(kMsgCommand, kCmdApplyAndClose), 0);
    EXPECT_EQ(w.CurrentPage(), kPageButtons);
    EXPECT_TRUE(w.isVisible());
    // The messages of the companion's interface still arrive.
    EXPECT_EQ(SendFromOtherProcess(kMsgPing, 0), 1);
    EXPECT_EQ(SendFromOtherProcess(kMsgShowDpiStage, 2, 3), 0);
    EXPECT_EQ(w.live().profiles().profiles[2].DPI_Cur, 3);
    // The same command from inside the process works.
    Send(kMsgCommand, kCmdTabLighting);
    EXPECT_EQ(w.CurrentPage(), kPageLighting);
}

// The command-line client in another process reaches the window through its title, and knows the tool is open by the
// lock the application holds, also while the window is too busy to answer.
TEST_F(MainWindowProcessTest, CtlMessagesReachTheRunningWindow)
{
    platform::SingleInstance tool(kSingleInstanceName); // as the application object holds it
    ASSERT_TRUE(tool.tryAcquire());
    CPeltaDlg& w = Open();
    EXPECT_EQ(Ctl({"send", "dpi", "2", "3"}), 0);
    EXPECT_EQ(w.live().profiles().profiles[2].DPI_Cur, 3);
    EXPECT_EQ(Ctl({"send", "osd", "0"}), 0);
    EXPECT_EQ(w.live().profiles().Show_OSD, 0);
    EXPECT_EQ(Ctl({"apply"}), 1) << "apply is refused while the window is open";

    // Busy: this process serves no events while the client runs, as during a long import through the window.
    for (const QStringList& arguments : {QStringList{"send", "osd", "1"}, QStringList{"apply"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess ctl;
        ctl.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        ctl.start(QStringLiteral(ZQ_CTL), arguments);
        ASSERT_TRUE(ctl.waitForFinished(10000));
        EXPECT_EQ(ctl.exitCode(), 1);
        EXPECT_TRUE(ctl.readAllStandardError().contains("busy"));
    }
    Settle();
    EXPECT_EQ(w.live().profiles().Show_OSD, 0);
    EXPECT_EQ(Ctl({"send", "quit"}), 0);
    EXPECT_FALSE(w.isVisible());
}

// Apply through the window reaches the real companion, which puts the profile into effect.
TEST_F(MainWindowProcessTest, ApplyWritesTheFileAndTheCompanionTakesItIntoEffect)
{
    ASSERT_TRUE(test::StartCompanion(hid_, QStringLiteral(ZQ_HID)));
    CPeltaDlg& w = Open();

    Click("MOUSE/F4");
    PickFromMenu(8, 3); // Multimedia > Next track
    ShowPage(kPageSensitivity);
    auto* polling = Control<CPngHSliderBar>("SENSITIVITY/5");
    ClickAt(polling, QPoint(0, polling->height() / 2));
    Settle();
    const QString report = platform::stateFolder() + "device-state";
    const QByteArray before = test::ReadBytes(report);
    Click("MAIN/5");

    ProfileSet stored;
    LoadConfiguration(stored, QString(), w.live().files().settings);
    EXPECT_EQ(stored.profiles[0].ButtonAssigned[3].functionCode, 0xB3);
    EXPECT_EQ(stored.profiles[0].POLLRATE_VALUE, 0);
    EXPECT_EQ(stored.profiles[0].Profil_Name.toQString(), "Profile 1") << "the default name is written";
    const QString state = test::StateReportAfter(report, before);
    EXPECT_TRUE(state.contains("button-4: 0xB3 next-track\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("polling-rate: 125 Hz\n")) << state.toStdString();
    EXPECT_TRUE(w.isVisible());
}

} // namespace
} // namespace zq
