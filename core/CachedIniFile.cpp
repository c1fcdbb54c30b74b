#include "core/CachedIniFile.h"

#include "platform/TickClock.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace zq {

namespace {

constexpr qint64 kNanoseconds = 1000000000;
// Longer than the coarsest clock tick file times are taken from (10 ms at 100 Hz).
constexpr qint64 kSettledNs = 50 * 1000 * 1000;
// File systems whose times have no fraction of a second (ext2 with small inodes, FAT, some network shares) count in
// whole seconds, FAT in twos.
constexpr qint64 kWholeSecondsSettledNs = 2 * kNanoseconds + kSettledNs;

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

bool CachedIniFile::ShowsLaterChanges(const Stamp& stamp, qint64 nowNs)
{
    // File times advance in ticks: a change, in place and to the same size, within the tick of the last one leaves
    // the stamp as it was. Only a stamp older than a whole tick shows every change from now on.
    const bool wholeSeconds = stamp.modifiedNs % kNanoseconds == 0 || stamp.changedNs % kNanoseconds == 0;
    const qint64 tick = wholeSeconds ? kWholeSecondsSettledNs : kSettledNs;
    return stamp.exists && std::max(stamp.modifiedNs, stamp.changedNs) < nowNs - tick;
}

IniFile& CachedIniFile::Current()
{
    // The clock before the stamp and the stamp before the read: a change while it is read shows at the next use,
    // or the copy is not trusted.
    const qint64 nowNs = platform::realTimeNs();
    const Stamp now = StampOf(path_);
    if (!file_ || now != stamp_ || !trusted_) {
        file_.emplace(path_);
        file_->existed();
        ++reads_;
        stamp_ = now;
        trusted_ = ShowsLaterChanges(now, nowNs);
    }
    return *file_;
}

const IniFile& CachedIniFile::Kept()
{
    return file_ ? *file_ : Current();
}

IniFile& CachedIniFile::Fresh()
{
    file_.emplace(IniFile::Empty(path_));
    // Until it is committed the copy holds what the file does not.
    trusted_ = false;
    return *file_;
}

bool CachedIniFile::Commit()
{
    if (!file_ || !file_->hasChanges())
        return true;
    // Stamped before the commit, which leaves a file that already holds these bytes as it is: only such a file,
    // its stamp unchanged at the next use, still holds what the copy holds. A file the commit replaced has a stamp
    // of its own and is read again, for another program may have changed it within the tick of the commit.
    const qint64 nowNs = platform::realTimeNs();
    const Stamp before = StampOf(path_);
    if (!file_->Commit()) {
        file_.reset();
        return false;
    }
    stamp_ = before;
    trusted_ = ShowsLaterChanges(before, nowNs);
    return true;
}

} // namespace zq
