/*
 * Tests HookLibrary, which loads a shared library by path and passes install, enable and unload
 * calls to it. Once installed and enabled, each key and mouse button transition in the tool's
 * window comes back to the window's onMessage as a report. The fixture shows a real window and
 * waits for it to be exposed, so these tests need a display. A library that cannot be loaded, or
 * that lacks entry points, is named in Problem, and every call on it does nothing.
 */
#include "platform/gui/HookLibrary.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace zq::platform {
namespace {

using Report = std::tuple<quint32, qint64, qint64>;

// A window of the tool that keeps every message it gets.
class RecordingWindow : public QWidget, public MessageTarget {
public:
    LResult onMessage(quint32 msg, WParam wParam, LParam lParam) override
    {
        reports.emplace_back(msg, wParam, lParam);
        return 1;
    }
    std::vector<Report> reports;
};

class HookLibraryTest : public ::testing::Test {
protected:
    // Input is sent to the window's windowHandle, which exists only once the widget has been
    // shown.
    HookLibraryTest()
    {
        window_.resize(200, 100);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    // Input as the window system delivers it: to the window first.
    void KeyA()
    {
        QTest::keyPress(window_.windowHandle(), Qt::Key_A);
        QTest::keyRelease(window_.windowHandle(), Qt::Key_A);
    }
    // A held key as X11 repeats it: after the press, a release and a press each time, both marked as repeats.
    void HoldA(int repeats)
    {
        QWindow* window = window_.windowHandle();
        // The arguments are press or release, key, modifiers, text, and whether the event is an
        // auto-repeat; only the first press and the last release are not repeats.
        QTest::simulateEvent(window, true, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
        for (int i = 0; i < repeats; ++i) {
            QTest::simulateEvent(window, false, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
            QTest::simulateEvent(window, true, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        }
        QTest::simulateEvent(window, false, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
    }
    void Click(Qt::MouseButton button)
    {
        QTest::mouseClick(window_.windowHandle(), button, Qt::NoModifier, QPoint(20, 20));
    }
    // Hands back the reports and empties the list, so each check sees only the input since the
    // previous call.
    std::vector<Report> Taken() { return std::exchange(window_.reports, {}); }

    // Declared before window_, so it is built first and destroyed last.
    HookLibrary hook_{QStringLiteral(ZQ_PROGRAM_FOLDER "/KBHook.so")};
    RecordingWindow window_;
};

TEST_F(HookLibraryTest, WhileEnabledEveryKeyAndButtonTransitionReachesTheWindowAsAReport)
{
    ASSERT_TRUE(hook_.Complete()) << hook_.Problem().toStdString();
    hook_.InstallHook(window_.handle());
    hook_.InstallMouseHook(window_.handle());
    hook_.HookDialog(window_.handle());
    hook_.EnableHook(false);
    hook_.EnableMouseHook(false);
    KeyA();
    Click(Qt::LeftButton);
    EXPECT_TRUE(Taken().empty()) << "installed but not enabled";

    hook_.EnableHook(true);
    hook_.EnableMouseHook(true);
    const std::vector<Report> pressAndReleaseOfA{{0x040A, 0x41, 0}, {0x040A, 0x41, 0x80}};
    KeyA();
    EXPECT_EQ(Taken(), pressAndReleaseOfA);
    HoldA(5);
    EXPECT_EQ(Taken(), pressAndReleaseOfA) << "a held key's repeats are no transitions";
    struct Case {
        Qt::MouseButton button;
        std::vector<Report> reports;
    };
    // Back and forward share one pair of report codes and differ only by 1 or 2 in the second
    // value.
    const Case cases[] = {
        {Qt::LeftButton, {{0x040A, 0x201, 0}, {0x040A, 0x202, 0}}},
        {Qt::RightButton, {{0x040A, 0x204, 0}, {0x040A, 0x205, 0}}},
        {Qt::MiddleButton, {{0x040A, 0x207, 0}, {0x040A, 0x208, 0}}},
        {Qt::BackButton, {{0x040A, 0x20B, 1}, {0x040A, 0x20C, 1}}},
        {Qt::ForwardButton, {{0x040A, 0x20B, 2}, {0x040A, 0x20C, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QTest::qWait(300); // clicks apart, so none is taken for a double-click
        Click(c.button);
        EXPECT_EQ(Taken(), c.reports);
    }

    hook_.EnableHook(false);
    KeyA();
    EXPECT_TRUE(Taken().empty());
    hook_.Unload();
    // Unloading a second time is harmless.
    hook_.Unload();
    KeyA();
    Click(Qt::LeftButton);
    EXPECT_TRUE(Taken().empty()) << "nothing is reported once the library is gone";
}

TEST(HookLibraryMissingTest, AMissingLibraryOrEntryPointIsNamedAndEveryCallDoesNothing)
{
    HookLibrary missing(QStringLiteral("/nonexistent/KBHook.so"));
    EXPECT_FALSE(missing.Complete());
    EXPECT_TRUE(missing.Problem().contains(QStringLiteral("/nonexistent/KBHook.so")))
        << missing.Problem().toStdString();
    missing.InstallHook(1);
    missing.EnableHook(true);
    missing.Unload();

    // libm loads but has none of the entry points, so Problem lists each missing name.
    HookLibrary other(QStringLiteral("libm.so.6"));
    EXPECT_FALSE(other.Complete());
    for (const char* name : {"installhook", "installmousehook", "hookDlg", "enablehook", "enablemousehook",
                             "removehook", "removemousehook"})
        EXPECT_TRUE(other.Problem().contains(QLatin1String(name))) << name;
    other.InstallMouseHook(1);
}

} // namespace
} // namespace zq::platform
