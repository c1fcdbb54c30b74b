/*
 * Keeps the clock in force in one file-level pointer; null means the system clock.
 */
#include "platform/Clock.h"

namespace zq::platform {

namespace {
Clock* g_clock = nullptr;
}

Clock* clockInForce()
{
    return g_clock;
}

void setClockInForce(Clock* clock)
{
    Q_ASSERT(!clock || !g_clock);
    g_clock = clock;
}

} // namespace zq::platform
