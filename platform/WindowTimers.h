#pragma once

// The numbered timers of one window: start, restart and stop a timer by its id, and have a callback run with the id on
// every expiry. What a timer id means is left to the window; while a Clock is in force, timers follow that clock.

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace zq::platform {

class WindowTimers {
public:
    explicit WindowTimers(std::function<void(int id)> onTimer);
    ~WindowTimers();
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // Starts the timer, or restarts it with the new interval when it runs already.
    void start(int id, int intervalMs);
    void stop(int id);
    bool isActive(int id) const;
    // Runs the callback for id as its expiry does; for the clock in force, which drives the timers itself.
    void expire(int id) { onTimer_(id); }

private:
    std::function<void(int)> onTimer_;
    std::map<int, std::unique_ptr<QTimer>> realTimers_;
};

} // namespace zq::platform
