#include "platform/TickClock.h"

#include "platform/Clock.h"

#include <chrono>

namespace zq::platform {

quint32 tickCount()
{
    if (const Clock* clock = clockInForce())
        return clock->now();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<quint32>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace zq::platform
