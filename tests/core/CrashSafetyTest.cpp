#include "core/ConfigurationStore.h"
#include "tests/core/CrashTestSets.h"
#include "tests/support/TestFolders.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

namespace zq {
namespace {

// A process killed at any moment of a save leaves the old or the new complete file, never a mix or a part.
TEST(CrashSafetyTest, KillDuringSavesLeavesACompleteFile)
{
    test::TestFolders folders;
    const QString path = folders.path("GamingMouse");

    // The two files the saving process alternates between.
    const auto [first, second] = test::CrashTestSets();
    const QString firstPath = folders.path("first");
    const QString secondPath = folders.path("second");
    ASSERT_TRUE(SaveAll(firstPath, first));
    ASSERT_TRUE(SaveAll(secondPath, second));
    const QByteArray firstBytes = test::ReadBytes(firstPath);
    const QByteArray secondBytes = test::ReadBytes(secondPath);
    ASSERT_NE(firstBytes.size(), secondBytes.size());

    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMs(1, 40);
    for (int round = 0; round < 25; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(ZQ_SAVE_LOOP), {path});
        ASSERT_TRUE(saver.waitForStarted(5000));
        for (int wait = 0; wait < 500 && !QFileInfo::exists(path); ++wait)
            QThread::msleep(2);
        QThread::msleep(delayMs(random));
        ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
        saver.waitForFinished(5000);

        const QByteArray bytes = test::ReadBytes(path);
        const bool complete = bytes == firstBytes || bytes == secondBytes;
        ASSERT_TRUE(complete) << "round " << round << ": " << bytes.size() << " bytes";
    }
}

} // namespace
} // namespace zq
