#include "tests/support/CoarseTimeFileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/mount.h>
#include <unistd.h>

namespace zq::test {

namespace {

constexpr qint64 kImageBytes = 2 * 1024 * 1024;
constexpr int kToolTimeoutMs = 30000;

// Runs program with arguments; empty when it succeeded, else what went wrong.
QString Run(const QString& program, const QStringList& arguments)
{
    // Root's tools may lie outside a test's PATH.
    QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (found.isEmpty())
        return QStringLiteral("%1 is not installed").arg(program);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(found, arguments);
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()).trimmed());
    return QString();
}

} // namespace

CoarseTimeFileSystem::CoarseTimeFileSystem(const QString& workFolder)
    : folder_(workFolder + QStringLiteral("/mounted"))
{
    if (::geteuid() != 0) {
        whyNot_ = QStringLiteral("mounting a file system needs root");
        return;
    }
    const QString image = workFolder + QStringLiteral("/ext2.img");
    QFile imageFile(image);
    if (!QDir().mkpath(folder_) || !imageFile.open(QIODevice::WriteOnly) || !imageFile.resize(kImageBytes)) {
        whyNot_ = QStringLiteral("cannot make %1").arg(image);
        return;
    }
    imageFile.close();
    whyNot_ = Run(QStringLiteral("mke2fs"), {"-q", "-F", "-t", "ext2", "-I", "128", image});
    if (whyNot_.isEmpty())
        whyNot_ = Run(QStringLiteral("mount"), {"-o", "loop", image, folder_});
    mounted_ = whyNot_.isEmpty();
}

CoarseTimeFileSystem::~CoarseTimeFileSystem()
{
    // Detached, so a file still open cannot keep the mount alive; the loop device goes with the last user.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

} // namespace zq::test
