#include "companion/VirtualDevice.h"
#include "core/CompanionProtocol.h"
#include "core/DataFiles.h"
#include "core/IniFile.h"
#include "ctl/CtlCommand.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/StateReport.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

namespace zq {
namespace {

struct ProgramRun {
    int code = -1; // -1 when the program crashed or hung
    QString err;
};

// zq4105-ctl as a script runs it, with this process's environment.
ProgramRun RunCtlProgram(const QStringList& arguments)
{
    QProcess ctl;
    ctl.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    ctl.start(QStringLiteral(ZQ_CTL), arguments);
    ProgramRun run;
    if (!ctl.waitForFinished(30000)) {
        ctl.kill();
        ctl.waitForFinished(5000);
        return run;
    }
    if (ctl.exitStatus() == QProcess::NormalExit)
        run.code = ctl.exitCode();
    run.err = QString::fromLocal8Bit(ctl.readAllStandardError());
    return run;
}

// Every file of folder with its bytes: what a failed save must leave exactly as it was.
QMap<QString, QByteArray> FilesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, test::ReadBytes(folder + u'/' + name));
    return files;
}

// The user's files on a file system that is full: an apply that must rewrite the settings and the macro library
// changes neither, fails, and names both.
TEST(CtlFullDiskTest, ApplyOnAFullDiskLeavesEveryFileAsItWasAndNamesThem)
{
    test::TestFolders folders;
    const test::SmallFileSystem disk(folders.path("disk"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.folder()));
    const DataFiles files = DataFiles::ForCurrentUser();

    ASSERT_EQ(RunCtlProgram({"apply"}).code, CtlExit::NotInEffect) << "a first apply writes every file";
    // Edits an apply must write: another profile becomes the active one, and a small macro library whose keys
    // stand in another order than a save writes them.
    IniFile settings(files.settings);
    settings.WriteInt("Setting", "Current", 1);
    ASSERT_TRUE(settings.Commit());
    ASSERT_TRUE(test::WriteBytes(files.macros, "[Setting]\nTotal=1\n0=0\n[MacroProfile0]\nReaptType=1\nName=Keys\n"));
    const QMap<QString, QByteArray> before = FilesIn(platform::configFolder());
    ASSERT_EQ(before.size(), 3);

    ASSERT_TRUE(disk.Fill());
    const ProgramRun run = RunCtlProgram({"apply"});
    EXPECT_EQ(run.code, CtlExit::Failed);
    EXPECT_TRUE(run.err.contains("could not write " + files.macros)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("could not write " + files.settings)) << run.err.toStdString();
    EXPECT_EQ(FilesIn(platform::configFolder()), before) << "every file byte for byte, and nothing beside them";
}

// The companion's record of the device on a full disk: the old record stays whole.
TEST(CtlFullDiskTest, CompanionKeepsItsStateFileWholeOnAFullDisk)
{
    test::TestFolders folders;
    const test::SmallFileSystem disk(folders.path("disk"), 128);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    qputenv("XDG_STATE_HOME", QFile::encodeName(disk.folder()));
    ASSERT_TRUE(platform::ensureConfigFolder());
    test::RunningProcess hid;
    ASSERT_TRUE(test::StartCompanion(hid.process, QStringLiteral(ZQ_HID)));

    ASSERT_EQ(RunCtlProgram({"apply"}).code, CtlExit::Ok);
    const QString state = platform::stateFolder() + QLatin1String(companion::VirtualDevice::kStateFileName);
    const QByteArray before = test::StateReportAfter(state, QByteArray()).toUtf8();
    ASSERT_TRUE(before.contains("command: apply\n"));
    const QStringList namesBefore = QDir(platform::stateFolder()).entryList(QDir::Files);

    ASSERT_TRUE(disk.Fill());
    EXPECT_EQ(RunCtlProgram({"apply"}).code, CtlExit::Ok) << "the companion answered";
    // The report follows the answer: once a later ping is answered, the companion has tried to write it.
    ASSERT_NE(platform::findWindow(kCompanionTitle), 0u);
    EXPECT_EQ(test::ReadBytes(state), before);
    EXPECT_EQ(QDir(platform::stateFolder()).entryList(QDir::Files), namesBefore);
}

} // namespace
} // namespace zq
