/*
 * Tests the endpoint that lets other processes reach a registered window, using raw FrameClient
 * connections that write encoded MessageFrame bytes directly. Each test registers a window under a
 * title unique to that test, writes Send, Post or Ping frames, then checks the replies, what
 * RecordingTarget received and whether the endpoint dropped the connection. Malformed frames, a
 * peer of another user, silence past the send timeout, too many connections and a window closing
 * inside its own handler must each cost only the offending connection. expectServes confirms this
 * afterwards with a fresh client. TearDown restores the peer uid override and send timeout that
 * some tests change.
 */
#include "FrameClient.h"
#include "tests/support/ManualClock.h"

#include "platform/LocalEndpoint.h"
#include "platform/MessageFrame.h"
#include "platform/Messages.h"
#include "platform/PeerCredentials.h"
#include "platform/RemoteWindow.h"
#include "platform/WindowDirectory.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace zq::platform;
using zq::platform::test::FrameClient;
using Kind = MessageFrame::Kind;

namespace {

using Delivery = std::tuple<quint32, WParam, LParam>;

class RecordingTarget : public MessageTarget {
public:
    LResult onMessage(quint32 msg, WParam wParam, LParam lParam) override
    {
        received.emplace_back(msg, wParam, lParam);
        // The sum lets a reply show which frame was answered. For example, Send 100, 20, 3 yields
        // 123 in the reply's wParam, and 7, -10, 2 yields -1.
        return msg + wParam + lParam;
    }
    std::vector<Delivery> received;
};

// An endpoint of this process and raw clients talking to it, to feed it what a well-behaved peer never sends.
class EndpointTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The current test's name goes into the title, so each test gets its own endpoint path and
        // no test connects to another's endpoint.
        title_ = QStringLiteral("Endpoint %1")
                     .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The tests connect to the endpoint at endpointPath of this title.
        ASSERT_TRUE(registerWindow(title_, &target_, Reach::OtherProcesses));
    }
    void TearDown() override
    {
        // Resets the uid override set by PeerOfAnotherUserIsDropped so it cannot leak into later
        // tests.
        setExpectedPeerUidForTesting(std::nullopt);
        // Restores the timeout shortened by the idle-connection tests.
        RemoteWindow::setSendTimeout(RemoteWindow::kDefaultSendTimeoutMs);
    }

    QString path() const { return endpointPath(title_); }

    // Returns once the endpoint has taken every connection made before: it takes them in order, and answers a later
    // one only after taking it.
    void expectConnectionsTaken()
    {
        FrameClient probe(path());
        // A Ping reaches no target, so probing this way leaves received untouched.
        probe.write(FrameClient::frame(Kind::Ping, 0, 0, 0, 99).encode());
        ASSERT_TRUE(probe.waitForReply());
    }

    // Proves the endpoint still serves: a fresh client gets the right answer to a send.
    void expectServes()
    {
        FrameClient client(path());
        // Message 100, wParam 20, lParam 3, sequence 41. The target returns 100 + 20 + 3 = 123,
        // which comes back in the reply's wParam, and the sequence is echoed unchanged.
        client.write(FrameClient::frame(Kind::Send, 100, 20, 3, 41).encode());
        const std::optional<MessageFrame> reply = client.waitForReply();
        // An ASSERT here leaves only this helper; the calling test goes on and its later checks
        // still run.
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->kind, Kind::Reply);
        EXPECT_EQ(reply->sequence, 41u);
        EXPECT_EQ(reply->wParam, 123);
    }

    QString title_;
    RecordingTarget target_;
};

TEST_F(EndpointTest, AnswersSendsAndPingsWithTheirSequence)
{
    FrameClient client(path());
    // Both frames go out in one write, so the endpoint must split a single read into two frames
    // and answer them in order: pong first, then the send's result.
    client.write(FrameClient::frame(Kind::Ping, 0, 0, 0, 5).encode() +
                 FrameClient::frame(Kind::Send, 7, -10, 2, 6).encode());
    const std::optional<MessageFrame> pong = client.waitForReply();
    const std::optional<MessageFrame> result = client.waitForReply();
    ASSERT_TRUE(pong && result);
    EXPECT_EQ(pong->sequence, 5u);
    EXPECT_EQ(result->sequence, 6u);
    EXPECT_EQ(result->wParam, -1);
    // Only the Send reaches the target; the Ping is answered by the endpoint itself.
    EXPECT_EQ(target_.received, (std::vector<Delivery>{{7, -10, 2}}));
}

TEST_F(EndpointTest, FrameArrivingInPiecesIsHandledOnceComplete)
{
    FrameClient client(path());
    const QByteArray bytes = FrameClient::frame(Kind::Send, 1, 2, 3, 8).encode();
    qsizetype start = 0;
    // With the 32-byte frame, cuts at 1, 13 and 31 fall inside the magic, inside the sequence and
    // one byte short of the end. After each part the target must still be empty.
    for (const qsizetype end : {1, 13, 31}) {
        client.write(bytes.mid(start, end - start));
        start = end;
        QTest::qWait(20);
        EXPECT_TRUE(target_.received.empty());
    }
    client.write(bytes.mid(start));
    const std::optional<MessageFrame> reply = client.waitForReply();
    ASSERT_TRUE(reply);
    // 1 + 2 + 3 = 6, proving the frame was put back together from its pieces.
    EXPECT_EQ(reply->wParam, 6);
}

TEST_F(EndpointTest, PostIsQueuedAndSurvivesTheClientLeavingAtOnce)
{
    {
        FrameClient client(path());
        client.write(FrameClient::frame(Kind::Post, 9, 8, 7, 0).encode());
        // Closing straight after the write: a Post needs no reply, so it must still be delivered
        // after the client has gone.
        client.close();
    }
    // A post is delivered later, so the test waits up to 2 s for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !target_.received.empty(); }, 2000));
    EXPECT_EQ(target_.received, (std::vector<Delivery>{{9, 8, 7}}));
}

// A case name for the test's name and a function that builds the bad bytes.
struct BrokenInput {
    const char* name;
    QByteArray (*bytes)();
};

// Makes gtest print the case name rather than the raw struct.
void PrintTo(const BrokenInput& c, std::ostream* os)
{
    *os << c.name;
}

class EndpointBrokenInput : public EndpointTest, public testing::WithParamInterface<BrokenInput> {};

TEST_P(EndpointBrokenInput, DropsTheConnectionAndKeepsServingOthers)
{
    FrameClient client(path());
    client.write(GetParam().bytes());
    EXPECT_TRUE(client.waitForDisconnect());
    EXPECT_TRUE(target_.received.empty());
    expectServes();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndpointBrokenInput,
    testing::Values(BrokenInput{"WrongMagic",
                                [] {
                                    QByteArray bytes = FrameClient::frame(Kind::Send, 1, 1, 1, 1).encode();
                                    // Byte 0 is the first byte of the magic.
                                    bytes[0] = 'X';
                                    return bytes;
                                }},
                    BrokenInput{"UnknownKind",
                                [] {
                                    QByteArray bytes = FrameClient::frame(Kind::Send, 1, 1, 1, 1).encode();
                                    // Offset 4 is the low byte of the kind field; 9 is not a kind
                                    // the frame accepts.
                                    bytes[4] = 9;
                                    return bytes;
                                }},
                    BrokenInput{"UnaskedReply", [] { return FrameClient::frame(Kind::Reply, 1, 1, 1, 1).encode(); }},
                    BrokenInput{
                        "GarbageAfterAGoodFrame",
                        [] { return FrameClient::frame(Kind::Ping, 0, 0, 0, 1).encode() + QByteArray(32, '\xff'); }}),
    [](const testing::TestParamInfo<BrokenInput>& info) { return info.param.name; });

TEST_F(EndpointTest, NumbersTheWindowDoesNotTakeFromOthersNeverReachIt)
{
    RecordingTarget guarded;
    const QString title = title_ + QStringLiteral(" guarded");
    // This window takes only messages 1044 and 1285 from other processes.
    ASSERT_TRUE(registerWindow(title, &guarded, Reach::OtherProcesses, {1044, 1285}));
    FrameClient client(endpointPath(title));
    // Send 0x111 and Post 0x501 are refused, while Send 1285 and Post 1044 are taken. Only the two
    // sends are answered, so exactly two replies come back, in the order the sends were written.
    client.write(FrameClient::frame(Kind::Send, 0x111, 1007, 0, 1).encode() +
                 FrameClient::frame(Kind::Post, 0x501, 1, 2, 0).encode() +
                 FrameClient::frame(Kind::Send, 1285, 0, 0, 2).encode() +
                 FrameClient::frame(Kind::Post, 1044, 5, 0, 0).encode());
    const std::optional<MessageFrame> refused = client.waitForReply();
    const std::optional<MessageFrame> taken = client.waitForReply();
    ASSERT_TRUE(refused && taken);
    // A refused send is still answered, so its sender does not wait out the timeout.
    EXPECT_EQ(refused->sequence, 1u);
    // A refused send is answered with 0.
    EXPECT_EQ(refused->wParam, 0);
    // The target returned 1285 + 0 + 0.
    EXPECT_EQ(taken->wParam, 1285);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guarded.received.size() == 2; }, 2000));
    EXPECT_EQ(guarded.received, (std::vector<Delivery>{{1285, 0, 0}, {1044, 5, 0}}));
    // This process itself reaches the window with any number.
    EXPECT_EQ(sendMessage(guarded.handle(), 0x111, 1007, 0), 0x111 + 1007);
}

TEST_F(EndpointTest, ConnectionsBeyondTheCapAreRefusedUntilOneGoes)
{
    std::vector<std::unique_ptr<FrameClient>> clients;
    // Each client pings before the next connects, so every one of them is known to be taken by the
    // endpoint, not merely waiting.
    for (int i = 0; i < LocalEndpoint::kMaxConnections; ++i) {
        clients.push_back(std::make_unique<FrameClient>(path()));
        clients.back()->write(FrameClient::frame(Kind::Ping, 0, 0, 0, 1).encode());
        ASSERT_TRUE(clients.back()->waitForReply()) << "client " << i;
    }
    FrameClient extra(path());
    // One over the cap is closed straight away.
    EXPECT_TRUE(extra.waitForDisconnect());

    clients.front()->close();
    // The endpoint learns of the close asynchronously, so fresh clients are retried, each with a
    // 200 ms wait, until one is taken within 2 s.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            FrameClient next(path());
            next.write(FrameClient::frame(Kind::Ping, 0, 0, 0, 2).encode());
            return next.waitForReply(200).has_value();
        },
        2000));
}

TEST_F(EndpointTest, ConnectionSilentPastTheSendTimeoutIsDropped)
{
    ManualClock clock;
    // With a 200 ms timeout and 100 ms steps, four rounds reach 400 ms. The silent and half-frame
    // clients go past the limit, while talking is never quiet for more than 100 ms.
    RemoteWindow::setSendTimeout(200);
    FrameClient silent(path());
    FrameClient halfFrame(path());
    FrameClient talking(path());
    // All three connections are taken before the clock moves.
    expectConnectionsTaken();
    // 10 of the frame's 32 bytes, which is never enough to make a frame.
    halfFrame.write(FrameClient::frame(Kind::Send, 1, 1, 1, 1).encode().left(10));
    // The talking client keeps its connection as long as it speaks within the time.
    for (quint32 sequence = 1; sequence <= 4; ++sequence) {
        clock.advance(100);
        talking.write(FrameClient::frame(Kind::Ping, 0, 0, 0, sequence).encode());
        ASSERT_TRUE(talking.waitForReply());
    }
    EXPECT_TRUE(silent.waitForDisconnect());
    EXPECT_TRUE(halfFrame.waitForDisconnect());
    EXPECT_TRUE(talking.isConnected());
    EXPECT_TRUE(target_.received.empty());
    expectServes();
}

// Bytes that never make a whole frame are no word: a client writing one byte of a frame now and then, each within the
// time, loses its connection all the same, and with it the place it would hold among the few an endpoint takes.
TEST_F(EndpointTest, ConnectionDribblingAFrameByteByByteIsDropped)
{
    ManualClock clock;
    RemoteWindow::setSendTimeout(200);
    const QByteArray frame = FrameClient::frame(Kind::Send, 1, 1, 1, 1).encode();
    FrameClient dribbling(path());
    expectConnectionsTaken();
    // A byte every 100 ms for 300 ms: had a byte counted as a word, the connection would last until 400 ms.
    for (qsizetype written = 0; written < 3; ++written) {
        dribbling.write(frame.mid(written, 1));
        // The endpoint reads each byte before the clock moves on, so every byte arrives within the
        // 200 ms limit.
        QCoreApplication::processEvents(); // the endpoint reads the byte
        clock.advance(100);
    }
    EXPECT_TRUE(dribbling.waitForDisconnect());
    EXPECT_TRUE(target_.received.empty());
    expectServes();
}

TEST_F(EndpointTest, ShortFrameFollowedByCloseIsIgnored)
{
    {
        FrameClient client(path());
        // 20 of the 32 bytes, then close: the partial frame must be discarded and nothing
        // delivered.
        client.write(FrameClient::frame(Kind::Send, 1, 1, 1, 1).encode().left(20));
        client.close();
    }
    // Gives the endpoint time to see the bytes and the close before the check.
    QTest::qWait(50);
    EXPECT_TRUE(target_.received.empty());
    expectServes();
}

TEST_F(EndpointTest, PeerOfAnotherUserIsDropped)
{
    // One above this process's own uid, so the connecting client, which runs as this process,
    // cannot match.
    setExpectedPeerUidForTesting(static_cast<quint32>(::geteuid()) + 1);
    FrameClient client(path());
    client.write(FrameClient::frame(Kind::Send, 1, 1, 1, 1).encode());
    EXPECT_TRUE(client.waitForDisconnect());
    // The send on that connection was never answered.
    EXPECT_FALSE(client.waitForReply(100));
    EXPECT_TRUE(target_.received.empty());

    // Cleared before expectServes, because that client must be accepted.
    setExpectedPeerUidForTesting(std::nullopt);
    expectServes();
}

TEST_F(EndpointTest, WindowClosingItselfWhileHandlingASendDoesNotUpsetTheEndpoint)
{
    // A window that goes away in its handler takes its endpoint with it, in the middle of a frame.
    class ClosingTarget : public MessageTarget {
    public:
        LResult onMessage(quint32, WParam, LParam) override
        {
            // Unregistering on the first Send leaves the second Send of the same write with no
            // endpoint to handle it.
            unregisterTarget(handle());
            return 1;
        }
    } closing;
    const QString title = title_ + QStringLiteral(" closing");
    ASSERT_TRUE(registerWindow(title, &closing, Reach::OtherProcesses));
    FrameClient client(endpointPath(title));
    client.write(FrameClient::frame(Kind::Send, kMsgClose, 0, 0, 1).encode() +
                 FrameClient::frame(Kind::Send, kMsgClose, 0, 0, 2).encode());
    EXPECT_TRUE(client.waitForDisconnect());
    // Runs pending deferred deletions now, so objects scheduled with deleteLater are destroyed
    // while the test is still running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // 0 means no window is registered under the title any more.
    EXPECT_EQ(findWindow(title), 0u);
}

} // namespace
