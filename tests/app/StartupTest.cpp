#include "app/StartupWindow.h"
#include "core/CompanionLauncher.h"
#include "core/CompanionProtocol.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace zq {
namespace {

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(folders_.path("program"));
        platform::setProgramFolderForTesting(folders_.path("program"));
    }
    void TearDown() override { platform::setProgramFolderForTesting(QString()); }
    test::TestFolders folders_;
};

TEST_F(StartupTest, WindowLoadsConfigurationAndWritesDefaultsOnFirstStart)
{
    const DataFiles files = DataFiles::ForCurrentUser();
    ASSERT_TRUE(platform::ensureConfigFolder());
    ASSERT_FALSE(QFileInfo::exists(files.settings));
    StartupWindow window(files);
    EXPECT_EQ(window.windowTitle(), "Quarvel ZQ4105");
    EXPECT_TRUE(QFileInfo::exists(files.settings));
    EXPECT_TRUE(QFileInfo::exists(files.bullets)) << "recoil presets of a first start";
    EXPECT_EQ(window.profiles().Totle, 6);
    EXPECT_EQ(window.live().recoils().count(), 8);
    EXPECT_EQ(platform::findWindow(kMainWindowTitle), window.handle());
    // Current folder is the program folder, whether or not a companion was started.
    EXPECT_EQ(QDir::current().absolutePath() + '/', platform::programFolder());
}

TEST_F(StartupTest, CompanionIsStartedOnlyWhenMissingAndWaitedForUntilItAnswers)
{
    const CompanionStart missing = EnsureCompanionRunning(1000, folders_.path("program/hid"));
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.answering);

    const CompanionStart cold = EnsureCompanionRunning(5000, QStringLiteral(ZQ_FAKE_COMPANION));
    EXPECT_TRUE(cold.started);
    EXPECT_TRUE(cold.answering);

    const CompanionStart warm = EnsureCompanionRunning(5000, QStringLiteral(ZQ_FAKE_COMPANION));
    EXPECT_TRUE(warm.wasRunning);
    EXPECT_FALSE(warm.started);

    const platform::WindowHandle companion = platform::findWindow(kCompanionTitle);
    ASSERT_NE(companion, 0u);
    EXPECT_EQ(platform::sendMessage(companion, kMsgSettingsWritten, 0, 0), 1);
    QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-f"), QStringLiteral(ZQ_FAKE_COMPANION)});
}

// The real executable: first start, a second start while it runs, closing, and a start after a crash.
TEST_F(StartupTest, SingleInstanceAcrossProcesses)
{
    const QString settings = platform::configFolder() + QStringLiteral("GamingMouse");
    // A program folder of its own, without a companion, so the test starts no process it cannot stop.
    const QString tool = folders_.path("program/zq4105");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_TOOL), tool));
    const auto start = [&tool](QProcess& process) {
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process.start(tool, {});
        return process.waitForStarted(5000);
    };

    QProcess first;
    ASSERT_TRUE(start(first));
    ASSERT_TRUE(WaitFor([&] { return platform::findWindow(kMainWindowTitle) != 0; }, 10000));
    EXPECT_TRUE(QFileInfo::exists(settings));
    EXPECT_TRUE(QFileInfo(platform::configFolder()).isDir());

    QProcess second;
    ASSERT_TRUE(start(second));
    EXPECT_TRUE(second.waitForFinished(10000)) << "a second copy must leave at once";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Closed through its window: it ends normally and frees the lock for the next start.
    platform::sendMessage(platform::findWindow(kMainWindowTitle), platform::kMsgClose, 0, 0);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);

    QProcess crashed;
    ASSERT_TRUE(start(crashed));
    ASSERT_TRUE(WaitFor([&] { return platform::findWindow(kMainWindowTitle) != 0; }, 10000));
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    crashed.waitForFinished(5000);

    // The lock and the socket the killed copy left behind are taken over.
    QProcess after;
    ASSERT_TRUE(start(after));
    ASSERT_TRUE(WaitFor([&] { return after.state() != QProcess::Running || platform::findWindow(kMainWindowTitle); },
                        10000));
    EXPECT_EQ(after.state(), QProcess::Running);
    platform::sendMessage(platform::findWindow(kMainWindowTitle), platform::kMsgClose, 0, 0);
    EXPECT_TRUE(after.waitForFinished(10000));
}

// The command-line client reaches the running tool's window in another process.
TEST_F(StartupTest, CtlMessagesReachTheRunningTool)
{
    ASSERT_TRUE(platform::ensureConfigFolder());
    StartupWindow window(DataFiles::ForCurrentUser());
    const auto ctl = [](const QStringList& args) {
        QProcess process;
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process.start(QStringLiteral(ZQ_CTL), args);
        // Keep this process's event loop running: the tool must answer the client's send.
        WaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000);
        return process.exitCode();
    };

    EXPECT_EQ(ctl({"send", "dpi", "2", "3"}), 0);
    EXPECT_EQ(window.profiles().profiles[2].DPI_Cur, 3);
    EXPECT_EQ(ctl({"send", "osd", "0"}), 0);
    EXPECT_EQ(window.profiles().Show_OSD, 0);
    EXPECT_EQ(ctl({"apply"}), 1) << "apply is refused while the window is open";
    window.show();
    EXPECT_EQ(ctl({"send", "quit"}), 0);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace zq
