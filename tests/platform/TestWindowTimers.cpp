/*
 * Drives WindowTimers with a ManualClock. The clock's start value is what tickCount returns, and
 * each advance fires every timer that falls due, in time order, before it returns. The owner's
 * callback receives the timer id.
 */
#include "platform/TickClock.h"
#include "platform/WindowTimers.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace zq::platform;

namespace {

using Firing = std::pair<quint32, int>; // tick count, timer id

TEST(WindowTimersTest, TimersFireInTimeOrderAsTheManualClockAdvances)
{
    ManualClock clock(1000);
    std::vector<Firing> fired;
    WindowTimers timers([&](int id) { fired.emplace_back(tickCount(), id); });
    timers.start(200, 500);
    timers.start(100, 300);
    // The clock moves to 1499: timer 100 fires at 1300, while timer 200 is not due until 1500.
    clock.advance(499);
    EXPECT_EQ(fired, (std::vector<Firing>{{1300, 100}}));
    // The clock moves to 1899: timer 200 fires at 1500 and timer 100 again at 1600; its next
    // firing at 1900 is one tick away.
    clock.advance(400);
    EXPECT_EQ(fired, (std::vector<Firing>{{1300, 100}, {1500, 200}, {1600, 100}}));
    EXPECT_EQ(tickCount(), 1899u);
}

TEST(WindowTimersTest, ACallbackMayStopItsTimerAndStartAnother)
{
    ManualClock clock(0);
    std::vector<Firing> fired;
    std::unique_ptr<WindowTimers> timers;
    timers = std::make_unique<WindowTimers>([&](int id) {
        fired.emplace_back(tickCount(), id);
        if (id == 200) {
            timers->stop(200);
            timers->start(100, 100);
        }
    });
    timers->start(200, 500);
    clock.advance(750);
    // Timer 200 fires at 500, stops itself and starts timer 100, which fires at 600 and 700.
    EXPECT_EQ(fired, (std::vector<Firing>{{500, 200}, {600, 100}, {700, 100}}));
    EXPECT_FALSE(timers->isActive(200));
    EXPECT_TRUE(timers->isActive(100));

    // Restarting puts the next expiry a whole interval after now.
    timers->start(100, 100);
    clock.advance(99);
    EXPECT_EQ(fired.size(), 3u);

    timers.reset();
    clock.advance(1000); // a destroyed owner's timers are gone
    EXPECT_EQ(fired.size(), 3u);
}

TEST(TickClockTest, WrapsLikeA32BitCount)
{
    ManualClock clock(0xFFFFFF00u);
    clock.advance(0x200);
    // 0xFFFFFF00 plus 0x200 wraps to 0x100, yet unsigned subtraction still gives the elapsed
    // 0x200.
    EXPECT_EQ(tickCount(), 0x100u);
    EXPECT_EQ(tickCount() - 0xFFFFFF00u, 0x200u);
}

} // namespace
