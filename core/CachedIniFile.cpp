#include "core/CachedIniFile.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

namespace zq {

namespace {

constexpr qint64 kNanoseconds = 1000000000;
// Longer than the coarsest clock tick file times are taken from (10 ms at 100 Hz).
constexpr qint64 kSettledNs = 50 * 1000 * 1000;

} // namespace

CachedIniFile::CachedIniFile(QString path) : path_(std::move(path)) {}

CachedIniFile::Stamp CachedIniFile::StampOf(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true,
            static_cast<quint64>(info.st_dev),
            static_cast<quint64>(info.st_ino),
            static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * kNanoseconds + info.st_mtim.tv_nsec,
            static_cast<qint64>(info.st_ctim.tv_sec) * kNanoseconds + info.st_ctim.tv_nsec};
}

IniFile& CachedIniFile::Current()
{
    // Stamped before the read: a change while it is read shows as a different stamp at the next use.
    const Stamp now = StampOf(path_);
    if (!file_ || now != stamp_ || !now.exists || !trusted_) {
        file_.emplace(path_);
        file_->existed();
        stamp_ = now;
        // File times advance in clock ticks: a file changed within the last few of them could change again, in
        // place and to the same size, without its stamp showing it. Such a copy serves this use only.
        timespec clock{};
        ::clock_gettime(CLOCK_REALTIME, &clock);
        const qint64 nowNs = static_cast<qint64>(clock.tv_sec) * kNanoseconds + clock.tv_nsec;
        trusted_ = now.modifiedNs < nowNs - kSettledNs && now.changedNs < nowNs - kSettledNs;
    }
    return *file_;
}

bool CachedIniFile::Commit()
{
    if (!file_ || !file_->hasChanges())
        return true;
    if (!file_->Commit()) {
        file_.reset();
        return false;
    }
    // The file now holds what the copy holds, whatever its time says.
    stamp_ = StampOf(path_);
    trusted_ = true;
    return true;
}

} // namespace zq
