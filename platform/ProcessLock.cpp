#include "platform/ProcessLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zq::platform {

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
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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

} // namespace zq::platform
