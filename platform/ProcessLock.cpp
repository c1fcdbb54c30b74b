#include "platform/ProcessLock.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace zq::platform {

namespace {

// An open-file-description lock on the whole file: it belongs to the open file rather than to the process, so a
// second object of the same process conflicts with it as another process would, closing some other descriptor of
// the file does not drop it, and another process can ask whether it is held without taking it.
struct flock WholeFile(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

} // namespace

ProcessLock::~ProcessLock()
{
    // Closing gives the lock up. The file is not removed: another process may have it open already and would then
    // lock a file that no later process finds.
    if (fd_ >= 0)
        ::close(fd_);
}

bool ProcessLock::tryLock()
{
    if (fd_ >= 0)
        return true;
    if (path_.isEmpty())
        return false;
    // Whatever the file holds does not matter, an empty one left by a process killed while it created it included:
    // only a live process holds a lock on it. Not inherited by started programs, which would keep it after this one.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct flock range = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        ::close(fd);
        return false;
    }
    // The holder's process id, for people and scripts that look at the file; the lock does not depend on it.
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0) < 0) {
        // A full disk leaves the file empty; the lock holds all the same.
    }
    fd_ = fd;
    return true;
}

bool ProcessLock::isHeld(const QString& path)
{
    if (path.isEmpty())
        return false;
    // No file, no holder: a holder creates the file before it locks it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock range = WholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace zq::platform
