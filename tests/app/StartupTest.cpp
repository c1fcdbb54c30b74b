#include "core/CompanionLauncher.h"
#include "core/CompanionProtocol.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace zq {
namespace {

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::findWindow(kMainWindowTitle) != 0; }, 10000));
    EXPECT_TRUE(QFileInfo::exists(settings));
    EXPECT_TRUE(QFileInfo(platform::configFolder()).isDir());

    QProcess second;
    ASSERT_TRUE(start(second));
    EXPECT_TRUE(second.waitForFinished(10000)) << "a second copy must leave at once";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Told to quit, as the companion would: it ends normally and frees the lock for the next start.
    platform::sendMessage(platform::findWindow(kMainWindowTitle), kMsgQuit, 0, 0);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);

    QProcess crashed;
    ASSERT_TRUE(start(crashed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::findWindow(kMainWindowTitle) != 0; }, 10000));
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    crashed.waitForFinished(5000);

    // The lock and the socket the killed copy left behind are taken over.
    QProcess after;
    ASSERT_TRUE(start(after));
    ASSERT_TRUE(QTest::qWaitFor([&] { return after.state() != QProcess::Running || platform::findWindow(kMainWindowTitle); },
                        10000));
    EXPECT_EQ(after.state(), QProcess::Running);
    platform::sendMessage(platform::findWindow(kMainWindowTitle), kMsgQuit, 0, 0);
    EXPECT_TRUE(after.waitForFinished(10000));
}

} // namespace
} // namespace zq
