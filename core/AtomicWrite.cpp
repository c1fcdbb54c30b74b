#include "core/AtomicWrite.h"

#include <QFileInfo>
#include <QSaveFile>

namespace zq {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Renaming over a read-only file would succeed on Linux; the user's protection must hold, also for root,
    // whom access checks never refuse, hence the look at the mode bits.
    constexpr auto kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (info.isDir() || !info.isWritable() || !(info.permissions() & kAnyWrite)))
        return false;

    // Content that is already there is not written again: saving an unchanged configuration costs a read
    // instead of a flush to disk.
    if (info.exists() && info.size() == bytes.size()) {
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
            return true;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit(); // flushes to disk, then renames
}

} // namespace zq
