/*
 * Tests the control command's behaviour by calling RunCtl in-process and capturing what it prints.
 * The fixture's run() points RunCtl at two text streams over the strings of a Result, then keeps
 * the exit code beside them. Each test then checks three things: the exit status against CtlExit,
 * what went to stdout and stderr, and the bytes of the current user's settings file from
 * DataFiles. Some tests stand in for the configuration tool or the companion by taking the
 * single-instance lock or registering an in-process window under their titles.
 */
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "ctl/CtlCommand.h"
#include "platform/RemoteWindow.h"
#include "platform/SingleInstance.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/support/TestFolders.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace zq {
namespace {

class CtlCommandTest : public ::testing::Test {
protected:
    // One RunCtl call's outcome: its exit code and everything it wrote to stdout and stderr.
    struct Result {
        int code;
        QString out, err;
    };
    // Runs one command line through RunCtl with out and err writing into the returned Result's
    // strings, so tests read the output as plain QStrings.
    Result run(const QStringList& args)
    {
        Result result;
        QTextStream out(&result.out), err(&result.err);
        result.code = RunCtl(args, out, err);
        return result;
    }
    test::TestFolders folders_;
    // Declared after folders_, so it is built once folders_ has been constructed.
    DataFiles files_ = DataFiles::ForCurrentUser();
};

TEST_F(CtlCommandTest, UsageErrorsExitWithTwoAndSayWhyOnStderr)
{
    // Each entry must be refused as wrong usage: no command, an unknown one, a profile number
    // outside the six that show reports, or send with missing, extra or refused arguments.
    const QStringList bad[] = {{},
                               {"frobnicate"},
                               {"show", "9"},
                               {"show", "x"},
                               {"export", "1"},
                               {"send"},
                               {"send", "dpi", "2"},
                               {"send", "dpi", "6", "1"},
                               {"send", "dpi", "2", "5"},
                               {"send", "osd", "2"},
                               {"send", "explode"},
                               {"apply", "now"}};
    for (const QStringList& args : bad) {
        const Result r = run(args);
        EXPECT_EQ(r.code, CtlExit::Usage) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Wrong usage prints nothing on stdout, and its reason on stderr starts with the program's
        // name.
        EXPECT_TRUE(r.err.startsWith("zq4105-ctl: ")) << r.err.toStdString();
    }
    const Result help = run({"--help"});
    EXPECT_EQ(help.code, CtlExit::Ok);
    EXPECT_TRUE(help.out.contains("send dpi SLOT STAGE"));
    // The help text spells out the CtlExit codes checked throughout: Ok 0, Failed 1, Usage 2,
    // NotInEffect 3.
    EXPECT_TRUE(help.out.contains("Exit status: 0 success, 1 failure, 2 wrong usage, 3 saved but not put into effect"));
}

TEST_F(CtlCommandTest, ShowReadsWithoutWriting)
{
    const Result r = run({"show"});
    EXPECT_EQ(r.code, CtlExit::Ok);
    // With no settings file yet, show prints the defaults: six profiles (0 to 5), with current and
    // active both 0.
    EXPECT_TRUE(r.out.contains("profiles: 6\ncurrent: 0\nactive: 0\n"));
    EXPECT_TRUE(r.out.contains("[profile 5]\nname: "));
    EXPECT_TRUE(r.out.contains("button-4: 0xC2"));
    // Show must not create the settings file it reads.
    EXPECT_FALSE(QFileInfo::exists(files_.settings));
}

TEST_F(CtlCommandTest, ExportThenImportRoundTripsAProfile)
{
    platform::ensureConfigFolder();
    ProfileSet set;
    set.profiles[1].Profil_Name = QStringLiteral("Sniper");
    set.profiles[1].DPI_Value = {1, 0, 0, 4};
    set.profiles[1].light_type = 5;
    set.profiles[1].ButtonAssigned[3].functionCode = 0xB6;
    // A second profile with the same name makes the import's name clash visible.
    set.profiles[4].Profil_Name = QStringLiteral("Sniper");
    // Profile 4 is current, and the import lands there.
    set.Current = 4;
    ASSERT_TRUE(SaveAll(files_.settings, set));

    const QString file = folders_.path("Sniper.ini");
    EXPECT_EQ(run({"export", "1", file}).code, CtlExit::Ok);
    const Result imported = run({"import", file});
    EXPECT_EQ(imported.code, CtlExit::Ok) << imported.err.toStdString();

    const ProfileSet after = ReadConfiguration(files_.settings);
    ProfileRecord expected = set.profiles[1];
    // The imported name is made unique because profile 1 still holds "Sniper"; profile 4's own old
    // name gives no clash, since it is overwritten.
    expected.Profil_Name = QStringLiteral("Sniper(1)"); // profile 1 is still called Sniper
    EXPECT_EQ(after.profiles[4], expected);
    // The exported source profile itself is left unchanged.
    EXPECT_EQ(after.profiles[1], set.profiles[1]);
    EXPECT_TRUE(imported.out.contains("Sniper(1)"));
}

TEST_F(CtlCommandTest, FailuresExitWithOne)
{
    platform::ensureConfigFolder();
    EXPECT_EQ(run({"import", folders_.path("missing.ini")}).code, CtlExit::Failed);
    EXPECT_EQ(run({"send", "reload"}).code, CtlExit::Failed); // the tool is not running
    // Makes the settings path a directory, so the save inside apply cannot write the file.
    ASSERT_TRUE(QDir().mkpath(files_.settings));              // a folder where the settings file should be
    const Result r = run({"apply"});
    EXPECT_EQ(r.code, CtlExit::Failed);
    EXPECT_TRUE(r.err.contains("nothing was applied"));
}

// A file that holds no profile is refused: nothing is written and the exit says it failed.
TEST_F(CtlCommandTest, ImportRefusesAFileThatHoldsNoProfile)
{
    platform::ensureConfigFolder();
    ASSERT_TRUE(SaveAll(files_.settings, ProfileSet()));
    QByteArray random;
    // Deterministic bytes, so every run feeds the same unparseable content.
    for (int i = 0; i < 4096; ++i)
        random += static_cast<char>((i * 131 + (i >> 3) * 17) & 0xFF);
    // Two cases: noise, and a readable INI that holds a macro section but no profile.
    for (const auto& [name, content] : {std::pair<const char*, QByteArray>{"garbage.ini", random},
                                        std::pair<const char*, QByteArray>{"garbage.mac", "[MacroProfile]\nName=X\n"}}) {
        SCOPED_TRACE(name);
        const QString file = folders_.path(name);
        ASSERT_TRUE(test::WriteBytes(file, content));
        const QByteArray before = test::ReadBytes(files_.settings);
        const Result r = run({"import", file});
        EXPECT_EQ(r.code, CtlExit::Failed);
        EXPECT_TRUE(r.err.contains("holds no profile")) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("imported")) << r.out.toStdString();
        // A refused import leaves the settings file byte for byte as it was.
        EXPECT_EQ(test::ReadBytes(files_.settings), before);
    }
}

// The open tool holds edits of its own that a write behind its back would lose: the next apply there would write
// over an import, and an import's reload would drop the tool's unapplied edits. Whether it is open is its lock's to
// say: one too busy to answer (a long import of its own, every connection of its window taken) is open all the same.
TEST_F(CtlCommandTest, ApplyImportAndSendKnowAnOpenToolByItsLockWhetherItAnswersOrNot)
{
    platform::ensureConfigFolder();
    ProfileSet set;
    set.profiles[0].Profil_Name = QStringLiteral("Stored");
    ASSERT_TRUE(SaveAll(files_.settings, set));
    const QByteArray before = test::ReadBytes(files_.settings);
    const QString profileFile = folders_.path("Imported.ini");
    ProfileRecord imported;
    imported.Mouse_Speed = 9;
    ASSERT_TRUE(SaveProfile(profileFile, imported, 0, true));
    // Shortens the wait for an answer, so the busy case fails after 300 ms; it is reset to the
    // default at the end of the test.
    platform::RemoteWindow::setSendTimeout(300); // how long a send gives a busy tool to answer

    // Records each message id it receives, so the test can see whether a reload or an OSD switch
    // was sent.
    struct Window : platform::MessageTarget {
        platform::LResult onMessage(quint32 msg, platform::WParam, platform::LParam) override
        {
            received.append(msg);
            return 0;
        }
        QList<quint32> received;
    };
    struct Case {
        const char* tool;
        bool answers;
        const char* refusal; // what apply and import say
        const char* sendSays;
    };
    // "open" holds the lock and registers an answering window; "busy" holds only the lock, so
    // sends find no one to answer.
    const Case cases[] = {
        {"open", true, "the configuration tool is open; ", nullptr},
        {"busy", false, "the configuration tool is open but busy (it does not answer); nothing was written",
         "the configuration tool is running but busy (it does not answer); the message was not delivered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Holding this lock is what makes the tool count as open, whether or not a window answers.
        platform::SingleInstance tool(kSingleInstanceName);
        ASSERT_TRUE(tool.tryAcquire());
        Window window;
        if (c.answers) {
            ASSERT_TRUE(platform::registerWindow(kMainWindowTitle, &window, platform::Reach::InProcess));
        }
        for (const QStringList& args : {QStringList{"apply"}, QStringList{"import", profileFile}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const Result r = run(args);
            EXPECT_EQ(r.code, CtlExit::Failed);
            EXPECT_TRUE(r.err.contains(c.refusal)) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_EQ(test::ReadBytes(files_.settings), before);
        }
        // Refused writes must not send any message to the tool's window.
        EXPECT_TRUE(window.received.isEmpty()) << "the tool is not told to reload";

        const Result sent = run({"send", "osd", "1"});
        if (c.sendSays) {
            EXPECT_EQ(sent.code, CtlExit::Failed);
            EXPECT_TRUE(sent.err.contains(c.sendSays)) << sent.err.toStdString();
        } else {
            EXPECT_EQ(sent.code, CtlExit::Ok) << sent.err.toStdString();
            // Only the OSD switch reaches an answering tool, exactly once.
            EXPECT_EQ(window.received, QList<quint32>{kMsgOsdSwitch});
        }
    }
    platform::RemoteWindow::setSendTimeout(platform::RemoteWindow::kDefaultSendTimeoutMs);
}

// Saved and put into effect is success; saved while no companion answers is a status of its own, also on a fresh
// account, where the configuration folder does not exist yet.
TEST_F(CtlCommandTest, ApplyExitsWithThreeWhenNoCompanionPutsItIntoEffect)
{
    // Acknowledges only the settings-written notice with 1, the way the companion confirms it has
    // put a save into effect.
    struct Companion : platform::MessageTarget {
        platform::LResult onMessage(quint32 msg, platform::WParam, platform::LParam) override
        {
            return msg == kMsgSettingsWritten ? 1 : 0;
        }
    };
    // Precondition: a fresh account with no configuration folder, so apply must create it.
    ASSERT_FALSE(QFileInfo::exists(platform::configFolder()));
    {
        const Result r = run({"apply"});
        // With no companion registered, the save still happens, but the exit is 3 rather than 1.
        EXPECT_EQ(r.code, CtlExit::NotInEffect) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("saved profile 0, but it was not put into effect: the companion is not running"))
            << r.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(files_.settings));
    }
    {
        Companion companion;
        ASSERT_TRUE(platform::registerWindow(kCompanionTitle, &companion, platform::Reach::InProcess));
        // Once a companion answers the notice, the same apply is a full success with nothing on
        // stderr.
        const Result r = run({"apply"});
        EXPECT_EQ(r.code, CtlExit::Ok) << r.err.toStdString();
        EXPECT_EQ(r.out, "applied profile 0\n");
        EXPECT_TRUE(r.err.isEmpty());
    }
}

} // namespace
} // namespace zq
