#pragma once

// A test clock: while one exists, tickCount() reads its time and every WindowTimers schedules against it, firing only
// when the test advances the clock. Real waiting and real timers are left to the ordinary clock.

#include <QtGlobal>

#include <map>
#include <utility>

namespace zq::platform {

class WindowTimers;

class ManualClock {
public:
    // The clock starts at `start`; only one ManualClock may exist at a time.
    explicit ManualClock(quint32 start = 100000);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    quint32 now() const { return now_; }
    // Moves time forward by ms, firing every timer that falls due on the way, in time order.
    void advance(int ms);

    // The clock in force, or nullptr.
    static ManualClock* active();

private:
    friend class WindowTimers;

    struct Entry {
        quint64 due;
        int interval;
        quint64 serial; // keeps timers due at the same moment in start order
    };

    void schedule(WindowTimers* owner, int id, int intervalMs);
    void cancel(WindowTimers* owner, int id);
    bool isScheduled(const WindowTimers* owner, int id) const;
    void forget(WindowTimers* owner);

    quint64 time_; // the 64-bit time behind now_, so ordering survives the wrap of the 32-bit count
    quint32 now_;
    quint64 nextSerial_ = 0;
    std::map<std::pair<WindowTimers*, int>, Entry> entries_;
};

} // namespace zq::platform
