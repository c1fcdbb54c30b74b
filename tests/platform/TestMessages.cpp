/*
 * Tests the in-process message layer. Each MessageTarget gets a non-zero handle when constructed,
 * sendMessage calls onMessage at once and returns its result, and postMessage queues the call for
 * the event loop. Handles that are zero or belong to destroyed targets reach nobody, both when
 * sending directly and through posts still queued. Each test collects deliveries in a log owned by
 * the fixture.
 */
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace zq::platform;

namespace {

using Delivery = std::tuple<WindowHandle, quint32, WParam, LParam>;

// Writes what it receives into a log that outlives it, so deliveries after its death would show.
class RecordingTarget : public MessageTarget {
public:
    explicit RecordingTarget(std::vector<Delivery>& log) : log_(log) {}
    LResult onMessage(quint32 msg, WParam wParam, LParam lParam) override
    {
        log_.emplace_back(handle(), msg, wParam, lParam);
        // For example, 7, 5, 2 gives 7 * 1000 + 5 - 2 = 7003.
        return msg * 1000 + wParam - lParam;
    }

private:
    std::vector<Delivery>& log_;
};

class MessagesTest : public testing::Test {
protected:
    // Delivers queued posts without running an event loop.
    void deliverPosted() { QCoreApplication::sendPostedEvents(); }

    std::vector<Delivery> log_;
};

TEST_F(MessagesTest, SendCallsTheHandlerAtOnceAndReturnsItsResult)
{
    RecordingTarget target(log_);
    EXPECT_TRUE(isWindow(target.handle()));
    EXPECT_EQ(sendMessage(target.handle(), 7, 5, 2), 7003);
    EXPECT_EQ(log_, (std::vector<Delivery>{{target.handle(), 7, 5, 2}}));
}

TEST_F(MessagesTest, NullAndStaleHandlesReachNobody)
{
    auto target = std::make_unique<RecordingTarget>(log_);
    const WindowHandle stale = target->handle();
    // Destroys the target, so its handle is now stale.
    target.reset();

    EXPECT_FALSE(isWindow(0));
    EXPECT_FALSE(isWindow(stale));
    EXPECT_EQ(sendMessage(0, 1, 2, 3), 0);
    EXPECT_EQ(sendMessage(stale, 1, 2, 3), 0);
    EXPECT_FALSE(postMessage(0, 1, 2, 3));
    EXPECT_FALSE(postMessage(stale, 1, 2, 3));
    deliverPosted();
    EXPECT_TRUE(log_.empty());
}

TEST_F(MessagesTest, HandlesAreNeverReused)
{
    QSet<WindowHandle> seen;
    // Each target dies before the next is made, so a recycled handle would show up as a repeat.
    for (int i = 0; i < 100; ++i) {
        RecordingTarget target(log_);
        EXPECT_NE(target.handle(), 0u);
        EXPECT_FALSE(seen.contains(target.handle()));
        seen.insert(target.handle());
    }
}

TEST_F(MessagesTest, PostIsDeliveredLaterAndInOrder)
{
    RecordingTarget target(log_);
    EXPECT_TRUE(postMessage(target.handle(), 1, 10, 0));
    EXPECT_TRUE(postMessage(target.handle(), 2, 20, 0));
    // The send is handled at once, ahead of the two posts queued before it; 3 * 1000 + 30 = 3030.
    EXPECT_EQ(sendMessage(target.handle(), 3, 30, 0), 3030);
    EXPECT_EQ(log_.size(), 1u) << "posts wait for the event loop";
    deliverPosted();
    EXPECT_EQ(log_, (std::vector<Delivery>{
                        {target.handle(), 3, 30, 0}, {target.handle(), 1, 10, 0}, {target.handle(), 2, 20, 0}}));
}

TEST_F(MessagesTest, PostToATargetDestroyedBeforeDeliveryIsDropped)
{
    auto doomed = std::make_unique<RecordingTarget>(log_);
    EXPECT_TRUE(postMessage(doomed->handle(), 1, 2, 3));
    doomed.reset();
    // A target made after doomed dies must not receive the post addressed to doomed.
    RecordingTarget successor(log_);
    deliverPosted();
    EXPECT_TRUE(log_.empty());
}

} // namespace
