/*
 * Mounts a size-limited tmpfs on a folder when the process runs as root, records in whyNot_ the
 * first step that failed, and detaches the mount on destruction. Fill then writes a file until the
 * kernel reports the disk full.
 */
#include "tests/support/SmallFileSystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zq::test {

SmallFileSystem::SmallFileSystem(QString folder, int sizeKiB) : folder_(std::move(folder))
{
    // Checked first, so an unprivileged run reports its reason without creating the folder.
    if (::geteuid() != 0) {
        whyNot_ = QStringLiteral("mounting a file system needs root");
        return;
    }
    if (!QDir().mkpath(folder_)) {
        whyNot_ = QStringLiteral("cannot create %1").arg(folder_);
        return;
    }
    // For example, sizeKiB 64 gives "size=64k,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        whyNot_ = QStringLiteral("cannot mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem()
{
    // Detached, so a file a crashed child still holds open cannot keep the mount alive.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

bool SmallFileSystem::Fill() const
{
    if (!mounted_)
        return false;
    const QByteArray path = QFile::encodeName(folder_ + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Large blocks first, then single bytes, so even the last partly used page is taken.
    static const char kBlock[4096] = {};
    for (const qsizetype size : {qsizetype(sizeof kBlock), qsizetype(1)}) {
        while (::write(fd, kBlock, static_cast<size_t>(size)) == size) {
        }
    }
    // Each loop stops at its first short or failed write; only ENOSPC left by the last one counts
    // as full, and any other error gives false.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

} // namespace zq::test
