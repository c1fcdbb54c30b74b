/*
 * Tests HandleMainWindowMessage by sending it messages against a loaded LiveConfiguration and a
 * recording hooks object, then checking the profile data, the settings file on disk, what
 * in-process titled windows receive and which hook calls were made. The fixture loads the
 * configuration from a test folder and registers the hooks as a listener too, so window requests
 * and configuration announcements land in one ordered call list. Forwards to other windows are
 * posted, so a test must process events before it reads a window's log.
 */
#include "session/MainWindowMessages.h"
#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "session/LiveConfiguration.h"
#include "tests/support/LiveConfigurationSeam.h"
#include "tests/support/TestFolders.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

using Seam = LiveConfigurationSeam;

// Records what the window is asked to do and what the configuration announces to the window's parts.
struct RecordingHooks : MainWindowHooks, LiveListener {
    // Each override appends a short tag, so tests can compare the exact sequence of calls with one
    // vector.
    void OnEverythingChanged() override { calls.push_back("refresh"); }
    void OnDpiStageReported(int stage) override { calls.push_back("stage " + std::to_string(stage)); }
    void OnDpiStageRepaired() override { calls.push_back("reset dpi"); }
    void CloseMainWindow(int result) override { calls.push_back("close " + std::to_string(result)); }
    std::vector<std::string> calls;
};

// A window of this process under a title; it records the messages it gets into a shared log.
struct TitledWindow : platform::MessageTarget {
    TitledWindow(const QString& title, std::vector<std::string>& log) : title_(title), log_(log)
    {
        // Registering in process lets the window directory find this object by its title for as
        // long as the test keeps it alive.
        platform::registerWindow(title, this, platform::Reach::InProcess);
    }
    platform::LResult onMessage(quint32 msg, platform::WParam w, platform::LParam) override
    {
        log_.push_back(title_.toStdString() + " " + std::to_string(msg) + " " + std::to_string(w));
        return 0;
    }
    QString title_;
    std::vector<std::string>& log_;
};

class MainWindowMessagesTest : public ::testing::Test {
protected:
    // folders_ is declared before live_, so the test folder exists before the configuration is
    // built from it.
    MainWindowMessagesTest() : live_(DataFiles::InFolder(folders_.path("config")), [](int) { return QString(); })
    {
        live_.Load();
        // Adding the hooks as a listener sends configuration announcements into the same calls
        // vector as the window requests.
        live_.addListener(&hooks_);
    }
    platform::LResult send(quint32 msg, qint64 w = 0, qint64 l = 0)
    {
        return HandleMainWindowMessage(live_, hooks_, msg, w, l);
    }
    test::TestFolders folders_;
    LiveConfiguration live_;
    RecordingHooks hooks_;
};

TEST_F(MainWindowMessagesTest, DpiStageOfAnotherSlot)
{
    // Stage 3 is set on slot 2 only, and slot 0 keeps its stage of 1.
    EXPECT_EQ(send(kMsgShowDpiStage, 2, 3), 0);
    EXPECT_EQ(Seam::Profiles(live_).profiles[2].DPI_Cur, 3);
    EXPECT_EQ(Seam::Profiles(live_).profiles[0].DPI_Cur, 1);
    EXPECT_EQ(hooks_.calls, std::vector<std::string>{"stage 3"});
}

TEST_F(MainWindowMessagesTest, DpiStageWithForeignNumbersIsIgnored)
{
    const ProfileSet before = Seam::Profiles(live_);
    // Each pair has a slot or stage the handler must reject, including values beyond 32 bits, so
    // nothing may change and no hook may be called.
    for (const auto& [slot, stage] :
         std::vector<std::pair<qint64, qint64>>{{6, 1}, {-1, 1}, {1LL << 40, 1}, {0, 5}, {0, -1}, {0, 1LL << 33}})
        send(kMsgShowDpiStage, slot, stage);
    EXPECT_EQ(Seam::Profiles(live_), before);
    EXPECT_TRUE(hooks_.calls.empty());
}

TEST_F(MainWindowMessagesTest, OsdSwitchChangesMemoryOnlyAndReachesThePreferences)
{
    std::vector<std::string> log;
    TitledWindow preferences(kPreferenceTitle, log);
    // The file bytes are captured so the test can show the switch is kept in memory and never
    // written to disk.
    const QByteArray file = test::ReadBytes(live_.files().settings);

    EXPECT_EQ(send(kMsgOsdSwitch, 0, 7), 1);
    EXPECT_EQ(Seam::Profiles(live_).Show_OSD, 0);
    EXPECT_EQ(test::ReadBytes(live_.files().settings), file);
    QCoreApplication::processEvents(); // the forward is posted
    EXPECT_EQ(log, std::vector<std::string>{"Quarvel ZQ4105_Preference 1322 0"});

    // A wParam of 5 leaves Show_OSD at 0.
    send(kMsgOsdSwitch, 5, 0);
    EXPECT_EQ(Seam::Profiles(live_).Show_OSD, 0);
}

TEST_F(MainWindowMessagesTest, CloseAllAndQuitCloseTheOpenWindowsInOrderThenTheMainWindow)
{
    std::vector<std::string> log;
    TitledWindow editor(kMacroEditorTitle, log);
    TitledWindow picker(kColorPickerTitle, log);
    TitledWindow warning(kWarningTitle, log);

    // A wParam that is neither confirm value still answers 1, but closes no window and calls no
    // hook.
    EXPECT_EQ(send(kMsgCloseAll, 1234), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(hooks_.calls.empty());

    struct Case {
        quint32 msg;
        qint64 wParam;
        platform::LResult answer;
        const char* close;
    };
    // Both confirm values close the main window with 1 and answer 1, while quit closes it with 2
    // and answers 0; each case must close the open windows in the same fixed order, which differs
    // from the order they were created.
    const Case cases[] = {{kMsgCloseAll, kCloseAllConfirm, 1, "close 1"},
                          {kMsgCloseAll, kCloseAllConfirmToo, 1, "close 1"},
                          {kMsgQuit, 0, 0, "close 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        log.clear();
        hooks_.calls.clear();
        EXPECT_EQ(send(c.msg, c.wParam), c.answer);
        EXPECT_EQ(log, (std::vector<std::string>{"Quarvel ZQ4105_Warning 16 0", "Quarvel ZQ4105_Macro 16 0",
                                                 "Quarvel ZQ4105_Infomation 16 0"}));
        EXPECT_EQ(hooks_.calls, std::vector<std::string>{c.close});
    }
}

TEST_F(MainWindowMessagesTest, ReloadQuitPingAndUnknown)
{
    Seam::Current(live_).Mouse_Speed = 10; // unapplied, dropped by the reload
    EXPECT_EQ(send(kMsgReload), 0);
    // The reload restores the value kept in the settings file.
    EXPECT_EQ(Seam::Current(live_).Mouse_Speed, 5);
    EXPECT_EQ(send(kMsgReloadToo), 0);
    EXPECT_EQ(send(kMsgPing), 1);
    EXPECT_EQ(send(kMsgQuit), 0);
    // An unknown message answers 0, and the ping adds no hook call.
    EXPECT_EQ(send(4242, 1, 1), 0);
    EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"refresh", "refresh", "close 2"}));
}

} // namespace
} // namespace zq
