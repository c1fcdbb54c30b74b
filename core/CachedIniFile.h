#pragma once
// An INI file kept in memory between uses. Each use costs one look at the file's identity, size and modification
// time; only a file that was replaced or changed since it was read is read again, and a commit through it keeps the
// copy current. So a save after a load writes what changed without reading the file a second time.

#include "core/IniFile.h"

#include <QString>

#include <optional>

namespace zq {

class CachedIniFile {
public:
    explicit CachedIniFile(QString path);

    const QString& path() const { return path_; }

    // The file as it is now: the kept copy, or a new read when the file changed since.
    IniFile& Current();
    // Commits the writes made to Current(). When that fails the copy is dropped, so the next use reads what the file
    // really holds rather than the writes that did not reach it.
    bool Commit();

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

    QString path_;
    std::optional<IniFile> file_;
    Stamp stamp_;
    bool trusted_ = false;
};

} // namespace zq
