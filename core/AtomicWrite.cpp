#include "core/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {

namespace {

FileWriter* g_writerOverride = nullptr;

qint64 SystemWrite(int fd, const char* data, qint64 size)
{
    return ::write(fd, data, static_cast<size_t>(size));
}

// Every byte, unbuffered, so a full disk shows at the write that hit it and never later, after the rename.
bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = g_writerOverride ? g_writerOverride->write(fd, data, left) : SystemWrite(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// A new, empty file beside target with a name nobody else uses, or -1. Created with the mode bits of the file it
// replaces, or for a new file with those the user's umask leaves, as any other new file of the user.
int CreateTemporary(const QByteArray& target, QByteArray& name)
{
    struct stat existing {};
    const bool replacing = ::stat(target.constData(), &existing) == 0;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (replacing)
                ::fchmod(fd, existing.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Temporary file, write, optional flush to disk, close, rename; each step's result counts.
bool WriteAndRename(const QString& path, const QByteArray& bytes, SyncToDisk sync)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return false;
    bool complete = WriteAll(fd, bytes) && (sync == SyncToDisk::No || ::fsync(fd) == 0);
    // Some file systems report a failed write only when the file is closed.
    complete = ::close(fd) == 0 && complete;
    if (complete && std::rename(temporary.constData(), target.constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

// The file a link names, followed as far as it goes: the file is replaced and the link stays a link.
QString ResolvedTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

void setFileWriterForTesting(FileWriter* writer)
{
    g_writerOverride = writer;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, SyncToDisk sync)
{
    if (path.isEmpty())
        return false;
    const QString target = ResolvedTarget(path);
    const QFileInfo info(target);
    // Renaming over a read-only file would succeed on Linux; the user's protection must hold, also for root,
    // whom access checks never refuse, hence the look at the mode bits.
    constexpr auto kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (info.isDir() || !info.isWritable() || !(info.permissions() & kAnyWrite)))
        return false;

    // Content that is already there is not written again: saving an unchanged configuration costs a read
    // instead of a flush to disk.
    if (info.exists() && info.size() == bytes.size()) {
        QFile current(target);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
            return true;
    }
    return WriteAndRename(target, bytes, sync);
}

} // namespace zq
