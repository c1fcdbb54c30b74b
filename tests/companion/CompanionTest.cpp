/*
 * Drives a Companion through platform::sendMessage on its handle, and reads back the state report
 * a VirtualDevice writes and the lines the CommandLog records. The fixture builds the companion
 * over the current user's settings file and the state folder. Each test saves a ProfileSet there,
 * sends a message and then flushes posted events, because the answer comes first and the report
 * and log line are handled after it. The tests cover decoding a profile into the report, refusing
 * unusable settings files, unknown messages, resets, state files that cannot be written whole, and
 * the display-switch and apply signals.
 */
#include "companion/Companion.h"
#include "companion/VirtualDevice.h"
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "macro/EventCode.h"
#include "platform/Messages.h"
#include "platform/UserFolders.h"
#include "recoil/BulletStep.h"
#include "tests/support/FailingFileWriter.h"
#include "tests/support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::companion {
namespace {

// A set whose slots can be told apart by name; Active and Current differ so a mix-up shows.
std::unique_ptr<ProfileSet> NamedSet(int active, int current)
{
    auto set = std::make_unique<ProfileSet>();
    for (int i = 0; i < kProfileSlots; ++i)
        set->profiles[i].Profil_Name = QStringLiteral("Profile name %1").arg(i);
    set->Active = active;
    set->Current = current;
    return set;
}

class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::ensureConfigFolder());
        settings_ = DataFiles::ForCurrentUser().settings;
        const QString state = platform::stateFolder();
        // The raw pointer is kept before the unique_ptr hands the device to the companion, so
        // tests can still ask it for statePath.
        device_ = new VirtualDevice(state);
        companion_ = std::make_unique<Companion>(std::unique_ptr<DeviceBackend>(device_), settings_,
                                                 CommandLog(state + "device.log"));
    }

    // Fails the test when SaveAll reports that the settings file was not written.
    void save(const ProfileSet& set) { ASSERT_TRUE(SaveAll(settings_, set)); }
    // The answer, with the report and the log line that follow it written.
    platform::LResult send(quint32 msg)
    {
        // The answer returns before the companion writes its report and log line, which come from
        // posted events. Flushing them here lets callers read both right after send.
        const platform::LResult result = platform::sendMessage(companion_->handle(), msg, 0, 0);
        QCoreApplication::sendPostedEvents();
        return result;
    }
    QString state() const { return QString::fromUtf8(test::ReadBytes(device_->statePath())); }
    QString lastLogLine() const
    {
        // Returns the last non-empty line of the log, or an empty string when the log has no lines
        // yet.
        const QStringList lines =
            QString::fromUtf8(test::ReadBytes(companion_->log().path())).split(u'\n', Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last();
    }

    test::TestFolders folders_;
    QString settings_;
    VirtualDevice* device_ = nullptr; // owned by the companion
    std::unique_ptr<Companion> companion_;
};

TEST_F(CompanionTest, SettingsWrittenPutsTheActiveProfileIntoEffectWithEveryButtonDecoded)
{
    // Active is 2 and Current is 1, so the expected active-slot 2 shows that an apply uses Active.
    auto set = NamedSet(2, 1);
    ProfileRecord& p = set->profiles[2];
    p.Profil_Name = QStringLiteral("Sniper");
    // Against the expected text, value codes 1, 0, 3 and 4 print as 800, off, 3200 and 6400.
    // DPI_Cur 2 picks the third stage, shown as 2 (3200).
    p.DPI_Value = {1, 0, 3, 4};
    p.DPI_Color = {MakeColorRef(255, 0, 0), MakeColorRef(0, 255, 0), MakeColorRef(0, 0, 255),
                   MakeColorRef(0x12, 0x34, 0x56)};
    p.DPI_Cur = 2;
    // POLLRATE_VALUE 3 prints as 1000 Hz, and light_type 3 prints as effect 3 rainbow-wave.
    p.POLLRATE_VALUE = 3;
    p.light_type = 3;
    p.light_bright = 4;
    p.light_speed = 2;
    p.Cycle_enable = 1;
    // All seven lighting colours get one value. The cycle colours are not set here, yet the
    // expected text lists seven different ones.
    p.light_Color.fill(MakeColorRef(0xAB, 0xCD, 0xEF));
    p.Mouse_Speed = 7;
    p.mouse_enhance = 1;
    p.Scroll_Speed = 2;
    p.scroll_page = 1;
    p.DBClick_Speed = 9;

    // Buttons are counted from zero here and from one in the report, so ButtonAssigned[2] is
    // button-3 and ButtonAssigned[3] is button-4. The buttons left alone keep the codes shown for
    // buttons 1, 2 and 5 to 7.
    ButtonAssignment& macro = p.ButtonAssigned[2];
    macro.functionCode = FunctionCode::Macro;
    macro.libraryIndex = 4;
    macro.repeatType = 1;
    macro.repeatCount = 3;
    // A third field of 1 is a press and 0 is a release, and DelayEvent entries print as delays in
    // ms. The first key code is listed by name while 0x1D shows only as key 0x1D, so both ways of
    // listing a key are checked.
    const MacroEvent macroEvents[] = {{0x14, 0, 1},
                                      EventCode::DelayEvent(50),
                                      {0x14, 0, 0},
                                      {EventCode::LeftButton, 0, 1},
                                      EventCode::DelayEvent(1200),
                                      {EventCode::LeftButton, 0, 0},
                                      {0x1D, 0, 1}};
    std::copy(std::begin(macroEvents), std::end(macroEvents), macro.events.events.begin());
    // eventCount is set from EventCount(), seven here, which the report repeats as 7 events.
    macro.eventCount = static_cast<std::uint8_t>(macro.EventCount());

    ButtonAssignment& recoil = p.ButtonAssigned[3];
    recoil.functionCode = FunctionCode::Recoil;
    recoil.libraryIndex = 0;
    // Each step is delay, horizontal, vertical: {40, 0, -27} becomes delay 40 ms, horizontal 0,
    // vertical -27.
    const BulletStep bullets[] = {{40, 0, -27}, {25, 3, -10}};
    recoil.events = BulletStep::Encode(bullets, 0);
    recoil.eventCount = static_cast<std::uint8_t>(recoil.EventCount());
    save(*set);

    // A refused file is also answered with 1, so only the report and the log tell success apart.
    EXPECT_EQ(send(kMsgSettingsWritten), 1);

    const QString expected = "active-slot: 2\n"
                             "name: Sniper\n"
                             "dpi-stage-0: 800 #FF0000\n"
                             "dpi-stage-1: off #00FF00\n"
                             "dpi-stage-2: 3200 #0000FF\n"
                             "dpi-stage-3: 6400 #123456\n"
                             "dpi-current: 2 (3200)\n"
                             "polling-rate: 1000 Hz\n"
                             "lighting: on\n"
                             "lighting-effect: 3 rainbow-wave\n"
                             "lighting-brightness: 4\n"
                             "lighting-speed: 2\n"
                             "lighting-cycle: on\n"
                             "lighting-colours: #ABCDEF #ABCDEF #ABCDEF #ABCDEF #ABCDEF #ABCDEF #ABCDEF\n"
                             "lighting-cycle-colours: #FF0000 #00FF00 #0000FF #FFFF00 #00FFFF #FF00FF #FFFFFF\n"
                             "pointer-speed: 7\n"
                             "pointer-enhance: on\n"
                             "scroll-speed: 2\n"
                             "scroll-by-page: on\n"
                             "double-click-speed: 9\n"
                             "button-1: 0xA0 primary-click\n"
                             "button-2: 0xA1 secondary-click\n"
                             "button-3: 0xA6 macro, library 4, repeat type 1 count 3, 7 events\n"
                             "  A press\n"
                             "  delay 50 ms\n"
                             "  A release\n"
                             "  Left Button press\n"
                             "  delay 1200 ms\n"
                             "  Left Button release\n"
                             "  key 0x1D press\n"
                             "button-4: 0xA7 recoil, library 0, 2 bullets\n"
                             "  bullet 1: delay 40 ms, horizontal 0, vertical -27\n"
                             "  bullet 2: delay 25 ms, horizontal 3, vertical -10\n"
                             "button-5: 0xA4 back\n"
                             "button-6: 0xA3 forward\n"
                             "button-7: 0x00 none\n"
                             "last-reset: none\n";
    const QString text = state();
    EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    // The command line comes right before active-slot, as the reset test shows, so it lies outside
    // the expected block.
    EXPECT_TRUE(text.contains("\ncommand: apply\n"));
    // The log line names the command, the slot taken from Active, and the path of the state file.
    EXPECT_TRUE(lastLogLine().endsWith(" apply slot 2: ok: state written to " + device_->statePath()))
        << lastLogLine().toStdString();
}

TEST_F(CompanionTest, RepairsOutOfRangeValuesInMemoryAndNeverWritesTheSettingsFile)
{
    // A file the tool would complete and rewrite on load: only a few keys, some out of range.
    const QByteArray sparse = "[Setting]\r\nActive=1\r\nShow_OSD=7\r\n[Profile1Setting]\r\nDPI_Value0=9\r\n"
                              "POLLRATE_VALUE=-3\r\nProfil_Name=Sparse\r\n";
    // The file has only a few keys, and its lines end in CR LF. In the report Show_OSD=7 counts as
    // wanted, DPI_Value0=9 shows as 800 and POLLRATE_VALUE=-3 as 500 Hz.
    ASSERT_TRUE(test::WriteBytes(settings_, sparse));

    EXPECT_EQ(send(kMsgSettingsWritten), 1);
    EXPECT_EQ(send(kMsgProfileReset), 1);

    // Both messages leave the file byte for byte as written, even though the report holds
    // filled-in and repaired values.
    EXPECT_EQ(test::ReadBytes(settings_), sparse);
    const QString text = state();
    EXPECT_TRUE(text.contains("active-slot: 1\nname: Sparse\ndpi-stage-0: 800 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("polling-rate: 500 Hz\n"));
    EXPECT_TRUE(companion_->osdWanted());
}

// Any one of the global numbers makes a settings file the companion takes; the others get their defaults.
TEST_F(CompanionTest, AnyOneGlobalNumberMakesASettingsFile)
{
    // Each pass writes a file whose [Setting] section holds only that one key, set to 0.
    for (const char* key : {"Totle", "Current", "Active", "Show_TrayIcon", "Show_OSD", "lan_id"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(test::WriteBytes(settings_, QByteArray("[Setting]\n") + key + "=0\n"));
        EXPECT_EQ(send(kMsgSettingsWritten), 1);
        EXPECT_TRUE(lastLogLine().contains(": ok: ")) << lastLogLine().toStdString();
    }
}

// Describes one unusable settings file: name labels the test, make creates it at the settings
// path, and needsNonRoot marks a case that depends on file permissions.
struct GarbageCase {
    const char* name;
    std::function<void(const QString& path)> make;
    bool needsNonRoot = false;
};

void PrintTo(const GarbageCase& c, std::ostream* os)
{
    *os << c.name;
}

class GarbageSettingsTest : public CompanionTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageSettingsTest, KeepsThePreviousStateAndSwitchesAndLogsTheRefusal)
{
    if (GetParam().needsNonRoot && geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    auto good = NamedSet(1, 1);
    // The tray icon is off in the accepted file, and trayIconWanted stays false after the
    // refusals, so a refused file does not change the switches.
    good->Show_TrayIcon = 0;
    save(*good);
    ASSERT_EQ(send(kMsgSettingsWritten), 1);
    const QByteArray before = test::ReadBytes(device_->statePath());
    ASSERT_TRUE(before.contains("name: Profile name 1\n"));

    // Each case starts from no file at the path, and Missing leaves it that way.
    QFile::remove(settings_);
    GetParam().make(settings_);
    // Records what the case left, so the end of the test can check that the companion neither
    // removed, created nor rewrote it. Only a regular file is read.
    const bool existed = QFileInfo::exists(settings_);
    const bool isFile = QFileInfo(settings_).isFile();
    const QByteArray garbage = isFile ? test::ReadBytes(settings_) : QByteArray();

    // A reset is refused the same way as an apply, and the state file stays byte for byte the
    // record of the good apply.
    for (const quint32 msg : {kMsgSettingsWritten, kMsgProfileReset}) {
        SCOPED_TRACE(msg);
        EXPECT_EQ(send(msg), 1); // delivered, even though refused
        EXPECT_EQ(test::ReadBytes(device_->statePath()), before);
        EXPECT_TRUE(lastLogLine().contains(": refused: settings file ")) << lastLogLine().toStdString();
    }
    EXPECT_FALSE(companion_->trayIconWanted());
    EXPECT_EQ(QFileInfo::exists(settings_), existed);
    EXPECT_EQ(isFile ? test::ReadBytes(settings_) : QByteArray(), garbage);
    // Gives owner read and write back to a file the case left, undoing the empty permissions of
    // the Unreadable case.
    if (isFile)
        QFile::setPermissions(settings_, QFile::ReadOwner | QFile::WriteOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GarbageSettingsTest,
    ::testing::Values(
        GarbageCase{"Missing", [](const QString&) {}},
        GarbageCase{"Folder", [](const QString& path) { QDir().mkpath(path + "/Setting"); }},
        // Opening a pipe would wait for a writer forever.
        GarbageCase{"Pipe", [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path), 0600), 0); }},
        GarbageCase{"Empty", [](const QString& path) { test::WriteBytes(path, {}); }},
        GarbageCase{"NoSettingSection",
                    [](const QString& path) {
                        // Profile data without any [Setting] section.
                        test::WriteBytes(path, "[Profile0Setting]\nProfil_Name=Orphan\nDPI_Value0=4\n");
                    }},
        GarbageCase{"SettingSectionWithoutSettings",
                    [](const QString& path) { test::WriteBytes(path, "[Setting]\nBGFilesPath=/tmp/x.png\n"); }},
        GarbageCase{"SettingSectionWithSectionNumbersOnly",
                    [](const QString& path) {
                        // Keys 0 and 1 are not global numbers either, so this file has none of
                        // them.
                        test::WriteBytes(path, "[Setting]\n0=1\n1=0\n[Profile1Setting]\nProfil_Name=Swapped\n");
                    }},
        GarbageCase{"RandomBytes",
                    [](const QString& path) {
                        // The fixed seed gives the same bytes on every run.
                        QRandomGenerator random(4105);
                        QByteArray bytes(8192, Qt::Uninitialized);
                        for (char& byte : bytes)
                            byte = static_cast<char>(random.bounded(256));
                        test::WriteBytes(path, bytes);
                    }},
        GarbageCase{"Unreadable",
                    [](const QString& path) {
                        test::WriteBytes(path, "[Setting]\nActive=0\n");
                        // Clears every permission, which root can still read past, hence
                        // needsNonRoot.
                        QFile::setPermissions(path, QFileDevice::Permissions());
                    },
                    true}),
    [](const ::testing::TestParamInfo<GarbageCase>& info) { return std::string(info.param.name); });

TEST_F(CompanionTest, UnknownMessagesAreAnsweredWithZeroAndChangeNothing)
{
    save(*NamedSet(0, 0));
    for (const quint32 msg : {0u, platform::kMsgClose, kMsgPing, 1280u, 1282u, kMsgReload, 0xFFFFFFFFu}) {
        SCOPED_TRACE(msg);
        // Every message here is answered with 0 and logged as unknown, even with nonzero
        // arguments. That includes kMsgClose, kMsgPing and kMsgReload.
        EXPECT_EQ(platform::sendMessage(companion_->handle(), msg, 1, -1), 0);
        EXPECT_TRUE(lastLogLine().endsWith(QStringLiteral(" message %1: ignored: unknown message").arg(msg)));
    }
    // No message here put a profile into effect, so no state report exists.
    EXPECT_FALSE(QFileInfo::exists(device_->statePath()));
}

TEST_F(CompanionTest, ProfileResetRereadsTheFileAndRecordsTheResetProfile)
{
    // With Active 1 and Current 3, the report stays on the active slot while the reset names slot
    // 3, the current one.
    auto set = NamedSet(1, 3);
    save(*set);
    EXPECT_EQ(send(kMsgProfileReset), 1);
    QString text = state();
    EXPECT_TRUE(text.contains("\ncommand: reset\nactive-slot: 1\nname: Profile name 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nlast-reset: slot 3 \"Profile name 3\" at ")) << text.toStdString();
    EXPECT_TRUE(lastLogLine().contains(" reset slot 3: ok: ")) << lastLogLine().toStdString();

    // The device remembers the reset across later applies, which read the file afresh.
    set->Active = set->Current = 4;
    save(*set);
    EXPECT_EQ(send(kMsgSettingsWritten), 1);
    text = state();
    EXPECT_TRUE(text.contains("\nactive-slot: 4\nname: Profile name 4\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nlast-reset: slot 3 \"Profile name 3\" at ")) << text.toStdString();
}

// A state file that cannot be written whole, as on a full disk, leaves the record of the last command byte for
// byte, and the log says which file could not be written.
TEST_F(CompanionTest, AStateFileThatCannotBeWrittenWholeKeepsTheOldRecord)
{
    save(*NamedSet(2, 2));
    ASSERT_EQ(send(kMsgSettingsWritten), 1);
    const QByteArray before = test::ReadBytes(device_->statePath());
    ASSERT_FALSE(before.isEmpty());
    // Listed now to show later that a failed write leaves no extra or missing file in the state
    // folder.
    const QStringList filesBefore = QDir(platform::stateFolder()).entryList(QDir::Files);

    struct Case {
        const char* what;
        quint32 msg;
        qint64 room;
        const char* logged;
    };
    // The room is 0 bytes or half the old record's size, for both apply and reset. The log names
    // the command, slot 2 and the state file.
    const Case cases[] = {
        {"apply, no room at all", kMsgSettingsWritten, 0, " apply slot 2: failed: cannot write "},
        {"apply, cut off half way", kMsgSettingsWritten, before.size() / 2, " apply slot 2: failed: cannot write "},
        {"reset, cut off half way", kMsgProfileReset, before.size() / 2, " reset slot 2: failed: cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A record of other content, so the save cannot be skipped as already done (the time stamp may not differ).
        auto renamed = NamedSet(2, 2);
        renamed->profiles[2].Profil_Name = QString::fromLatin1(c.what);
        save(*renamed);
        const test::FailingFileWriter disk(c.room);
        EXPECT_EQ(send(c.msg), 1);
        EXPECT_GT(disk.refusals(), 0) << "the state file is written through the atomic save";
        EXPECT_EQ(test::ReadBytes(device_->statePath()), before);
        EXPECT_EQ(QDir(platform::stateFolder()).entryList(QDir::Files), filesBefore);
        EXPECT_TRUE(lastLogLine().endsWith(c.logged + device_->statePath())) << lastLogLine().toStdString();
    }
}

TEST_F(CompanionTest, DisplaySwitchesAreReadAtStartAndOnEveryMessage)
{
    QList<std::pair<bool, bool>> reads;
    // Collects each displaySwitchesRead emission as a tray and OSD pair.
    QObject::connect(companion_.get(), &Companion::displaySwitchesRead, [&reads](bool tray, bool osd) {
        reads.append({tray, osd});
    });
    QList<std::tuple<int, QString, int>> applied;
    QObject::connect(companion_.get(), &Companion::profileApplied, [&applied](int slot, const QString& name, int dpi) {
        applied.append({slot, name, dpi});
    });

    auto set = NamedSet(5, 0);
    set->Show_TrayIcon = 0;
    set->Show_OSD = 1;
    set->profiles[5].DPI_Cur = 3;
    // Stage 3 holds value code 2, which profileApplied reports as 1600.
    set->profiles[5].DPI_Value[3] = 2;
    save(*set);
    // start reads the switches, which gives the first of the three pairs checked below.
    companion_->start();
    EXPECT_FALSE(companion_->trayIconWanted());
    EXPECT_TRUE(companion_->osdWanted());
    EXPECT_TRUE(applied.isEmpty()); // starting puts nothing into effect

    set->Show_TrayIcon = 1;
    set->Show_OSD = 0;
    save(*set);
    send(kMsgSettingsWritten);
    set->Show_OSD = 1;
    save(*set);
    send(kMsgProfileReset);

    // One pair comes from start, one from the apply and one from the reset, each holding the
    // file's values at that moment.
    const QList<std::pair<bool, bool>> expectedReads{{false, true}, {true, false}, {true, true}};
    EXPECT_EQ(reads, expectedReads);
    ASSERT_EQ(applied.size(), 1); // a reset is not an apply
    EXPECT_EQ(applied[0], std::make_tuple(5, QStringLiteral("Profile name 5"), 1600));
}

} // namespace
} // namespace zq::companion

namespace zq::companion {
namespace {

// The tool waits for the answer alone: the companion answers once the profile is in effect, and the state report and
// the log line follow right after, before the next message is handled.
TEST_F(CompanionTest, AnswersOnceInEffectAndReportsRightAfter)
{
    // Both commands behave alike: the answer comes back while the report and the log are still
    // unchanged.
    for (const quint32 msg : {kMsgSettingsWritten, kMsgProfileReset}) {
        SCOPED_TRACE(msg);
        auto set = NamedSet(3, 3);
        set->profiles[3].Profil_Name = QStringLiteral("Message %1").arg(msg);
        save(*set);
        // Earlier passes of this loop may have written a report, so the comparison is with
        // whatever is there now.
        const QByteArray before = test::ReadBytes(device_->statePath());
        const QString logBefore = lastLogLine();
        ASSERT_EQ(platform::sendMessage(companion_->handle(), msg, 0, 0), 1);
        EXPECT_EQ(test::ReadBytes(device_->statePath()), before);
        EXPECT_EQ(lastLogLine(), logBefore);

        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(state().contains(QStringLiteral("\nactive-slot: 3\nname: Message %1\n").arg(msg)))
            << state().toStdString();
        // The suffix fits both the apply line and the reset line, which differ only in their
        // command word.
        EXPECT_TRUE(lastLogLine().endsWith(" slot 3: ok: state written to " + device_->statePath()))
            << lastLogLine().toStdString();
    }
}

} // namespace
} // namespace zq::companion
