#pragma once

// The millisecond tick count the tool measures short intervals with (click spacing, delays), wrapping at 32 bits like
// the Windows tick count, and the real time file times are compared with. Scheduling work at those times is left to
// WindowTimers; a Clock put in force replaces the system clocks.

#include <QtGlobal>

namespace zq::platform {

// Milliseconds of a monotonic clock, cut to 32 bits; differences are taken in unsigned arithmetic.
quint32 tickCount();

// Nanoseconds since the epoch of the real-time clock, the one the file systems stamp files with.
qint64 realTimeNs();

} // namespace zq::platform
