/*
 * Drives WindowTimers from test-controlled time: schedule, cancel and forget edit a map keyed by
 * owner and timer id, and advance fires the earliest due entry again and again until none is due
 * by the target. The clock installs itself as the clock in force in its constructor and removes
 * itself in its destructor, so it is in force exactly while it lives.
 */
#include "tests/support/ManualClock.h"

#include "platform/TickClock.h"
#include "platform/WindowTimers.h"

#include <algorithm>

namespace zq::platform {

ManualClock::ManualClock(quint32 start)
    : start_(start), realStartNs_(zq::platform::realTimeNs()), time_(start), now_(start)
{
    setClockInForce(this);
}

qint64 ManualClock::realTimeNs() const
{
    // Real time moves with the manual time: after advance(250) it reads 250000000 ns past the
    // system time at construction.
    return realStartNs_ + static_cast<qint64>(time_ - start_) * 1000 * 1000;
}

ManualClock::~ManualClock()
{
    setClockInForce(nullptr);
}

void ManualClock::advance(int ms)
{
    const quint64 target = time_ + static_cast<quint64>(std::max(ms, 0));
    for (;;) {
        // The earliest timer due by the target; a callback may start, stop or destroy timers, so look again each time.
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.due > target)
                continue;
            if (next == entries_.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.serial < next->second.serial))
                next = it;
        }
        if (next == entries_.end())
            break;
        time_ = next->second.due;
        now_ = static_cast<quint32>(time_);
        WindowTimers* owner = next->first.first;
        const int id = next->first.second;
        // The entry is rescheduled before its callback runs, so a callback that cancels or
        // restarts its own timer has the last word. A zero interval still moves on by 1 ms, so one
        // timer cannot fire forever at one moment.
        next->second.due += static_cast<quint64>(std::max(next->second.interval, 1));
        next->second.serial = nextSerial_++;
        owner->expire(id);
    }
    time_ = target;
    now_ = static_cast<quint32>(time_);
}

void ManualClock::schedule(WindowTimers* owner, int id, int intervalMs)
{
    entries_[{owner, id}] = Entry{time_ + static_cast<quint64>(std::max(intervalMs, 1)), intervalMs, nextSerial_++};
}

void ManualClock::cancel(WindowTimers* owner, int id)
{
    entries_.erase({owner, id});
}

bool ManualClock::isScheduled(const WindowTimers* owner, int id) const
{
    return entries_.count({const_cast<WindowTimers*>(owner), id}) != 0;
}

void ManualClock::forget(WindowTimers* owner)
{
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->first.first == owner ? entries_.erase(it) : std::next(it);
}

} // namespace zq::platform
