#include "session/LiveConfiguration.h"
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/ExchangeFile.h"
#include "platform/Messages.h"
#include "platform/RemoteWindow.h"
#include "platform/SingleInstance.h"
#include "platform/WindowDirectory.h"
#include "tests/support/CoarseTimeFileSystem.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/FileAccessCounter.h"
#include "tests/support/FileTimes.h"
#include "tests/support/LiveConfigurationSeam.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zq {
namespace {

using Seam = LiveConfigurationSeam;

QString Text(int number)
{
    return number == 144 ? QStringLiteral("Macro") : number == 145 ? QStringLiteral("Recoil") : QString();
}

// An in-process companion: records each message together with what the settings file held at that moment.
class RecordingCompanion : public platform::MessageTarget {
public:
    explicit RecordingCompanion(QString settings) : settings_(std::move(settings))
    {
        platform::registerWindow(kCompanionTitle, this, platform::Reach::InProcess);
    }
    platform::LResult onMessage(quint32 msg, platform::WParam, platform::LParam) override
    {
        messages.push_back(msg);
        fileAtMessage = test::ReadBytes(settings_);
        return 1;
    }
    std::vector<quint32> messages;
    QByteArray fileAtMessage;

private:
    QString settings_;
};

MacroEventBlock Keys(std::initializer_list<std::uint8_t> codes)
{
    MacroEventBlock block;
    int i = 0;
    for (const std::uint8_t code : codes) {
        block.events[i++] = {code, 0, 1};
        block.events[i++] = {code, 0, 0};
    }
    return block;
}

class LiveConfigurationTest : public ::testing::Test {
protected:
    LiveConfigurationTest() : files_(DataFiles::InFolder(folders_.path("config"))), live_(files_, Text)
    {
        live_.Load();
    }
    test::TestFolders folders_;
    DataFiles files_;
    LiveConfiguration live_;
};

TEST_F(LiveConfigurationTest, FirstLoadWritesSettingsAndRecoilPresets)
{
    EXPECT_TRUE(QFileInfo::exists(files_.settings));
    EXPECT_TRUE(QFileInfo::exists(files_.bullets));
    EXPECT_FALSE(QFileInfo::exists(files_.macros));
    EXPECT_EQ(Seam::Recoils(live_).count(), 8);
    EXPECT_EQ(Seam::Macros(live_).count(), 0);
}

TEST_F(LiveConfigurationTest, ApplyEmbedsLibraryEventsWritesTheFileThenTellsTheCompanion)
{
    ASSERT_TRUE(Seam::Macros(live_).WriteMacro(0, true, "Reload", 0, 1, Keys({0x15, 0x08})));
    ASSERT_TRUE(Seam::Macros(live_).WriteMacro(1, true, "Grenade", 0, 2, Keys({0x0A})));
    live_.Load();
    ASSERT_EQ(Seam::Macros(live_).count(), 2);

    ProfileSet& set = Seam::Profiles(live_);
    set.Current = 3;
    ProfileRecord& profile = set.profiles[3];
    const struct {
        int button;
        std::uint8_t code;
        int index;
    } assignments[] = {{1, FunctionCode::Macro, 0},
                       {2, FunctionCode::Macro, 1},
                       {3, FunctionCode::Recoil, 2},
                       {4, FunctionCode::Recoil, 7}};
    for (const auto& a : assignments) {
        profile.ButtonAssigned[a.button].functionCode = a.code;
        profile.ButtonAssigned[a.button].libraryIndex = a.index;
    }

    RecordingCompanion companion(files_.settings);
    const LiveConfiguration::ApplyResult result = live_.Apply();
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.delivered);
    ASSERT_EQ(companion.messages, std::vector<quint32>{kMsgSettingsWritten});
    // The file was complete when the companion heard of it.
    EXPECT_EQ(companion.fileAtMessage, test::ReadBytes(files_.settings));

    ProfileSet written;
    LoadAll(files_.settings, written);
    EXPECT_EQ(written.Active, 3);
    const ProfileRecord& stored = written.profiles[3];
    EXPECT_EQ(stored.ButtonAssigned[1].events, Keys({0x15, 0x08}));
    EXPECT_EQ(stored.ButtonAssigned[1].eventCount, 4);
    EXPECT_EQ(stored.ButtonAssigned[2].events, Keys({0x0A}));
    EXPECT_EQ(stored.ButtonAssigned[3].events, RecoilLibrary::PresetBlock(2));
    EXPECT_EQ(stored.ButtonAssigned[4].events, RecoilLibrary::PresetBlock(7));
    EXPECT_GT(stored.ButtonAssigned[4].eventCount, 0);
}

TEST_F(LiveConfigurationTest, ApplyWithoutCompanionStillSaves)
{
    Seam::Current(live_).Mouse_Speed = 9;
    const LiveConfiguration::ApplyResult result = live_.Apply();
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.delivered);
    ProfileSet written;
    LoadAll(files_.settings, written);
    EXPECT_EQ(written.profiles[0].Mouse_Speed, 9);
}

// A companion gone since the tool's start (killed, crashed, quit from its tray icon) is started again by an apply that
// asks for it, as the tool's start does, and told again; one that holds its lock but does not answer is busy and is not
// started twice; a companion that cannot be started leaves the settings saved but not in effect.
TEST_F(LiveConfigurationTest, ApplyStartsAGoneCompanionAgainAndTellsIt)
{
    struct Case {
        const char* name;
        QString program;
        bool companionBusy;
        bool delivered;
    };
    const Case cases[] = {
        {"gone", QStringLiteral(ZQ_FAKE_COMPANION), false, true},
        {"cannot start", folders_.path("no-companion/hid"), false, false},
        {"busy", QStringLiteral(ZQ_FAKE_COMPANION), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SingleInstance busy(kCompanionInstanceName);
        if (c.companionBusy) {
            ASSERT_TRUE(busy.tryAcquire());
        }
        ASSERT_EQ(platform::findWindow(kCompanionTitle), 0u);
        live_.StartCompanionOnApply(c.program);
        Seam::Current(live_).Mouse_Speed = 7;

        const LiveConfiguration::ApplyResult result = live_.Apply();
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(result.delivered, c.delivered);
        EXPECT_EQ(platform::findWindow(kCompanionTitle) != 0, c.delivered) << "a companion answers now";
        EXPECT_EQ(ReadConfiguration(files_.settings).profiles[0].Mouse_Speed, 7);
        test::EndDetachedCompanion();
    }
}

// Applies write from the copy of the settings file kept since the load; what another program wrote in between must
// survive them, whether it replaced the file or changed it in place.
TEST_F(LiveConfigurationTest, ApplyKeepsWhatAnotherProgramWroteSinceTheLoad)
{
    platform::ManualClock clock;
    Seam::Current(live_).Mouse_Speed = 3;
    ASSERT_TRUE(live_.Apply().ok());
    test::AdvancePastFileTimes(clock, files_.settings, 60); // the file's time no longer shows the save
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "changed in place" : "replaced");
        QByteArray bytes = test::ReadBytes(files_.settings);
        bytes.replace("[Setting]\n", "[Setting]\nForeign" + QByteArray::number(inPlace) + "=kept\n");
        if (!inPlace) {
            ASSERT_TRUE(QFile::remove(files_.settings));
        }
        ASSERT_TRUE(test::WriteBytes(files_.settings, bytes));
        Seam::Current(live_).Mouse_Speed = inPlace ? 5 : 4;
        ASSERT_TRUE(live_.Apply().ok());
        const QByteArray written = test::ReadBytes(files_.settings);
        EXPECT_TRUE(written.contains("Foreign0=kept"));
        EXPECT_EQ(written.contains("Foreign1=kept"), inPlace);
        ProfileSet stored;
        LoadAll(files_.settings, stored);
        EXPECT_EQ(stored.profiles[0].Mouse_Speed, inPlace ? 5 : 4);
    }
}

// Another program may rewrite the file in place to the same size and put its modification time back: only the change
// time shows it, and an apply from a copy kept since a load must still keep what that program wrote.
TEST_F(LiveConfigurationTest, ApplyKeepsAnInPlaceChangeWhoseModificationTimeWasPutBack)
{
    platform::ManualClock clock;
    QByteArray bytes = test::ReadBytes(files_.settings);
    bytes.replace("[Setting]\n", "[Setting]\nForeign=old\n");
    ASSERT_TRUE(test::WriteBytes(files_.settings, bytes));
    test::AdvancePastFileTimes(clock, files_.settings, 60); // the file's times show any later change
    live_.Load();

    const test::FileTimes loaded = test::TimesOf(files_.settings);
    bytes.replace("Foreign=old", "Foreign=new");
    ASSERT_TRUE(test::WriteBytes(files_.settings, bytes));
    ASSERT_TRUE(test::SetModificationTime(files_.settings, loaded.modifiedNs));
    ASSERT_EQ(test::TimesOf(files_.settings).modifiedNs, loaded.modifiedNs);

    Seam::Current(live_).Mouse_Speed = 8;
    ASSERT_TRUE(live_.Apply().ok());
    EXPECT_TRUE(test::ReadBytes(files_.settings).contains("Foreign=new\n"));
    ProfileSet stored;
    LoadAll(files_.settings, stored);
    EXPECT_EQ(stored.profiles[0].Mouse_Speed, 8);
}

// On a file system that counts file times in whole seconds, a change in place within the second of an apply, to the
// same size, leaves the file's times as the apply left them; the next apply must keep it all the same.
TEST(LiveConfigurationOnWholeSecondsTest, ApplyKeepsAChangeMadeWithinTheSecondOfTheLastApply)
{
    test::TestFolders folders;
    const test::CoarseTimeFileSystem coarse(folders.path("ext2"));
    if (!coarse.mounted())
        GTEST_SKIP() << coarse.whyNot().toStdString();
    const DataFiles files = DataFiles::InFolder(coarse.folder());
    LiveConfiguration live(files, Text);
    ASSERT_TRUE(live.Load());
    QByteArray bytes = test::ReadBytes(files.settings);
    bytes.replace("[Setting]\n", "[Setting]\nForeign=0\n");
    ASSERT_TRUE(test::WriteBytes(files.settings, bytes));

    // The change must fall within the second of the apply, which a busy machine may miss now and then.
    bool sameSecond = false;
    int foreign = 0;
    for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt) {
        test::WaitForNewSecond();
        Seam::Current(live).Mouse_Speed = 6 + attempt % 2; // a change, so the apply writes
        ASSERT_TRUE(live.Apply().ok());
        const test::FileTimes applied = test::TimesOf(files.settings);
        bytes = test::ReadBytes(files.settings);
        ASSERT_TRUE(bytes.contains("Foreign=" + QByteArray::number(foreign) + "\n"));
        bytes.replace("Foreign=" + QByteArray::number(foreign), "Foreign=" + QByteArray::number(foreign + 1));
        ++foreign;
        ASSERT_TRUE(test::WriteBytes(files.settings, bytes));
        sameSecond = test::TimesOf(files.settings) == applied;
    }
    ASSERT_TRUE(sameSecond) << "no attempt changed the file within the second of an apply";

    Seam::Current(live).Scroll_Speed = 7;
    ASSERT_TRUE(live.Apply().ok());
    EXPECT_TRUE(test::ReadBytes(files.settings).contains("Foreign=" + QByteArray::number(foreign) + "\n"));
    ProfileSet stored;
    LoadAll(files.settings, stored);
    EXPECT_EQ(stored.profiles[0].Scroll_Speed, 7);
}

TEST_F(LiveConfigurationTest, FailedSaveIsReportedAndNotPutIntoEffect)
{
    QFile::remove(files_.settings);
    ASSERT_TRUE(QDir().mkpath(files_.settings)); // a folder where the file should be
    RecordingCompanion companion(files_.settings);
    const LiveConfiguration::ApplyResult result = live_.Apply();
    EXPECT_FALSE(result.settingsSaved);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.delivered);
    EXPECT_TRUE(companion.messages.empty());
}

TEST_F(LiveConfigurationTest, HungCompanionCostsOnlyTheTimeout)
{
    QProcess companion;
    companion.start(QStringLiteral(ZQ_FAKE_COMPANION), {QStringLiteral("--hang")});
    ASSERT_TRUE(companion.waitForStarted(5000));
    ASSERT_TRUE(platform::waitForWindow(kCompanionTitle, 5000));
    const int savedTimeout = platform::RemoteWindow::sendTimeout();
    platform::RemoteWindow::setSendTimeout(300);

    QElapsedTimer timer;
    timer.start();
    const LiveConfiguration::ApplyResult result = live_.Apply();
    EXPECT_LT(timer.elapsed(), 5000) << "apply must not wait on a hung companion";
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.delivered);

    platform::RemoteWindow::setSendTimeout(savedTimeout);
    companion.kill();
    companion.waitForFinished(5000);
}

TEST_F(LiveConfigurationTest, ResetRestoresDefaultsInMemoryAndTellsTheCompanion)
{
    const QByteArray before = test::ReadBytes(files_.settings);
    Seam::Profiles(live_).Current = 1;
    ProfileRecord& profile = Seam::Current(live_);
    profile.Profil_Name = QStringLiteral("Mine");
    profile.DPI_Color[0] = 0x123456;
    profile.ButtonAssigned[2].functionCode = 0xB4;
    Seam::Profiles(live_).BGFilesPath = QStringLiteral("/pictures/bg.jpg");
    std::vector<bool> busy;
    live_.setBusyIndicator([&](bool on) { busy.push_back(on); });

    RecordingCompanion companion(files_.settings);
    EXPECT_TRUE(live_.ResetCurrent());
    EXPECT_EQ(companion.messages, std::vector<quint32>{kMsgProfileReset});
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(profile.Profil_Name.isEmpty());
    EXPECT_EQ(profile.DPI_Color, kDefaultDpiColors);
    EXPECT_EQ(profile.ButtonAssigned[2].functionCode, 0xA2);
    EXPECT_TRUE(Seam::Profiles(live_).BGFilesPath.isEmpty());
    EXPECT_EQ(test::ReadBytes(files_.settings), before);
}

TEST(ImportedProfileNameTest, NameFromFileMadeUnique)
{
    struct Case {
        const char* file;
        std::vector<const char*> names; // names of slots 0.., slot 0 importing
        const char* expected;
    };
    const Case cases[] = {
        {"/d/Game.ini", {"Old", "Other"}, "Game"},
        {"/d/Game.ini", {"Old", "Game"}, "Game(1)"},
        {"/d/Game.ini", {"Old", "Game(1)", "Game"}, "Game(2)"},
        {"/d/Game.ini", {"Game", "Other"}, "Game"}, // its own slot does not count
        {"/d/Game.INI", {"Old"}, "Game"},
        {"/d/Game", {"Old"}, "Game"}, // no extension: nothing is cut off
        {"/d/archive.tar.ini", {"Old"}, "archive.tar"},
    };
    for (const Case& c : cases) {
        ProfileSet set;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            set.profiles[i].Profil_Name = QString::fromUtf8(c.names[i]);
        EXPECT_EQ(LiveConfiguration::ImportedProfileName(QString::fromUtf8(c.file), set, 0), c.expected) << c.file;
    }
}

TEST_F(LiveConfigurationTest, ImportReplacesTheCurrentSlotAndDropsOtherUnappliedEdits)
{
    ProfileRecord exported;
    exported.Mouse_Speed = 8;
    exported.Profil_Name = QStringLiteral("ignored");
    const QString file = folders_.path("Game.ini");
    ASSERT_TRUE(SaveProfile(file, exported, 0, true));

    ProfileSet& set = Seam::Profiles(live_);
    set.profiles[4].Profil_Name = QStringLiteral("Game");
    ASSERT_TRUE(live_.Apply().ok());
    set.profiles[5].Scroll_Speed = 10; // not applied
    set.Current = 2;

    ASSERT_EQ(live_.ImportProfile(file), LiveConfiguration::ProfileImportResult::Imported);
    EXPECT_EQ(set.profiles[2].Profil_Name.toQString(), "Game(1)");
    EXPECT_EQ(set.profiles[2].Mouse_Speed, 8);
    EXPECT_EQ(set.sectionNumbers[2], 2);
    EXPECT_EQ(set.profiles[5].Scroll_Speed, 3);
    ProfileSet written;
    LoadAll(files_.settings, written);
    EXPECT_EQ(written.profiles[2].Mouse_Speed, 8);
}

// An import goes into the section the current slot names, whatever the layout of the file, and never into one that
// another slot names.
TEST_F(LiveConfigurationTest, ImportLandsInTheCurrentSlotsOwnSectionOnly)
{
    struct Case {
        const char* what;
        QByteArray keys; // the slot keys in "Setting", Totle 4
        int current;
        std::array<const char*, 4> after; // the profile names of slots 0..3 after the import
    };
    const Case cases[] = {
        {"ordinary", "", 0, {"Game", "S1", "S2", "S3"}},
        {"swapped pair", "0=1\n1=0\n", 0, {"Game", "S0", "S2", "S3"}},
        {"rotated", "0=3\n1=0\n2=1\n3=2\n", 1, {"S3", "Game", "S1", "S2"}},
        {"two slots name one section", "0=1\n1=1\n", 1, {"S1", "Game", "S2", "S3"}},
        {"two slots name one section, the first imports", "0=1\n1=1\n", 0, {"Game", "S1", "S2", "S3"}},
    };
    ProfileRecord exchanged;
    exchanged.Mouse_Speed = 8;
    const QString file = folders_.path("Game.ini");
    ASSERT_TRUE(SaveProfile(file, exchanged, 0, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray content = "[Setting]\nTotle=4\nCurrent=" + QByteArray::number(c.current) + "\n" + c.keys;
        for (int section = 0; section < 6; ++section)
            content += "[Profile" + QByteArray::number(section) + "Setting]\nProfil_Name=S" +
                       QByteArray::number(section) + "\n";
        ASSERT_TRUE(test::WriteBytes(files_.settings, content));
        live_.Load();
        const std::array<std::int32_t, 6> numbers = Seam::Profiles(live_).sectionNumbers;

        ASSERT_EQ(live_.ImportProfile(file), LiveConfiguration::ProfileImportResult::Imported);
        const ProfileSet& set = Seam::Profiles(live_);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(set.profiles[slot].Profil_Name.toQString(), c.after[slot]) << "slot " << slot;
        EXPECT_EQ(set.profiles[c.current].Mouse_Speed, 8);
        EXPECT_EQ(set.sectionNumbers, numbers) << "the slots keep the sections they had after the load";
        EXPECT_EQ(ReadConfiguration(files_.settings), set);
    }
}

TEST_F(LiveConfigurationTest, FailedImportLeavesEveryEditInMemoryAsItWas)
{
    ProfileRecord exchanged;
    exchanged.Mouse_Speed = 8;
    const QString file = folders_.path("Game.ini");
    ASSERT_TRUE(SaveProfile(file, exchanged, 0, true));

    struct Case {
        const char* what;
        std::function<void(const QString& settings)> spoil;
    };
    const Case cases[] = {
        {"a folder in place of the settings file",
         [](const QString& settings) {
             QFile::remove(settings);
             ASSERT_TRUE(QDir().mkpath(settings));
         }},
        {"a read-only settings file",
         [](const QString& settings) {
             QFile::setPermissions(settings, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(files_.settings).removeRecursively();
        QFile::setPermissions(files_.settings, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(files_.settings);
        QFile::remove(files_.macros);
        live_.Load();
        // Unapplied edits in the slot the import goes to and in another one, and a library file that has changed
        // since the load: a reload would show in all of them.
        ProfileSet& set = Seam::Profiles(live_);
        set.Current = 1;
        set.profiles[1].Mouse_Speed = 2;
        set.profiles[4].Profil_Name = QStringLiteral("Edited");
        set.lan_id = 0;
        ASSERT_TRUE(Seam::Macros(live_).WriteMacro(0, true, "Later", 0, 0, Keys({0x15})));
        ASSERT_EQ(Seam::Macros(live_).count(), 0);
        const ProfileSet before = set;
        const int recoils = Seam::Recoils(live_).count();

        c.spoil(files_.settings);
        const QByteArray onDisk = test::ReadBytes(files_.settings);
        EXPECT_EQ(live_.ImportProfile(file), LiveConfiguration::ProfileImportResult::NotSaved);
        EXPECT_EQ(Seam::Profiles(live_), before);
        EXPECT_EQ(Seam::Macros(live_).count(), 0);
        EXPECT_EQ(Seam::Recoils(live_).count(), recoils);
        EXPECT_EQ(test::ReadBytes(files_.settings), onDisk);
    }
    QFile::setPermissions(files_.settings, QFile::ReadOwner | QFile::WriteOwner);
}

// Hears the announcements as words, in order.
struct HeardChanges : LiveListener {
    void OnEverythingChanged() override { heard.push_back("everything"); }
    void OnButtonFunctionsChanged() override { heard.push_back("buttons"); }
    void OnLibraryChanged(Library library) override
    {
        heard.push_back(library == Library::Macros ? "macros" : "recoils");
    }
    void OnSettingChanged(SettingChange field) override
    {
        heard.push_back(field == SettingChange::Background ? "background" : "setting");
    }
    void OnDpiStageReported(int stage) override { heard.push_back("stage " + std::to_string(stage)); }
    void OnDpiStageRepaired() override { heard.push_back("repaired"); }
    std::vector<std::string> heard;
};

TEST_F(LiveConfigurationTest, EachEditAnnouncesWhatItChangedAndARefusedOneNothing)
{
    Seam::Profiles(live_).profiles[1].Profil_Name = QStringLiteral("Second");
    Seam::Profiles(live_).Totle = 3;
    struct Case {
        const char* name;
        std::function<void(LiveConfiguration&)> edit;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"another profile", [](LiveConfiguration& l) { EXPECT_TRUE(l.SelectProfile(1)); }, {"everything"}},
        {"the current profile", [](LiveConfiguration& l) { EXPECT_FALSE(l.SelectProfile(0)); }, {}},
        {"a slot not in use", [](LiveConfiguration& l) { EXPECT_FALSE(l.SelectProfile(5)); }, {}},
        {"a negative slot", [](LiveConfiguration& l) { EXPECT_FALSE(l.SelectProfile(-1)); }, {}},
        {"a function",
         [](LiveConfiguration& l) {
             l.AssignFunction(2, 0xB3);
             EXPECT_EQ(Seam::Current(l).ButtonAssigned[2].functionCode, 0xB3);
         },
         {"buttons"}},
        {"a button past the last", [](LiveConfiguration& l) { l.AssignFunction(kButtonsPerProfile, 0xB3); }, {}},
        {"a stage", [](LiveConfiguration& l) { l.ReportDpiStage(2, 3); }, {"stage 3"}},
        {"a foreign stage", [](LiveConfiguration& l) { l.ReportDpiStage(2, 9); }, {}},
        {"a reload", [](LiveConfiguration& l) { l.Load(); }, {"everything"}},
        {"a reset", [](LiveConfiguration& l) { l.ResetCurrent(); }, {"everything", "background"}},
        {"an apply", [](LiveConfiguration& l) { l.Apply(); }, {"everything"}},
        {"an entry imported", [](LiveConfiguration& l) { l.ImportEntry(false, QString()); }, {"recoils"}},
        {"a file that is no entry",
         [](LiveConfiguration& l) { l.ImportEntry(true, l.files().settings + QStringLiteral(".absent")); },
         {}},
        {"an entry deleted", [](LiveConfiguration& l) { l.DeleteEntry(false, 8); }, {"recoils"}},
        {"a preset kept", [](LiveConfiguration& l) { l.DeleteEntry(false, 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seam::Profiles(live_).Current = 0;
        HeardChanges listener;
        live_.addListener(&listener);
        c.edit(live_);
        live_.removeListener(&listener);
        EXPECT_EQ(listener.heard, c.heard);
    }
}

TEST_F(LiveConfigurationTest, AStageOutOfRangeInTheCurrentProfileIsRepairedAfterTheReport)
{
    HeardChanges listener;
    live_.addListener(&listener);
    Seam::Profiles(live_).Current = 2;
    Seam::Current(live_).DPI_Cur = 7; // as a hand-edited file can leave it
    live_.ReportDpiStage(4, 2);
    EXPECT_EQ(Seam::Profiles(live_).profiles[4].DPI_Cur, 2);
    EXPECT_EQ(Seam::Current(live_).DPI_Cur, 1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"stage 2", "repaired"}));
    live_.removeListener(&listener);
}

TEST_F(LiveConfigurationTest, AMacroOrRecoilChosenForAButtonTakesItsSectionAndTheMacrosRepeatSetting)
{
    ASSERT_TRUE(Seam::Macros(live_).WriteMacro(3, true, "Reload", 2, 1, Keys({0x15})));
    HeardChanges listener;
    live_.addListener(&listener);

    Seam::AssignMacro(live_, 1, 3);
    const ButtonAssignment& macro = Seam::Current(live_).ButtonAssigned[1];
    EXPECT_EQ(macro.functionCode, 0xA6);
    EXPECT_EQ(macro.libraryIndex, 3);
    EXPECT_EQ(macro.repeatType, 1);
    EXPECT_EQ(macro.repeatCount, 2);

    Seam::AssignMacro(live_, 4, 9); // no macro there: no repeat either
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[4].libraryIndex, 9);
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[4].repeatType, 0);

    Seam::AssignRecoil(live_, 2, 5);
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[2].functionCode, 0xA7);
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[2].libraryIndex, 5);

    // What a choice from an empty list gives: the function with no entry, and no repeat left from before.
    Seam::AssignMacro(live_, 1, -1);
    EXPECT_EQ(macro.functionCode, 0xA6);
    EXPECT_EQ(macro.libraryIndex, -1);
    EXPECT_EQ(macro.repeatType, 0);
    EXPECT_EQ(macro.repeatCount, 0);
    Seam::AssignRecoil(live_, 5, -1);
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[5].functionCode, 0xA7);
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[5].libraryIndex, -1);
    EXPECT_EQ(listener.heard, std::vector<std::string>(5, "buttons"));

    const ProfileSet before = Seam::Profiles(live_);
    Seam::AssignMacro(live_, 0, kLibraryCapacity);
    Seam::AssignRecoil(live_, 0, -2);
    Seam::AssignMacro(live_, kButtonsPerProfile, 3);
    EXPECT_EQ(Seam::Profiles(live_), before) << "a section or button no library or profile has";
    EXPECT_EQ(listener.heard.size(), 5u);
    live_.removeListener(&listener);
}

TEST_F(LiveConfigurationTest, ASelectionStartsFromTheButtonsEntryWithoutChangingIt)
{
    ButtonAssignment& entry = Seam::Current(live_).ButtonAssigned[3];
    entry.functionCode = 0xA6;
    entry.libraryIndex = 7;
    entry.repeatType = 1;
    entry.repeatCount = 4;
    const auto start = [&](std::uint8_t code) {
        const LiveConfiguration::SelectionStart s = live_.SelectionStartFor(3, code);
        return std::vector<int>{s.libraryIndex, s.repeatType, s.repeatTimes};
    };
    EXPECT_EQ(start(0xA6), (std::vector<int>{7, 1, 4}));
    EXPECT_EQ(start(0xA7), (std::vector<int>{7, 0, 0})) << "a recoil profile has no repeat";
    for (const std::int32_t index : {-1, 100, 250}) {
        entry.libraryIndex = index;
        EXPECT_EQ(start(0xA6), (std::vector<int>{0, 1, 4})) << index;
        EXPECT_EQ(entry.libraryIndex, index) << "nothing is written";
    }
}

// The macros B, C and D stand at positions 0, 1, 2 with sections 1, 2 and 0 (A was removed and D took its number); the
// recoil presets at positions and sections 0 .. 7.
TEST_F(LiveConfigurationTest, ASelectionDialogStartsWhereTheButtonsOwnEntryStands)
{
    const char* names[] = {"A", "B", "C"};
    for (int section = 0; section < 3; ++section)
        ASSERT_TRUE(Seam::Macros(live_).WriteMacro(section, true, names[section], 0, 0, Keys({0x15})));
    Seam::Macros(live_).LoadAll();
    ASSERT_TRUE(Seam::Macros(live_).RemoveAt(0));
    ASSERT_TRUE(Seam::Macros(live_).WriteMacro(Seam::Macros(live_).NextFreeSection(), true, "D", 0, 0, Keys({0x15})));
    Seam::Macros(live_).LoadAll();
    ASSERT_EQ(Seam::Macros(live_).names(), (QStringList{"B", "C", "D"}));

    struct Case {
        const char* what;
        std::uint8_t held;
        std::int32_t index;
        std::uint8_t chosen;
        int position;
    };
    const Case cases[] = {
        {"the third macro after the first was removed", 0xA6, 2, 0xA6, 1},
        {"a macro at a section the list gave again", 0xA6, 0, 0xA6, 2},
        {"a macro button without an entry reads section 0", 0xA6, -1, 0xA6, 2},
        {"a removed macro", 0xA6, 7, 0xA6, 0},
        {"a recoil profile", 0xA7, 6, 0xA7, 6},
        {"a recoil button choosing a macro", 0xA7, 2, 0xA6, 0},
        {"a macro button choosing a recoil profile", 0xA6, 2, 0xA7, 0},
        {"a plain function", 0xA2, 2, 0xA6, 0},
    };
    ButtonAssignment& entry = Seam::Current(live_).ButtonAssigned[3];
    for (const Case& c : cases) {
        entry.functionCode = c.held;
        entry.libraryIndex = c.index;
        EXPECT_EQ(live_.SelectionPositionFor(3, c.chosen), c.position) << c.what;
        EXPECT_EQ(entry.libraryIndex, c.index) << c.what << ": nothing is written";
    }
    EXPECT_EQ(live_.SelectionPositionFor(kButtonsPerProfile, 0xA6), 0) << "a button no profile has";
}

TEST_F(LiveConfigurationTest, ExportWritesTheUnappliedProfile)
{
    Seam::Current(live_).light_type = 4;
    const QString file = folders_.path("out.ini");
    ASSERT_TRUE(live_.ExportProfile(file));
    ProfileRecord read;
    LoadProfile(file, read, 0, true);
    EXPECT_EQ(read.light_type, 4);
    EXPECT_EQ(IniFile(file).GetString("Setting", "Totle", "none"), "none");
}

// A file that holds no profile is refused whole: the current profile keeps its fields, its name and its unapplied
// edits, and the settings file is not written.
TEST_F(LiveConfigurationTest, AFileThatHoldsNoProfileIsRefusedAndChangesNothing)
{
    QByteArray random;
    for (int i = 0; i < 4096; ++i)
        random += static_cast<char>((i * 131 + (i >> 3) * 17) & 0xFF);
    const QString folder = folders_.path("folder.ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* what;
        QString path;
        QByteArray content; // written unless empty
    };
    const Case cases[] = {
        {"random bytes", folders_.path("garbage.ini"), random},
        {"text without the profile section", folders_.path("notes.ini"), "[MacroProfile]\nName=Keep\n"},
        {"a macro exchange file", folders_.path("garbage.mac"), "[MacroProfile]\nName=X\nReaptType=1\n"},
        {"larger than any exchange file", folders_.path("big.ini"),
         "[ProfileSetting]\nMouse_Speed=8\n;" + QByteArray(kMaxExchangeFileSize, 'x') + "\n"},
        {"a folder", folder, {}},
        {"missing", folders_.path("absent.ini"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(test::WriteBytes(c.path, c.content));
        }
        live_.Load();
        Seam::Current(live_).Mouse_Speed = 2; // not applied
        const ProfileSet before = Seam::Profiles(live_);
        const QByteArray onDisk = test::ReadBytes(files_.settings);

        EXPECT_EQ(live_.ImportProfile(c.path), LiveConfiguration::ProfileImportResult::Unreadable);
        EXPECT_EQ(Seam::Profiles(live_), before);
        EXPECT_EQ(test::ReadBytes(files_.settings), onDisk);
    }
}

// An entry a button plays is never deleted, whichever profile in use the button belongs to and whatever the entry is
// called: the button would play nothing, then whatever entry took the section next.
TEST_F(LiveConfigurationTest, AnEntryAButtonPlaysIsNotDeleted)
{
    using Result = LiveConfiguration::DeleteResult;
    struct Case {
        const char* what;
        bool macros;
        int slot;     // of the button that plays an entry, -1 for none
        int played;   // section the button plays
        int position; // deleted
        Result result;
    };
    // Macros "Other", "Keep" and a nameless one at sections and positions 0, 1, 2; recoil profile 8 after the presets.
    const Case cases[] = {
        {"a macro another profile plays", true, 1, 1, 1, Result::InUse},
        {"a recoil profile another profile plays", false, 3, 8, 8, Result::InUse},
        {"a macro without a name the profile shown plays", true, 0, 2, 2, Result::InUse},
        {"a macro of the same name as the one the profile shown plays", true, 0, 0, 3, Result::InUse},
        {"a macro only a profile out of use plays", true, 5, 1, 1, Result::Deleted},
        {"a macro no button plays", true, 1, 0, 1, Result::Deleted},
        {"a recoil preset", false, -1, 0, 3, Result::Kept},
        {"no row", true, -1, 0, -1, Result::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(files_.macros);
        QFile::remove(files_.bullets);
        const char* names[] = {"Other", "Keep", "", "Other"};
        for (int section = 0; section < 4; ++section)
            ASSERT_TRUE(Seam::Macros(live_).WriteMacro(section, true, names[section], 0, 0, Keys({0x15})));
        live_.Load();
        ASSERT_EQ(Seam::Recoils(live_).ImportOne(QString()), EventLibrary::ImportResult::Appended);
        Seam::Profiles(live_).Totle = 5;
        if (c.slot >= 0) {
            ButtonAssignment& button = Seam::Profiles(live_).profiles[c.slot].ButtonAssigned[4];
            button.functionCode = c.macros ? FunctionCode::Macro : FunctionCode::Recoil;
            button.libraryIndex = c.played;
        }
        const EventLibrary& library =
            c.macros ? static_cast<const EventLibrary&>(Seam::Macros(live_)) : Seam::Recoils(live_);
        const int count = library.count();
        const QByteArray onDisk = test::ReadBytes(library.path());

        EXPECT_EQ(live_.DeleteEntry(c.macros, c.position), c.result);
        if (c.result == Result::Deleted) {
            EXPECT_EQ(library.count(), count - 1);
            continue;
        }
        EXPECT_EQ(library.count(), count);
        EXPECT_EQ(test::ReadBytes(library.path()), onDisk);
    }
}

// The lists mark every entry a button of the profile shown plays, an entry without a name too.
TEST_F(LiveConfigurationTest, TheButtonsOfTheProfileShownMarkTheirEntries)
{
    const char* names[] = {"A", "", "B"};
    for (int section = 0; section < 3; ++section)
        ASSERT_TRUE(Seam::Macros(live_).WriteMacro(section, true, names[section], 0, 0, Keys({0x15})));
    live_.ReloadMacros();
    Seam::AssignMacro(live_, 1, 1);
    Seam::AssignMacro(live_, 5, 2);
    Seam::Profiles(live_).profiles[1].ButtonAssigned[3] =
        Seam::Current(live_).ButtonAssigned[1]; // another profile: no mark
    EXPECT_EQ(live_.AssignedButtons(true), (std::vector<int>{0, 2, 6}));
    EXPECT_EQ(live_.AssignedButtons(false), std::vector<int>(8, 0));
}

// A delete whose save fails leaves the library as its file still is, so an apply once the file can be written keeps
// the entry, and the next new entry does not take its section.
TEST_F(LiveConfigurationTest, AFailedDeleteKeepsTheEntryInMemoryAndFile)
{
    for (int section = 0; section < 2; ++section)
        ASSERT_TRUE(Seam::Macros(live_).WriteMacro(section, true, section ? "B" : "A", 0, 0, Keys({0x15})));
    live_.ReloadMacros();
    HeardChanges listener;
    live_.addListener(&listener);
    QFile::setPermissions(files_.macros, QFile::ReadOwner | QFile::ReadUser);

    EXPECT_EQ(live_.DeleteEntry(true, 0), LiveConfiguration::DeleteResult::NotSaved);
    EXPECT_EQ(Seam::Macros(live_).names(), (QStringList{"A", "B"}));
    EXPECT_EQ(Seam::Macros(live_).NextFreeSection(), 2);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"macros"});
    live_.removeListener(&listener);

    QFile::setPermissions(files_.macros, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(live_.Apply().ok());
    MacroLibrary reloaded(files_.macros, Text);
    reloaded.LoadAll();
    EXPECT_EQ(reloaded.names(), (QStringList{"A", "B"}));
}

// A macro button left without a macro plays nothing, at once and after the apply, and an apply brings the repeat
// setting the editor gave the macro since it was chosen.
TEST_F(LiveConfigurationTest, ApplyGivesMacroButtonsTheirEntrysEventsAndRepeatOrNothing)
{
    ASSERT_TRUE(Seam::Macros(live_).WriteMacro(0, true, "Burst", 15, 1, Keys({0x15, 0x08})));
    live_.ReloadMacros();
    Seam::AssignMacro(live_, 2, 0);
    Seam::AssignMacro(live_, 3, 0);
    ASSERT_TRUE(live_.Apply().ok());
    ASSERT_EQ(Seam::Current(live_).ButtonAssigned[3].eventCount, 4);
    ASSERT_EQ(Seam::Current(live_).ButtonAssigned[2].repeatCount, 15);

    Seam::AssignMacro(live_, 3, -1);
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[3].eventCount, 0);
    EXPECT_EQ(Seam::Current(live_).ButtonAssigned[3].events, MacroEventBlock{});
    // The editor's save, and the reload the window does after it.
    ASSERT_TRUE(Seam::Macros(live_).WriteMacro(0, false, "Burst", 0, 0, Keys({0x15})));
    live_.ReloadMacros();
    ASSERT_TRUE(live_.Apply().ok());

    const ProfileSet written = ReadConfiguration(files_.settings);
    const ButtonAssignment& once = written.profiles[0].ButtonAssigned[2];
    EXPECT_EQ(once.eventCount, 2);
    EXPECT_EQ(once.repeatType, 0);
    EXPECT_EQ(once.repeatCount, 0);
    const ButtonAssignment& none = written.profiles[0].ButtonAssigned[3];
    EXPECT_EQ(none.libraryIndex, -1);
    EXPECT_EQ(none.eventCount, 0);
    EXPECT_EQ(none.events, MacroEventBlock{});
}

} // namespace
} // namespace zq

namespace zq {
namespace {

// The library files are kept in memory: an assignment of a macro to a button and an apply, with what the views ask
// afterwards, read the macro library at most once and write it at most once. The first apply after the load writes
// the file only where it does not hold the library's own layout (here it does: a comparison, no write); later ones
// neither encode nor compare it. The clicks come apart by more than a tick of the file times, as a user's do.
TEST_F(LiveConfigurationTest, AssignAndApplyReadTheMacroLibraryOnceAndWriteItOnceAtMost)
{
    platform::ManualClock clock;
    const auto settle = [&] {
        test::AdvancePastFileTimes(clock, files_.settings, 60);
        test::AdvancePastFileTimes(clock, files_.macros, 60);
    };
    for (int entry = 0; entry < 3; ++entry)
        ASSERT_EQ(live_.ImportEntry(true, QString()), EventLibrary::ImportResult::Appended);
    ASSERT_TRUE(live_.macros().WriteMacro(1, false, "Grenade", 3, 1, Keys({0x0A})));
    ASSERT_TRUE(live_.Apply().ok()); // the library's own layout again after the editor's write
    settle(); // the tool starts again a while after its last save
    LiveConfiguration fresh(files_, Text);
    fresh.Load();
    RecordingCompanion companion(files_.settings);
    const struct {
        int section;
        MacroEventBlock events;
    } rounds[] = {{1, Keys({0x0A})}, {0, MacroEventBlock()}, {1, Keys({0x0A})}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.section);
        settle();
        test::FileAccessCounter file(files_.macros);
        fresh.AssignMacroAt(2, round.section); // positions are the sections here
        ASSERT_TRUE(fresh.Apply().ok());
        fresh.AssignedButtons(true);
        fresh.macros().NameOf(round.section);
        EXPECT_LE(file.reads(), 1);
        EXPECT_LE(file.writes(), 1);
        const ButtonAssignment& button = fresh.current().ButtonAssigned[2];
        EXPECT_EQ(button.events, round.events);
        EXPECT_EQ(button.repeatCount, round.section == 1 ? 3 : 0);
    }
}

// A library file another program changed (an editor, zq4105-ctl, a text editor) is read again at the next apply: the
// buttons get what it now holds, and the apply writes that rather than the memory from before.
TEST_F(LiveConfigurationTest, ApplySeesALibraryFileAnotherProgramChanged)
{
    platform::ManualClock clock;
    ASSERT_EQ(live_.ImportEntry(true, QString()), EventLibrary::ImportResult::Appended);
    live_.AssignMacroAt(1, 0);
    ASSERT_TRUE(live_.Apply().ok());
    test::AdvancePastFileTimes(clock, files_.macros, 60);
    MacroLibrary other(files_.macros, Text);
    ASSERT_TRUE(other.WriteMacro(0, false, "Burst", 2, 1, Keys({0x15, 0x08})));

    ASSERT_TRUE(live_.Apply().ok());
    EXPECT_EQ(live_.macros().nameAt(0), "Burst");
    EXPECT_EQ(live_.current().ButtonAssigned[1].events, Keys({0x15, 0x08}));
    EXPECT_EQ(live_.current().ButtonAssigned[1].repeatCount, 2);
    MacroLibrary stored(files_.macros, Text);
    EXPECT_EQ(stored.ReadMacro(0).name, "Burst");
    EXPECT_EQ(stored.ReadMacro(0).events, Keys({0x15, 0x08}));
}

} // namespace
} // namespace zq
