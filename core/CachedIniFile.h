#pragma once
// An INI file kept in memory between uses. Each use costs one look at the file's identity, size, modification and
// change times; the copy is used again only when that look can tell whether the file changed since it was read, and
// it did not. So a save after a load writes what changed without reading the file a second time.

#include "core/IniFile.h"

#include <QString>

#include <optional>

namespace zq {

class CachedIniFile {
public:
    explicit CachedIniFile(QString path);

    const QString& path() const { return path_; }

    // The file as it is now: the kept copy, or a new read when the file changed since or its times could not show a
    // change.
    IniFile& Current();
    // The kept copy without a look at the file: what Current() gave last, or a read when there is no copy.
    const IniFile& Kept();
    // The copy emptied, for writing the whole file from nothing: the next Commit replaces the file with what is
    // written into it alone. Without a Commit the next Current() reads the file again.
    IniFile& Fresh();
    // Commits the writes made to Current() or Fresh(). When that fails the copy is dropped, so the next use reads
    // what the file really holds rather than the writes that did not reach it.
    bool Commit();
    // How many times the file was read so far; what a caller built from the copy is out of date once this moved.
    quint64 reads() const { return reads_; }

private:
    struct Stamp {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);
    // Whether every change of the file from nowNs on gives it a stamp other than stamp.
    static bool ShowsLaterChanges(const Stamp& stamp, qint64 nowNs);

    QString path_;
    std::optional<IniFile> file_;
    Stamp stamp_;
    // The copy held what the file held at a moment after which every change shows in the stamp.
    bool trusted_ = false;
    quint64 reads_ = 0;
};

} // namespace zq
