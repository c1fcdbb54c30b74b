#pragma once

// Where the tool's time comes from: the millisecond tick count, the expiry of window timers and the real time that file
// times are compared with. The system clocks and Qt's timers serve unless another clock is put in force; tests put in
// one whose time they move by hand.

#include <QtGlobal>

namespace zq::platform {

class WindowTimers;

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds, cut to 32 bits like tickCount().
    virtual quint32 now() const = 0;
    // Nanoseconds since the epoch, like realTimeNs().
    virtual qint64 realTimeNs() const = 0;
    // The window timers this clock drives in place of Qt's: it expires them through WindowTimers::expire.
    virtual void schedule(WindowTimers* owner, int id, int intervalMs) = 0;
    virtual void cancel(WindowTimers* owner, int id) = 0;
    virtual bool isScheduled(const WindowTimers* owner, int id) const = 0;
    // Drops every timer of an owner that is going away.
    virtual void forget(WindowTimers* owner) = 0;
};

// The clock in force, or nullptr while the system clock serves.
Clock* clockInForce();
// Puts clock in force (nullptr: the system clock again); one at a time, set and cleared from the GUI thread.
void setClockInForce(Clock* clock);

} // namespace zq::platform
