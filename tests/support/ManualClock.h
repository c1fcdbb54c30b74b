#pragma once

// A test clock: while one exists it is the clock in force, so tickCount() and realTimeNs() read its time and every
// WindowTimers schedules against it, firing only when the test advances the clock. Its real time starts at the system's
// real time when it is made, for comparing with the times of files written since. Real waiting and real timers are
// left to the system clock.

#include "platform/Clock.h"

#include <QtGlobal>

#include <map>
#include <utility>

namespace zq::platform {

class ManualClock : public Clock {
public:
    // The clock starts at `start`; only one ManualClock may exist at a time.
    explicit ManualClock(quint32 start = 100000);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    quint32 now() const override { return now_; }
    qint64 realTimeNs() const override;
    // Moves time forward by ms, firing every timer that falls due on the way, in time order.
    void advance(int ms);

    void schedule(WindowTimers* owner, int id, int intervalMs) override;
    void cancel(WindowTimers* owner, int id) override;
    bool isScheduled(const WindowTimers* owner, int id) const override;
    void forget(WindowTimers* owner) override;

private:
    struct Entry {
        quint64 due;
        int interval;
        quint64 serial; // keeps timers due at the same moment in start order
    };

    const quint64 start_;
    const qint64 realStartNs_;
    quint64 time_; // the 64-bit time behind now_, so ordering survives the wrap of the 32-bit count
    quint32 now_;
    quint64 nextSerial_ = 0;
    std::map<std::pair<WindowTimers*, int>, Entry> entries_;
};

} // namespace zq::platform
