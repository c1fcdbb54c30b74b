/*
 * Reads and sets a file's modification and change times, as nanoseconds since the epoch, through
 * stat and utimensat. It also moves a ManualClock's real time, or the process itself, past those
 * times, so a test can stage a file that looks untouched or one rewritten within the same second.
 */
#include "tests/support/FileTimes.h"

#include "tests/support/ManualClock.h"

#include <QFile>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace zq::test {

namespace {

constexpr qint64 kNanoseconds = 1000000000;

qint64 Nanoseconds(const timespec& time)
{
    return static_cast<qint64>(time.tv_sec) * kNanoseconds + time.tv_nsec;
}

} // namespace

FileTimes TimesOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

bool SetModificationTime(const QString& path, qint64 modifiedNs)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone; for example, 1500000000
    // ns splits into 1 s and 500000000 ns.
    const timespec times[2] = {{0, UTIME_OMIT}, {modifiedNs / kNanoseconds, modifiedNs % kNanoseconds}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

void AdvancePastFileTimes(platform::ManualClock& clock, const QString& path, int ms)
{
    const FileTimes times = TimesOf(path);
    const qint64 targetNs = std::max(times.modifiedNs, times.changedNs) + static_cast<qint64>(ms) * 1000 * 1000;
    const qint64 aheadNs = targetNs - clock.realTimeNs();
    if (aheadNs > 0)
        clock.advance(static_cast<int>((aheadNs + 999999) / 1000000));
}

void WaitForNewSecond()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A little past the turn: file times come from a clock that may lag the real-time clock by a tick.
    QThread::usleep(static_cast<unsigned long>((kNanoseconds - now.tv_nsec) / 1000 + 20000));
}

} // namespace zq::test
