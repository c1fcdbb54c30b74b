#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "ctl/CtlCommand.h"
#include "platform/UserFolders.h"
#include "tests/core/ChangedProfile.h"
#include "tests/soak/FileVersions.h"
#include "tests/soak/KillRound.h"
#include "tests/soak/LibraryChurn.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/TestFolders.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace zq {
namespace {

constexpr int kCurrentSlot = 2;

// Six profiles that differ in every slot; buttons 3 and 4 of each play a macro and a recoil profile of the base
// libraries, whose events an apply copies in.
ProfileSet StartingSet()
{
    ProfileSet set;
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        ProfileRecord& profile = set.profiles[slot];
        profile = test::ChangedProfile();
        profile.Profil_Name = QStringLiteral("Slot %1").arg(slot);
        profile.Mouse_Speed = 1 + slot;
        profile.ButtonAssigned[2].libraryIndex = 1 + slot;
        profile.ButtonAssigned[3].libraryIndex = 8 + slot;
    }
    set.Current = set.Active = kCurrentSlot;
    return set;
}

// An exchange file named name.ini whose profile differs from every stored one.
QString ExchangeFile(const test::TestFolders& folders, const QString& name, int seed)
{
    ProfileRecord profile = test::ChangedProfile();
    profile.Mouse_Speed = 1 + seed % 10;
    profile.light_type = seed % 7;
    profile.ButtonAssigned[2].libraryIndex = seed % 30;
    profile.ButtonAssigned[3].libraryIndex = 8 + seed % 6;
    const QString file = folders.path(name + ".ini");
    EXPECT_TRUE(SaveProfile(file, profile, 0, true));
    return file;
}

struct CtlRun {
    int code = -1; // -1 when it did not end normally
    qint64 us = 0; // from the moment it had started, as the kills count
};

CtlRun RunCtl(const QStringList& arguments)
{
    QProcess ctl;
    CtlRun run;
    if (!test::StartQuietly(ctl, QStringLiteral(ZQ_CTL), arguments))
        return run;
    QElapsedTimer clock;
    clock.start();
    if (ctl.waitForFinished(30000) && ctl.exitStatus() == QProcess::NormalExit)
        run.code = ctl.exitCode();
    run.us = clock.nsecsElapsed() / 1000;
    return run;
}

// zq4105-ctl killed at random moments of an apply or an import, with the companion running and without: after every
// kill the three files hold versions some command wrote, whole, the five profiles no import reaches are as they
// were, every library entry is there with its content, and no temporary outlives the next save.
TEST(CtlSoakTest, KilledAppliesAndImportsLeaveWholeFilesAndEveryProfile)
{
    constexpr int kRoundsEach = 80;
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    const DataFiles files = DataFiles::ForCurrentUser();
    const QString folder = platform::configFolder();
    test::LibraryChurn libraries(files, folders.root());
    ASSERT_TRUE(libraries.WriteBase());
    ASSERT_TRUE(SaveAll(files.settings, StartingSet()));
    // A macro library as kept by hand, which the first apply rewrites in its own form.
    ASSERT_TRUE(test::WriteBytes(files.macros, test::ReadBytes(files.macros) + "; kept by hand\n"));
    const ProfileSet starting = ReadConfiguration(files.settings);

    const QList<QStringList> commands = {{"import", ExchangeFile(folders, "Alpha", 3)},
                                         {"apply"},
                                         {"import", ExchangeFile(folders, "Bravo", 7)},
                                         {"apply"}};
    const QStringList importedNames = {"Alpha", "Bravo", starting.profiles[kCurrentSlot].Profil_Name.toQString()};

    // Every version the commands write: an apply of the starting files (what an import killed before its save
    // leaves to the next apply), then the turn of commands twice over, the second finding nothing new. The soak
    // starts from the starting files again.
    test::FileVersions versions(folder);
    versions.Record();
    QMap<QString, QByteArray> startingFiles;
    for (const QString& file : {files.settings, files.macros, files.bullets})
        startingFiles.insert(file, test::ReadBytes(file));
    qint64 rehearsalUs = RunCtl({"apply"}).us;
    int runs = 1;
    versions.Record();
    int newInSecondTurn = 0;
    for (int turn = 0; turn < 2; ++turn) {
        for (const QStringList& command : commands) {
            const CtlRun run = RunCtl(command);
            ASSERT_EQ(run.code, command[0] == "apply" ? CtlExit::NotInEffect : CtlExit::Ok)
                << command.join(' ').toStdString();
            rehearsalUs += run.us;
            ++runs;
            const int added = versions.Record();
            if (turn == 1)
                newInSecondTurn += added;
        }
    }
    ASSERT_EQ(newInSecondTurn, 0) << "the commands do not come back to the versions of their first turn";
    for (auto it = startingFiles.cbegin(); it != startingFiles.cend(); ++it)
        ASSERT_TRUE(test::WriteBytes(it.key(), it.value()));
    // Kills fall anywhere in a command's run, and now and then after it ended.
    const int windowUs = static_cast<int>(rehearsalUs / runs);

    QElapsedTimer clock;
    clock.start();
    test::RandomMoments moments(1285);
    test::KillTally tally;
    std::optional<test::RunningProcess> hid;
    for (int round = 0; round < 2 * kRoundsEach; ++round) {
        if (round == kRoundsEach) {
            hid.emplace();
            ASSERT_TRUE(test::StartCompanion(hid->process, QStringLiteral(ZQ_HID)));
        }
        QProcess ctl;
        ASSERT_TRUE(test::StartQuietly(ctl, QStringLiteral(ZQ_CTL), commands[round % commands.size()]));
        // An apply waits for the companion's answer.
        QThread::usleep(moments.Next(hid ? windowUs * 3 / 2 : windowUs));
        tally.Count(test::StopAndKill(ctl, {folder}));

        QStringList problems = versions.Check(tally.temporariesLeft) + libraries.Problems();
        const ProfileSet now = ReadConfiguration(files.settings);
        for (int slot = 0; slot < kProfileSlots; ++slot) {
            if (slot != kCurrentSlot && !(now.profiles[slot] == starting.profiles[slot]))
                problems.append(QStringLiteral("profile %1 changed").arg(slot));
        }
        if (!importedNames.contains(now.profiles[kCurrentSlot].Profil_Name.toQString()))
            problems.append("the current profile is called " + now.profiles[kCurrentSlot].Profil_Name.toQString());
        ASSERT_TRUE(problems.isEmpty()) << "round " << round << ": " << problems.join("; ").toStdString();
    }
    std::cout << tally.Summary("zq4105-ctl apply and import", clock.elapsed()).toStdString() << std::endl;
    EXPECT_GT(tally.midSave, 0) << "no kill fell inside a save";
}

} // namespace
} // namespace zq
