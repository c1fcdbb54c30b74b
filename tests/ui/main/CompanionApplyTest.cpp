/*
 * Starts the companion process and checks that applying a profile from the tool reaches it. A
 * macro of three events is written to the library, and slot 2 is made current and named. Four
 * buttons are given library entries. After Apply, the device-state report must show the active
 * slot, the name, the buttons and the expanded macro and recoil contents. The report's bytes from
 * before Apply are passed along, so that the check reads the state produced by the apply.
 */
#include "core/CompanionProtocol.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "session/LiveConfiguration.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/StateReport.h"
#include "tests/support/TestFolders.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace zq {
namespace {

QString Text(int number)
{
    // Serves as the configuration's name lookup: number 144 gives "Macro", and every other number
    // gives "Recoil".
    return number == 144 ? QStringLiteral("Macro") : QStringLiteral("Recoil");
}

// The tool's apply reaching the real companion, which puts the applied profile into effect on its virtual device.
TEST(CompanionApplyTest, AppliedProfileWithLibraryButtonsReachesTheDevice)
{
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    LiveConfiguration live(DataFiles::ForCurrentUser(), Text);
    live.Load();

    MacroEventBlock reload;
    reload.events[0] = {0x15, 0, 1}; // Escape press
    reload.events[1] = {0xFF, 0, 30};
    reload.events[2] = {0x15, 0, 0};
    ASSERT_TRUE(live.macros().WriteMacro(0, true, "Reload", 0, 0, reload));
    // Loaded again after the macro write and before the profile is edited.
    live.Load();

    ProfileSet& set = live.profiles();
    set.Current = 2;
    ProfileRecord& profile = live.current();
    profile.Profil_Name = QStringLiteral("Arena");
    // Pairs of function code and library index for buttons 2 to 5; the report must show button-2
    // as 0xA6 macro, library 0, and button-5 as 0xA7 recoil, library 6.
    const std::pair<std::uint8_t, int> buttons[] = {{0xA6, 0}, {0xA6, 0}, {0xA7, 1}, {0xA7, 6}};
    for (int b = 0; b < 4; ++b) {
        profile.ButtonAssigned[b + 1].functionCode = buttons[b].first;
        profile.ButtonAssigned[b + 1].libraryIndex = buttons[b].second;
    }

    QProcess hid;
    ASSERT_TRUE(test::StartCompanion(hid, QStringLiteral(ZQ_HID)));

    const QString report = platform::stateFolder() + QStringLiteral("device-state");
    const QByteArray before = test::ReadBytes(report);
    const LiveConfiguration::ApplyResult result = live.Apply();
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.delivered);

    const QString state = test::StateReportAfter(report, before);
    EXPECT_TRUE(state.contains("active-slot: 2\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("name: Arena\n"));
    EXPECT_TRUE(state.contains("button-2: 0xA6 macro, library 0")) << state.toStdString();
    EXPECT_TRUE(state.contains("  ESC press\n  delay 30 ms\n  ESC release\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("button-5: 0xA7 recoil, library 6")) << state.toStdString();
    EXPECT_TRUE(state.contains("  bullet 1: delay")) << state.toStdString();

    // Killed and then awaited for up to five seconds, so the companion does not outlive the test.
    hid.kill();
    hid.waitForFinished(5000);
}

} // namespace
} // namespace zq
