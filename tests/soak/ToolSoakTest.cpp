#include "core/CompanionProtocol.h"
#include "core/DataFiles.h"
#include "platform/Messages.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/soak/FileVersions.h"
#include "tests/soak/KillRound.h"
#include "tests/soak/LibraryChurn.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace zq {
namespace {

class ToolSoakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::ensureConfigFolder());
        // A program folder of its own, without a companion, so the tool starts no process the test cannot stop.
        ASSERT_TRUE(QDir().mkpath(folders_.path("program")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_TOOL), tool_));
        // The macro library, which the tool reads and never writes.
        ASSERT_TRUE(test::LibraryChurn(files_, folders_.root()).WriteBase());
    }

    // What the tool writes when it finds them missing: at its start, and at a reload.
    void RemoveWrittenFiles() const
    {
        QFile::remove(files_.settings);
        QFile::remove(files_.bullets);
    }

    bool Start(QProcess& process) const { return test::StartQuietly(process, tool_); }

    test::TestFolders folders_;
    const DataFiles files_ = DataFiles::ForCurrentUser();
    const QString folder_ = platform::configFolder();
    const QString tool_ = folders_.path("program/zq4105");
};

// The tool killed at random moments while it writes its files: in every other round during its start, which writes
// the settings file and the recoil presets when they are missing, else in the reloads another program asks for
// ("zq4105-ctl send reload"), which write them again once they were deleted. After every kill each file is missing
// or whole, the macro library is untouched, and no temporary outlives the next save; after all of them the tool
// still starts and answers.
TEST_F(ToolSoakTest, KillingTheToolWhileItWritesItsFilesLeavesThemWhole)
{
    constexpr int kRounds = 60;
    constexpr int kReloads = 6;
    RemoveWrittenFiles();

    // The versions a start and a reload write; timed, so that the kills fall among them.
    test::FileVersions versions(folder_);
    versions.AllowMissing(QFileInfo(files_.settings).fileName());
    versions.AllowMissing(QFileInfo(files_.bullets).fileName());
    qint64 startUs = 0, reloadsUs = 0;
    {
        QElapsedTimer clock;
        clock.start();
        QProcess tool;
        ASSERT_TRUE(Start(tool));
        ASSERT_TRUE(platform::waitForWindow(kMainWindowTitle, 30000));
        startUs = clock.nsecsElapsed() / 1000;
        versions.Record();
        clock.restart();
        const platform::WindowHandle window = platform::findWindow(kMainWindowTitle);
        for (int reload = 0; reload < kReloads; ++reload) {
            RemoveWrittenFiles();
            platform::sendMessage(window, kMsgReload, 0, 0);
            ASSERT_TRUE(QFileInfo::exists(files_.settings) && QFileInfo::exists(files_.bullets));
            EXPECT_EQ(versions.Record(), 0) << "a reload writes what the start wrote";
        }
        reloadsUs = clock.nsecsElapsed() / 1000;
        platform::sendMessage(window, kMsgQuit, 0, 0);
        ASSERT_TRUE(tool.waitForFinished(10000));
    }
    ASSERT_EQ(versions.count(QFileInfo(files_.settings).fileName()), 1);

    QElapsedTimer clock;
    clock.start();
    test::RandomMoments moments(1279);
    test::KillTally tally;
    for (int round = 0; round < kRounds; ++round) {
        RemoveWrittenFiles();
        QProcess tool;
        ASSERT_TRUE(Start(tool));
        // The kill comes from a thread of its own while this one asks for reloads; files are deleted only before a
        // reload, never after the kill.
        std::mutex deleting;
        std::atomic<bool> killed = false;
        test::KillMoment moment = test::KillMoment::Finished;
        std::thread killer;
        const auto killAfter = [&, pid = tool.processId()](int delayUs) {
            killer = std::thread([&, pid, delayUs] {
                ::usleep(static_cast<useconds_t>(delayUs));
                const std::lock_guard lock(deleting);
                moment = test::StopAndKill(pid, {folder_});
                killed = true;
            });
        };
        if (round % 2 == 0)
            killAfter(moments.Next(static_cast<int>(startUs * 6 / 5)));
        platform::WindowHandle window = 0;
        while (!killed) {
            if (!window) {
                window = platform::findWindow(kMainWindowTitle);
                if (!window) {
                    QThread::msleep(1);
                    continue;
                }
                if (!killer.joinable())
                    killAfter(moments.Next(static_cast<int>(reloadsUs)));
            }
            {
                const std::lock_guard lock(deleting);
                if (killed)
                    break;
                RemoveWrittenFiles();
            }
            platform::sendMessage(window, kMsgReload, 0, 0);
        }
        killer.join();
        tool.waitForFinished(10000);
        tally.Count(moment);
        ASSERT_NE(moment, test::KillMoment::Finished) << "round " << round << ": the tool ended on its own";
        const QStringList problems = versions.Check(tally.temporariesLeft);
        ASSERT_TRUE(problems.isEmpty()) << "round " << round << ": " << problems.join("; ").toStdString();
    }
    std::cout << tally.Summary("zq4105 at its start and reloads", clock.elapsed()).toStdString() << std::endl;
    EXPECT_GT(tally.midSave, 0) << "no kill fell inside a save";

    // Whatever the kills left in the runtime folder, the tool starts, answers and quits when told.
    QProcess tool;
    ASSERT_TRUE(Start(tool));
    ASSERT_TRUE(platform::waitForWindow(kMainWindowTitle, 30000)) << "the tool no longer answers after the kills";
    platform::sendMessage(platform::findWindow(kMainWindowTitle), kMsgQuit, 0, 0);
    EXPECT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0);
}

} // namespace
} // namespace zq
