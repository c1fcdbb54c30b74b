#include "core/AtomicWrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

namespace zq {

namespace {

// Temporary file, write, rename: the steps of QSaveFile without its flush to disk.
bool WriteAndRename(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return false;
    const bool written = temporary.write(bytes) == bytes.size() && temporary.flush();
    temporary.close();
    if (written && std::rename(QFile::encodeName(temporary.fileName()).constData(),
                               QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(temporary.fileName());
    return false;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, SyncToDisk sync)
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

    if (sync == SyncToDisk::No)
        return WriteAndRename(path, bytes);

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
