/*
 * Runs the built companion as a process of its own and drives it through window messages. The
 * first test saves a profile set, tells the running process its settings were written and reads
 * the state report it writes; a second launch must exit at once while the first keeps answering.
 * The second test gives the process a private session bus with a fake notification service and
 * checks the notice sent once settings with Show_OSD are applied.
 */
#include "companion/VirtualDevice.h"
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "platform/Messages.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/companion/FakeNotifications.h"
#include "tests/companion/PrivateBus.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/StateReport.h"
#include "tests/support/TestFolders.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::companion {
namespace {

TEST(HidProcessTest, AppliesSettingsSentFromAnotherProcessAndRefusesASecondCopy)
{
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    auto set = std::make_unique<ProfileSet>();
    set->Active = set->Current = 3;
    set->Show_TrayIcon = 1;
    set->profiles[3].Profil_Name = QStringLiteral("From another process");
    ASSERT_TRUE(SaveAll(DataFiles::ForCurrentUser().settings, *set));

    test::RunningProcess first;
    first.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.process.start(QStringLiteral(ZQ_HID), {});
    ASSERT_TRUE(first.process.waitForStarted(5000));
    // Messages go to the companion's window handle, so nothing can be sent until that window
    // exists.
    ASSERT_TRUE(platform::waitForWindow(kCompanionTitle, 10000));
    const platform::WindowHandle hid = platform::findWindow(kCompanionTitle);
    ASSERT_NE(hid, 0u);

    const QString report = platform::stateFolder() + QLatin1String(VirtualDevice::kStateFileName);
    // Read before the message so the report that follows it can be told apart from the old one.
    const QByteArray before = test::ReadBytes(report);
    // A handled message is answered with 1, and the report then names slot 3 and the name saved
    // above.
    EXPECT_EQ(platform::sendMessage(hid, kMsgSettingsWritten, 0, 0), 1);
    const QString state = test::StateReportAfter(report, before);
    EXPECT_TRUE(state.contains("\nactive-slot: 3\nname: From another process\n")) << state.toStdString();
    // A message number the companion does not handle is answered with 0.
    EXPECT_EQ(platform::sendMessage(hid, 4242, 0, 0), 0);

    QProcess second;
    second.start(QStringLiteral(ZQ_HID), {});
    // The second copy has to end by itself, normally, with exit code 0 and no output; a hang fails
    // here after 5 s.
    ASSERT_TRUE(second.waitForFinished(5000)) << "a second companion must not stay";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAll().isEmpty());
    EXPECT_EQ(platform::sendMessage(hid, kMsgProfileReset, 0, 0), 1); // the first one still serves
}

TEST(HidProcessTest, ShowsTheAppliedProfileThroughTheDesktopsNotificationService)
{
    if (!test::PrivateBus::daemonInstalled())
        GTEST_SKIP() << "dbus-daemon is not installed";
    // The fake service holds the notification name on its own connection before the process
    // starts, so the process finds it there on the bus.
    test::PrivateBus bus;
    ASSERT_TRUE(bus.start());
    test::FakeNotifications service;
    ASSERT_TRUE(service.serveOn(bus.connect()));

    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    auto set = std::make_unique<ProfileSet>();
    set->Active = set->Current = 2;
    // With Show_OSD set, applying this profile is expected to produce the notice checked below.
    set->Show_OSD = 1;
    set->profiles[2].Profil_Name = QStringLiteral("Sniper");
    set->profiles[2].DPI_Cur = 3;
    set->profiles[2].DPI_Value[3] = 2;
    ASSERT_TRUE(SaveAll(DataFiles::ForCurrentUser().settings, *set));

    test::RunningProcess hid;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the bus address is changed, so the process's notices reach the fake service on the
    // private bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    hid.process.setProcessEnvironment(environment);
    hid.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hid.process.start(QStringLiteral(ZQ_HID), {});
    ASSERT_TRUE(hid.process.waitForStarted(5000));
    ASSERT_TRUE(platform::waitForWindow(kCompanionTitle, 10000));

    EXPECT_EQ(platform::sendMessage(platform::findWindow(kCompanionTitle), kMsgSettingsWritten, 0, 0), 1);
    // The fake service lives in this process, so its Notify slot runs only while qWaitFor spins
    // the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.calls.empty(); }, 5000)) << "no notice reached the service";
    EXPECT_EQ(service.calls[0].body, QStringLiteral("Sniper  ·  1600 DPI"));
}

} // namespace
} // namespace zq::companion
