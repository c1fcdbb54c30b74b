/*
 * Tests windows reached across processes, using helper processes that play endpoint, sender and
 * poster. Messages go both ways, and the tests check that a live title, whether busy or not, is
 * never taken. A hung peer costs only one timeout, and a killed peer's socket can be taken over. A
 * dropped idle connection reconnects, a wrong peer uid hides the window, and waitForWindow keeps
 * to its timeout. TearDown restores the send timeout and the uid override, so one test's settings
 * never reach another.
 */
#include "HelperProcess.h"
#include "HelperProtocol.h"

#include "platform/Messages.h"
#include "platform/PeerCredentials.h"
#include "platform/RemoteWindow.h"
#include "platform/WindowDirectory.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <unistd.h>
#include <vector>

using namespace zq::platform;
using zq::platform::test::HelperProcess;
using zq::platform::test::kMsgSleep;

namespace {

using Delivery = std::tuple<quint32, WParam, LParam>;

class RecordingTarget : public MessageTarget {
public:
    LResult onMessage(quint32 msg, WParam wParam, LParam lParam) override
    {
        received.emplace_back(msg, wParam, lParam);
        // The sum makes replies checkable: the helper's send of 7, 8, 9 expects 14+8+9 = 31.
        return msg * 2 + wParam + lParam;
    }
    std::vector<Delivery> received;
};

// Each test gets a title of its own, so the socket of one test's helper never answers another test.
class CrossProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Gives each test the title "Cross <test name>", so no two tests share a title.
        title_ = QStringLiteral("Cross %1")
                     .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        RemoteWindow::setSendTimeout(RemoteWindow::kDefaultSendTimeoutMs);
        setExpectedPeerUidForTesting(std::nullopt);
    }

    // Starts a helper owning the title and returns the handle this process gets for it.
    WindowHandle startRemoteWindow(HelperProcess& helper)
    {
        // The helper prints "ready" only after registering, so the lookup comes after it.
        EXPECT_TRUE(helper.waitForLine(QStringLiteral("ready")));
        return findWindow(title_);
    }

    QStringList endpointArgs() const { return {QStringLiteral("endpoint"), title_}; }

    QString title_;
};

TEST_F(CrossProcessTest, SendAndPostReachAWindowOfAnotherProcess)
{
    HelperProcess helper(endpointArgs());
    const WindowHandle window = startRemoteWindow(helper);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(isWindow(window));
    EXPECT_EQ(findWindow(title_), window) << "one stand-in per title";

    // The helper answers msg+w+l: 100+20+3 gives 123. 1-5000000000+4000000000 gives -999999999,
    // which shows that 64-bit parameters survive the trip.
    EXPECT_EQ(sendMessage(window, 100, 20, 3), 123);
    EXPECT_EQ(sendMessage(window, 1, -5000000000LL, 4000000000LL), -999999999);
    EXPECT_TRUE(postMessage(window, 200, 1, 2));
    // Waiting without serving events shows the post reached the helper without help from this
    // process's event loop.
    EXPECT_TRUE(helper.waitForLine(QStringLiteral("got 200 1 2"), 5000, false)) << "a post leaves at once";

    EXPECT_TRUE(postMessage(window, kMsgClose, 0, 0));
    EXPECT_EQ(helper.waitForExit(), 0);
    EXPECT_EQ(helper.lines(), (QStringList{QStringLiteral("ready"), QStringLiteral("got 100 20 3"),
                                           QStringLiteral("got 1 -5000000000 4000000000"),
                                           QStringLiteral("got 200 1 2"), QStringLiteral("got 16 0 0")}));
}

TEST_F(CrossProcessTest, AnotherProcessSendsAndPostsToAWindowOfThisOne)
{
    RecordingTarget target;
    ASSERT_TRUE(registerWindow(title_, &target, Reach::OtherProcesses));

    HelperProcess sender(
        {QStringLiteral("send"), title_, QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    EXPECT_TRUE(sender.waitForLine(QStringLiteral("result 31")));

    HelperProcess poster(
        {QStringLiteral("post"), title_, QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    EXPECT_EQ(poster.waitForExit(), 0);
    // Messages reach the target through this process's event loop, so the wait serves events for
    // up to 3000 ms until both have arrived in order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return target.received.size() == 2; }, 3000));
    EXPECT_EQ(target.received, (std::vector<Delivery>{{7, 8, 9}, {5, 6, 7}}));
}

TEST_F(CrossProcessTest, LiveTitleOfAnotherProcessIsNotTaken)
{
    HelperProcess owner(endpointArgs());
    const WindowHandle window = startRemoteWindow(owner);
    ASSERT_NE(window, 0u);

    RecordingTarget local;
    EXPECT_FALSE(registerWindow(title_, &local, Reach::OtherProcesses));
    EXPECT_EQ(findWindow(title_), window);
    EXPECT_EQ(sendMessage(window, 1, 1, 1), 3) << "the owner still answers";
}

TEST_F(CrossProcessTest, BusyOwnerKeepsItsTitle)
{
    HelperProcess owner(endpointArgs());
    const WindowHandle window = startRemoteWindow(owner);
    ASSERT_NE(window, 0u);
    // The helper sleeps 1.5 s inside its handler. While it sleeps, findWindow gives 0, yet
    // registration must still be refused.
    ASSERT_TRUE(postMessage(window, kMsgSleep, 1500, 0));
    ASSERT_TRUE(owner.waitForLine(QStringLiteral("sleeping")));
    ASSERT_EQ(findWindow(title_), 0u) << "the owner is busy and does not answer";

    RecordingTarget local;
    EXPECT_FALSE(registerWindow(title_, &local, Reach::OtherProcesses));
    EXPECT_TRUE(owner.waitForLine(QStringLiteral("got 998 1500 0")));
    EXPECT_EQ(findWindow(title_), window);
}

TEST_F(CrossProcessTest, LiveTitleOfThisProcessIsNotTakenByAnother)
{
    RecordingTarget local;
    ASSERT_TRUE(registerWindow(title_, &local, Reach::OtherProcesses));
    HelperProcess intruder(endpointArgs());
    EXPECT_EQ(intruder.waitForExit(), zq::platform::test::kExitRefused);
    EXPECT_EQ(findWindow(title_), local.handle());
}

TEST_F(CrossProcessTest, HungPeerCostsOneTimeoutAndALateReplyIsNotMistakenForTheNext)
{
    // The send timeout is 300 ms while the helper sleeps 800 ms, so the send gives up with 0 well
    // before the sleep ends.
    RemoteWindow::setSendTimeout(300);
    HelperProcess helper(endpointArgs());
    const WindowHandle window = startRemoteWindow(helper);
    ASSERT_NE(window, 0u);

    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(sendMessage(window, kMsgSleep, 800, 1), 0);
    EXPECT_LT(elapsed.elapsed(), 2000) << "a send must not wait for a hung peer";
    EXPECT_EQ(findWindow(title_), 0u) << "a busy window does not answer";

    RemoteWindow::setSendTimeout(5000);
    // The late reply to the sleep (998+800+1) arrives first and must be skipped; only then does
    // 1+2+3 = 6 arrive.
    EXPECT_EQ(sendMessage(window, 1, 2, 3), 6) << "the reply to the timed-out send arrives first and is skipped";
    EXPECT_EQ(findWindow(title_), window) << "a window that answers again keeps its handle";
}

TEST_F(CrossProcessTest, KilledPeerIsNotDeliveredToAndItsSocketIsTakenOver)
{
    HelperProcess helper(endpointArgs());
    const WindowHandle window = startRemoteWindow(helper);
    ASSERT_NE(window, 0u);
    helper.kill();
    // The killed helper's socket file is still there, yet the send fails at once and a new owner
    // can register the same title. A helper's send to it then gets 2+1+1 = 4.
    ASSERT_TRUE(QFile::exists(endpointPath(title_))) << "a killed process leaves its socket behind";

    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(sendMessage(window, 1, 2, 3), 0);
    EXPECT_LT(elapsed.elapsed(), RemoteWindow::kDefaultSendTimeoutMs) << "a dead peer is noticed at once";
    EXPECT_EQ(findWindow(title_), 0u);
    EXPECT_FALSE(isWindow(window));

    RecordingTarget successor;
    EXPECT_TRUE(registerWindow(title_, &successor, Reach::OtherProcesses));
    HelperProcess sender(
        {QStringLiteral("send"), title_, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    EXPECT_TRUE(sender.waitForLine(QStringLiteral("result 4")));
}

TEST_F(CrossProcessTest, StandInWhoseQuietConnectionWasDroppedConnectsAgain)
{
    // The third argument sets how long the helper's endpoint lets a connection stay silent, here
    // 200 ms; the 600 ms wait below outlasts it.
    HelperProcess helper({QStringLiteral("endpoint"), title_, QStringLiteral("200")});
    const WindowHandle window = startRemoteWindow(helper);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(sendMessage(window, 100, 20, 3), 123);
    QTest::qWait(600); // longer than the endpoint lets a connection stay silent

    const WindowHandle again = findWindow(title_);
    ASSERT_NE(again, 0u) << "a window whose endpoint dropped an idle connection is still found";
    EXPECT_EQ(sendMessage(again, 1, 2, 3), 6);
}

TEST_F(CrossProcessTest, EndpointServedByAnotherUserIsNotTrusted)
{
    HelperProcess helper(endpointArgs());
    ASSERT_TRUE(helper.waitForLine(QStringLiteral("ready")));
    // One more than this process's effective uid never matches the helper, which runs as this
    // user, so the endpoint is not found until the override is cleared.
    setExpectedPeerUidForTesting(static_cast<quint32>(::geteuid()) + 1);
    EXPECT_EQ(findWindow(title_), 0u);
    setExpectedPeerUidForTesting(std::nullopt);
    EXPECT_NE(findWindow(title_), 0u);
}

TEST_F(CrossProcessTest, WaitForWindowCoversAColdStart)
{
    HelperProcess helper(endpointArgs());
    // The helper may still be starting; waitForWindow keeps looking for up to 10 s.
    EXPECT_TRUE(waitForWindow(title_, 10000));
    EXPECT_NE(findWindow(title_), 0u);
}

TEST_F(CrossProcessTest, WaitForWindowGivesUpAtItsTimeout)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // No helper owns this title, so the wait runs its full 200 ms and fails, and must not take
    // much longer.
    EXPECT_FALSE(waitForWindow(title_, 200));
    EXPECT_GE(elapsed.elapsed(), 200);
    EXPECT_LT(elapsed.elapsed(), 2000);
}

} // namespace
