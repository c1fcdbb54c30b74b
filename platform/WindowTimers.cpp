#include "platform/WindowTimers.h"

#include "platform/Clock.h"

#include <QTimer>

namespace zq::platform {

WindowTimers::WindowTimers(std::function<void(int id)> onTimer) : onTimer_(std::move(onTimer)) {}

WindowTimers::~WindowTimers()
{
    if (Clock* clock = clockInForce())
        clock->forget(this);
}

void WindowTimers::start(int id, int intervalMs)
{
    if (Clock* clock = clockInForce()) {
        clock->schedule(this, id, intervalMs);
        return;
    }
    std::unique_ptr<QTimer>& timer = realTimers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { onTimer_(id); });
    }
    timer->start(std::max(intervalMs, 1));
}

void WindowTimers::stop(int id)
{
    if (Clock* clock = clockInForce())
        clock->cancel(this, id);
    if (const auto it = realTimers_.find(id); it != realTimers_.end())
        it->second->stop();
}

bool WindowTimers::isActive(int id) const
{
    if (const Clock* clock = clockInForce(); clock && clock->isScheduled(this, id))
        return true;
    const auto it = realTimers_.find(id);
    return it != realTimers_.end() && it->second->isActive();
}

} // namespace zq::platform
