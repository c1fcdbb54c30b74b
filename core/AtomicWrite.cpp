#include "core/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {

namespace {

FileWriter* g_writerOverride = nullptr;
bool g_namedTemporaries = false;

// A temporary is "<target>.partial-" and six letters or digits. Copies a user keeps beside the file
// ("GamingMouse.backup", "GamingMouse.old", "GamingMouse.1") never have that shape, and the sweep below removes
// nothing else; names an older writer used, "<target>" and a bare six-letter suffix, are left alone for that reason.
constexpr char kTemporaryMark[] = ".partial-";
constexpr int kRandomLength = 6;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameAttempts = 100;

qint64 SystemWrite(int fd, const char* data, qint64 size)
{
    return ::write(fd, data, static_cast<size_t>(size));
}

bool SyncAll(int fd)
{
    return (g_writerOverride ? g_writerOverride->sync(fd) : ::fsync(fd)) == 0;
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

QByteArray FolderOf(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : target.left(slash);
}

QByteArray FileNameOf(const QByteArray& target)
{
    return target.mid(target.lastIndexOf('/') + 1);
}

QByteArray TemporaryName(const QByteArray& target)
{
    QByteArray name = target + kTemporaryMark;
    for (int i = 0; i < kRandomLength; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

bool IsTemporaryOf(const char* entry, const QByteArray& fileName)
{
    const QByteArray prefix = fileName + kTemporaryMark;
    if (std::strncmp(entry, prefix.constData(), static_cast<size_t>(prefix.size())) != 0)
        return false;
    const char* random = entry + prefix.size();
    if (std::strlen(random) != kRandomLength)
        return false;
    for (const char* c = random; *c; ++c) {
        if (!std::strchr(kLetters, *c))
            return false;
    }
    return true;
}

// Removes the temporaries of target that no writer holds any more. A writer holds an exclusive lock on its
// temporary from before the file has a name until after the rename, and the kernel drops the lock of a killed
// one: a temporary that can be locked belongs to a writer that is gone. The name is removed only while this lock
// is held and still names the file that was locked, so a live writer's temporary is never taken, whatever the
// timing. Where the file system has no locks nothing can be locked and nothing is removed.
void RemoveStaleTemporaries(const QByteArray& target)
{
    const QByteArray fileName = FileNameOf(target);
    DIR* folder = ::opendir(FolderOf(target).constData());
    if (!folder)
        return;
    const int folderFd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        struct stat named {};
        if (!IsTemporaryOf(entry->d_name, fileName) ||
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
            continue;
        // Opened for writing where allowed: some network file systems grant an exclusive lock only on such a
        // descriptor.
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(folderFd, entry->d_name, O_RDWR | kFlags);
        if (fd < 0)
            fd = ::openat(folderFd, entry->d_name, O_RDONLY | kFlags);
        if (fd < 0)
            continue;
        struct stat locked {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == locked.st_dev &&
            named.st_ino == locked.st_ino)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}

// The new content on its way to target: a file beside it, locked for as long as this object lives so that no
// other writer's sweep takes it for a dead writer's, and removed when it ends unless it was renamed over target.
class Temporary {
public:
    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary()
    {
        if (!name_.isEmpty())
            ::unlink(name_.constData());
        if (fd_ >= 0)
            ::close(fd_);
        if (lock_ >= 0)
            ::close(lock_);
    }

    // A file without a name in target's folder: a kill while it is written leaves nothing behind. False when the
    // file system has no such files.
    bool OpenUnnamed(const QByteArray& target)
    {
        fd_ = ::open(FolderOf(target).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        return fd_ >= 0 && Lock();
    }

    // A new file named as a temporary of target; a killed writer's is removed by the next writer's sweep.
    bool OpenNamed(const QByteArray& target)
    {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = TemporaryName(target);
            fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0) {
                if (errno != EEXIST)
                    return false;
                continue;
            }
            name_ = name;
            if (!Lock())
                return false;
            // Between the creation and the lock the file was free to take: a sweep that took it has removed the
            // name, and a file without a name could never replace target.
            struct stat opened {};
            if (::fstat(fd_, &opened) == 0 && opened.st_nlink > 0)
                return true;
            name_.clear();
            ::close(fd_);
            ::close(lock_);
            fd_ = lock_ = -1;
        }
        return false;
    }

    // Writes bytes with the mode bits a replaced file had, makes sure every byte arrived and closes the file; the
    // lock stays.
    bool Fill(const QByteArray& bytes, SyncToDisk sync, const struct stat* replaced)
    {
        if (replaced)
            ::fchmod(fd_, replaced->st_mode & 07777);
        const bool complete = WriteAll(fd_, bytes) && (sync == SyncToDisk::No || SyncAll(fd_));
        // Some file systems report a failed write only when the file is closed.
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 && complete;
    }

    // Gives a file opened without a name a temporary name beside target. False when the system refuses, as it does
    // without /proc.
    bool Link(const QByteArray& target)
    {
        if (!name_.isEmpty())
            return true;
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(lock_);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = TemporaryName(target);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool RenameOver(const QByteArray& target)
    {
        if (std::rename(name_.constData(), target.constData()) != 0)
            return false;
        name_.clear();
        return true;
    }

private:
    // The lock lives on a descriptor of its own, so that the one written to can be closed and checked before the
    // rename while the lock still holds. Where the file system has no locks, no sweep can take the file either.
    bool Lock()
    {
        lock_ = ::dup(fd_);
        if (lock_ < 0)
            return false;
        ::flock(lock_, LOCK_EX);
        return true;
    }

    int fd_ = -1;
    int lock_ = -1;
    QByteArray name_; // empty while the file has no name, and once it has become target
};

// Temporary file, write, optional flush to disk, close, rename; each step's result counts.
bool WriteAndRename(const QString& path, const QByteArray& bytes, SyncToDisk sync)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const struct stat* replaced = ::stat(target.constData(), &existing) == 0 ? &existing : nullptr;
    if (!g_namedTemporaries) {
        Temporary unnamed;
        if (unnamed.OpenUnnamed(target)) {
            if (!unnamed.Fill(bytes, sync, replaced))
                return false;
            if (unnamed.Link(target))
                return unnamed.RenameOver(target);
        }
    }
    // The file system has no files without a name, or would not give one a name: the file is named from the start.
    Temporary named;
    return named.OpenNamed(target) && named.Fill(bytes, sync, replaced) && named.RenameOver(target);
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

int FileWriter::sync(int fd)
{
    return ::fsync(fd);
}

void setFileWriterForTesting(FileWriter* writer)
{
    g_writerOverride = writer;
}

void setNamedTemporariesForTesting(bool named)
{
    g_namedTemporaries = named;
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

    // Every save clears what killed writers left beside the file, also one that finds nothing to write.
    RemoveStaleTemporaries(QFile::encodeName(target));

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
