#include "companion/VirtualDevice.h"
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "platform/Messages.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/TestFolders.h"

#include <QProcess>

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
    ASSERT_TRUE(platform::waitForWindow(kCompanionTitle, 10000));
    const platform::WindowHandle hid = platform::findWindow(kCompanionTitle);
    ASSERT_NE(hid, 0u);

    EXPECT_EQ(platform::sendMessage(hid, kMsgSettingsWritten, 0, 0), 1);
    const QString state =
        QString::fromUtf8(test::ReadBytes(platform::stateFolder() + QLatin1String(VirtualDevice::kStateFileName)));
    EXPECT_TRUE(state.contains("\nactive-slot: 3\nname: From another process\n")) << state.toStdString();
    EXPECT_EQ(platform::sendMessage(hid, 4242, 0, 0), 0);

    QProcess second;
    second.start(QStringLiteral(ZQ_HID), {});
    ASSERT_TRUE(second.waitForFinished(5000)) << "a second companion must not stay";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAll().isEmpty());
    EXPECT_EQ(platform::sendMessage(hid, kMsgProfileReset, 0, 0), 1); // the first one still serves
}

} // namespace
} // namespace zq::companion
