#include "platform/TickClock.h"

#include "platform/Clock.h"

#include <chrono>

#include <time.h>

namespace zq::platform {

quint32 tickCount()
{
    if (const Clock* clock = clockInForce())
        return clock->now();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<quint32>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

qint64 realTimeNs()
{
    if (const Clock* clock = clockInForce())
        return clock->realTimeNs();
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    return static_cast<qint64>(clock.tv_sec) * 1000000000 + clock.tv_nsec;
}

} // namespace zq::platform
