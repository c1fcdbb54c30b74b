#include "core/ConfigurationStore.h"
#include "tests/core/CrashTestSets.h"
#include "tests/soak/FileVersions.h"
#include "tests/soak/KillRound.h"
#include "tests/support/TestFolders.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace zq {
namespace {

// Two processes save the same file at the same moments, as the tool and zq4105-ctl may, and are killed one after the
// other at random. Each sweeps the other's temporaries at every save: a sweep that took a live writer's temporary
// would fail that writer's rename, the writer would end on its own, and its kill would find it gone. After the kills
// the file is one of the two versions, whole. Every other round names the temporaries from the start, as a file
// system without unnamed files makes them, so that a live writer's temporary lies in the folder for its whole save.
TEST(ConcurrentSaveSoakTest, WritersOfOneFileNeverTakeEachOthersTemporaries)
{
    constexpr int kRounds = 30;
    test::TestFolders folders;
    const QString folder = folders.path("config");
    const QString path = folder + "/GamingMouse";
    // The two versions, made outside the folder the writers write into.
    const QString first = folders.path("first"), second = folders.path("second");
    ASSERT_TRUE(SaveAll(first, test::CrashTestSets()[0]) && SaveAll(second, test::CrashTestSets()[1]));
    test::FileVersions versions(folder);
    for (const QString& version : {first, second}) {
        ASSERT_TRUE(test::WriteBytes(path, test::ReadBytes(version)));
        versions.Record();
    }
    ASSERT_EQ(versions.count("GamingMouse"), 2);

    QElapsedTimer clock;
    clock.start();
    test::RandomMoments moments(4105);
    test::KillTally tally;
    for (int round = 0; round < kRounds; ++round) {
        QStringList arguments{path, first, second};
        const bool named = round % 2;
        if (named)
            arguments.append("named");
        QProcess one, other;
        ASSERT_TRUE(test::StartQuietly(one, QStringLiteral(ZQ_WRITE_LOOP), arguments));
        ASSERT_TRUE(test::StartQuietly(other, QStringLiteral(ZQ_WRITE_LOOP), arguments));
        // Both are writing by now, and go on side by side for a while.
        QThread::msleep(100);
        QProcess* const writers[] = {&one, &other};
        for (QProcess* writer : writers) {
            QThread::usleep(moments.Next(100000));
            const test::KillMoment moment = test::StopAndKill(*writer, {folder});
            tally.Count(moment);
            EXPECT_NE(moment, test::KillMoment::Finished)
                << "round " << round << ": a writer ended on its own, a save of it failed";
        }
        const QStringList problems = versions.Check(tally.temporariesLeft, named);
        ASSERT_TRUE(problems.isEmpty()) << "round " << round << ": " << problems.join("; ").toStdString();
    }
    std::cout << tally.Summary("two writers of one file", clock.elapsed()).toStdString() << std::endl;
    EXPECT_GT(tally.midSave, 0) << "no kill fell inside a save";
}

} // namespace
} // namespace zq
