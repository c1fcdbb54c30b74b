#include "companion/DesktopNotifier.h"
#include "tests/companion/FakeNotifications.h"
#include "tests/companion/PrivateBus.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::companion {
namespace {

using test::FakeNotifications;
using test::PrivateBus;

// A private bus with the fake service on one connection; the notifier under test talks over another.
class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateBus::daemonInstalled())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(bus_.start());
        service_ = bus_.connect();
        client_ = bus_.connect();
        ASSERT_TRUE(client_.isConnected());
        ASSERT_TRUE(fake_.serveOn(service_));
    }

    // Waits until the service has had `count` calls and the notifier has every reply, so nothing more is on its way.
    bool settle(const DesktopNotifier& notifier, size_t count)
    {
        return QTest::qWaitFor([&] { return fake_.calls.size() >= count && !notifier.isWaiting(); }, 5000);
    }

    PrivateBus bus_;
    QDBusConnection service_{QString()};
    QDBusConnection client_{QString()};
    FakeNotifications fake_;
};

TEST_F(DesktopNotifierTest, ANoticeIsAShortLowUrgencyOneWithoutActions)
{
    DesktopNotifier notifier(client_);
    ASSERT_TRUE(notifier.isAvailable());
    EXPECT_TRUE(notifier.Show(QStringLiteral("Profile applied"), QStringLiteral("Sniper  ·  1600 DPI")));
    ASSERT_TRUE(settle(notifier, 1));

    ASSERT_EQ(fake_.calls.size(), 1u);
    const FakeNotifications::Call& call = fake_.calls[0];
    EXPECT_EQ(call.app, QStringLiteral("Quarvel ZQ4105"));
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.summary, QStringLiteral("Profile applied"));
    EXPECT_EQ(call.body, QStringLiteral("Sniper  ·  1600 DPI"));
    EXPECT_TRUE(call.actions.isEmpty());
    EXPECT_EQ(call.timeout, 1500);
    EXPECT_EQ(call.hints.size(), 2);
    EXPECT_EQ(call.hints.value(QStringLiteral("transient")), QVariant(true));
    // Urgency is a byte on the bus; an int is another D-Bus type, which services may ignore.
    const QVariant urgency = call.hints.value(QStringLiteral("urgency"));
    EXPECT_EQ(urgency.metaType(), QMetaType::fromType<uchar>());
    EXPECT_EQ(urgency.value<uchar>(), 0);
}

// Each notice replaces the one whose id the service gave last; notices given while a call waits for its id collapse
// into the newest, sent with that id once it is there. A script is notices (one letter each, the letter its body)
// and '|' for waiting until the notifier has its replies.
TEST_F(DesktopNotifierTest, NoticesReplaceTheLastOneAndCollapseToTheNewestWhileACallWaits)
{
    struct Case {
        QString script;
        std::vector<std::pair<uint, std::string>> expected; // replaces_id and body of each call
    };
    const Case cases[] = {
        {"a|b|c", {{0, "a"}, {7, "b"}, {8, "c"}}},
        {"ab", {{0, "a"}, {7, "b"}}},
        {"abc|d", {{0, "a"}, {7, "c"}, {8, "d"}}},
        {"a|bcd", {{0, "a"}, {7, "b"}, {8, "d"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        fake_.reset();
        DesktopNotifier notifier(client_);
        for (const QChar step : c.script) {
            if (step == u'|')
                ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier.isWaiting(); }, 5000));
            else
                ASSERT_TRUE(notifier.Show(QStringLiteral("summary"), step));
        }
        ASSERT_TRUE(settle(notifier, c.expected.size()));
        std::vector<std::pair<uint, std::string>> got;
        for (const FakeNotifications::Call& call : fake_.calls)
            got.emplace_back(call.replacesId, call.body.toStdString());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(DesktopNotifierTest, WithoutTheServiceNothingIsSentAndShowSaysSo)
{
    DesktopNotifier unconnected(QDBusConnection(QStringLiteral("no such connection")));
    EXPECT_FALSE(unconnected.isAvailable());
    EXPECT_FALSE(unconnected.Show(QStringLiteral("summary"), QStringLiteral("body")));

    DesktopNotifier before(client_);
    ASSERT_TRUE(before.isAvailable());
    ASSERT_TRUE(service_.unregisterService(FakeNotifications::kService));
    // Leaving the bus is seen without asking the bus again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !before.isAvailable(); }, 5000));
    EXPECT_FALSE(before.Show(QStringLiteral("summary"), QStringLiteral("body")));

    DesktopNotifier after(client_);
    EXPECT_FALSE(after.isAvailable());
    EXPECT_FALSE(after.Show(QStringLiteral("summary"), QStringLiteral("body")));
    QTest::qWait(50);
    EXPECT_TRUE(fake_.calls.empty());
}

TEST_F(DesktopNotifierTest, AnErrorHandsTheNewestNoticeBackAndTheServiceIsLeftUntilItReturns)
{
    DesktopNotifier notifier(client_);
    QSignalSpy undelivered(&notifier, &DesktopNotifier::undelivered);
    ASSERT_TRUE(notifier.Show(QStringLiteral("summary"), QStringLiteral("shown")));
    ASSERT_TRUE(settle(notifier, 1));

    fake_.failing = true;
    ASSERT_TRUE(notifier.Show(QStringLiteral("summary"), QStringLiteral("failed")));
    ASSERT_TRUE(notifier.Show(QStringLiteral("held"), QStringLiteral("newest"))); // held while the call waits
    ASSERT_TRUE(settle(notifier, 2));
    ASSERT_EQ(fake_.calls.size(), 2u); // the held notice does not follow a failed call
    EXPECT_EQ(fake_.calls[1].replacesId, 7u);
    ASSERT_EQ(undelivered.size(), 1);
    EXPECT_EQ(undelivered[0], (QVariantList{QStringLiteral("held"), QStringLiteral("newest")}));
    EXPECT_FALSE(notifier.isAvailable());
    EXPECT_FALSE(notifier.Show(QStringLiteral("summary"), QStringLiteral("while failed")));

    // The service comes back: its first notice replaces nothing of the old one's.
    fake_.failing = false;
    ASSERT_TRUE(service_.unregisterService(FakeNotifications::kService));
    ASSERT_TRUE(service_.registerService(FakeNotifications::kService));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.isAvailable(); }, 5000));
    ASSERT_TRUE(notifier.Show(QStringLiteral("summary"), QStringLiteral("back")));
    ASSERT_TRUE(settle(notifier, 3));
    ASSERT_EQ(fake_.calls.size(), 3u);
    EXPECT_EQ(fake_.calls[2].replacesId, 0u);
    EXPECT_EQ(fake_.calls[2].body, QStringLiteral("back"));
    EXPECT_EQ(undelivered.size(), 1);
}

// A service the bus can start counts as there; when starting it fails, the notice comes back and the service is
// left alone.
TEST(DesktopNotifierActivationTest, AServiceTheBusCannotStartHandsTheNoticeBack)
{
    if (!PrivateBus::daemonInstalled())
        GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus({FakeNotifications::kService});
    ASSERT_TRUE(bus.start());
    DesktopNotifier notifier(bus.connect());
    ASSERT_TRUE(notifier.isAvailable());
    QSignalSpy undelivered(&notifier, &DesktopNotifier::undelivered);
    ASSERT_TRUE(notifier.Show(QStringLiteral("summary"), QStringLiteral("body")));
    ASSERT_TRUE(undelivered.wait(5000));
    EXPECT_EQ(undelivered[0], (QVariantList{QStringLiteral("summary"), QStringLiteral("body")}));
    EXPECT_FALSE(notifier.isAvailable());
    EXPECT_FALSE(notifier.Show(QStringLiteral("summary"), QStringLiteral("body")));
}

} // namespace
} // namespace zq::companion
