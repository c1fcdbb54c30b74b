#include "core/DataFiles.h"
#include "platform/UserFolders.h"
#include "tests/soak/FileVersions.h"
#include "tests/soak/KillRound.h"
#include "tests/soak/LibraryChurn.h"
#include "tests/support/TestFolders.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace zq {
namespace {

// The library churn, entries added, edited, imported and removed through the libraries' own code, killed at random
// moments: after every kill both library files hold versions the churn wrote, whole, every entry of the base is
// there with its content (the edited one with either of its two), and no temporary outlives the next save.
TEST(LibrarySoakTest, KilledLibrarySavesLeaveEveryEntry)
{
    constexpr int kRounds = 150;
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    const QString folder = platform::configFolder();
    test::LibraryChurn churn(DataFiles::ForCurrentUser(), folders.root());
    ASSERT_TRUE(churn.WriteBase());

    // Every version the churn writes: a turn from the base, then another that finds nothing new.
    test::FileVersions versions(folder);
    versions.Record();
    QElapsedTimer turnClock;
    turnClock.start();
    ASSERT_TRUE(churn.Restore());
    int newInSecondTurn = 0;
    for (int turn = 0; turn < 2; ++turn) {
        for (int step = 0; step < test::LibraryChurn::kSteps; ++step) {
            ASSERT_TRUE(churn.Step(step)) << "step " << step;
            const int added = versions.Record();
            if (turn == 1)
                newInSecondTurn += added;
        }
    }
    ASSERT_EQ(newInSecondTurn, 0) << "the churn does not come back to the versions of its first turn";
    ASSERT_TRUE(churn.Problems().isEmpty()) << churn.Problems().join("; ").toStdString();
    // A process start, then a turn and a half of saves.
    const int windowUs = 20000 + static_cast<int>(turnClock.elapsed() * 1000 * 3 / 4);

    QElapsedTimer clock;
    clock.start();
    test::RandomMoments moments(1321);
    test::KillTally tally;
    for (int round = 0; round < kRounds; ++round) {
        QProcess churning;
        ASSERT_TRUE(test::StartQuietly(churning, QStringLiteral(ZQ_LIBRARY_CHURN), {folders.root()}));
        QThread::usleep(moments.Next(windowUs));
        const test::KillMoment moment = test::StopAndKill(churning, {folder});
        tally.Count(moment);
        ASSERT_NE(moment, test::KillMoment::Finished) << "round " << round << ": the churn ended, a save failed";
        const QStringList problems = versions.Check(tally.temporariesLeft) + churn.Problems();
        ASSERT_TRUE(problems.isEmpty()) << "round " << round << ": " << problems.join("; ").toStdString();
    }
    std::cout << tally.Summary("macro and recoil library saves", clock.elapsed()).toStdString() << std::endl;
    EXPECT_GT(tally.midSave, 0) << "no kill fell inside a save";
}

} // namespace
} // namespace zq
