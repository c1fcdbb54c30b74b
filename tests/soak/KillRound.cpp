#include "tests/soak/KillRound.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace zq::test {

namespace {

// The state letter of /proc/<pid>/stat: 'T' stopped, 'Z' ended and not yet reaped; 0 when the process is gone.
char ProcessState(qint64 pid)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[1024];
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    const QByteArray line(buffer, std::max<ssize_t>(length, 0));
    // The name in parentheses may hold blanks; the state follows the last parenthesis.
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 0;
}

// Whether an open file of the process is a temporary of a save into one of the folders: a file without a name
// ("<folder>/#<inode> (deleted)") or one named "<file>.partial-XXXXXX".
bool HoldsTemporary(qint64 pid, const QList<QByteArray>& folders)
{
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR* dir = ::opendir(fds.constData());
    if (!dir)
        return false;
    bool holds = false;
    while (const dirent* entry = ::readdir(dir)) {
        char target[4096];
        const ssize_t length = ::readlinkat(::dirfd(dir), entry->d_name, target, sizeof target - 1);
        if (length <= 0)
            continue;
        const QByteArray file(target, length);
        for (const QByteArray& folder : folders) {
            if (!file.startsWith(folder + '/'))
                continue;
            const QByteArray name = file.mid(folder.size() + 1);
            holds = holds || (name.startsWith('#') && name.endsWith(" (deleted)")) || name.contains(".partial-");
        }
    }
    ::closedir(dir);
    return holds;
}

} // namespace

KillMoment StopAndKill(qint64 pid, const QStringList& watchedFolders)
{
    if (pid <= 0)
        return KillMoment::Finished;
    QList<QByteArray> folders;
    for (const QString& folder : watchedFolders)
        folders.append(QFile::encodeName(QFileInfo(folder).canonicalFilePath()));

    ::kill(static_cast<pid_t>(pid), SIGSTOP);
    // The signal arrives when the process next leaves the kernel; a write in progress completes first.
    char state = ProcessState(pid);
    for (int wait = 0; wait < 2000 && state != 'T' && state != 'Z' && state != 0; ++wait) {
        ::usleep(500);
        state = ProcessState(pid);
    }
    const KillMoment moment = state == 'Z' || state == 0     ? KillMoment::Finished
                              : HoldsTemporary(pid, folders) ? KillMoment::MidSave
                                                             : KillMoment::Between;
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    return moment;
}

KillMoment StopAndKill(QProcess& process, const QStringList& watchedFolders)
{
    const KillMoment moment =
        StopAndKill(process.state() == QProcess::Running ? process.processId() : 0, watchedFolders);
    process.waitForFinished(10000);
    return moment;
}

void KillTally::Count(KillMoment moment)
{
    ++attempts;
    finished += moment == KillMoment::Finished;
    midSave += moment == KillMoment::MidSave;
}

QString KillTally::Summary(const QString& kind, qint64 elapsedMs) const
{
    return QStringLiteral("%1: %2 processes killed (%3 during a save, %4 of them left a temporary the next save "
                          "removed), %5 more had ended before their kill; %6 s")
        .arg(kind)
        .arg(attempts - finished)
        .arg(midSave)
        .arg(temporariesLeft)
        .arg(finished)
        .arg(elapsedMs / 1000.0, 0, 'f', 1);
}

bool StartQuietly(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForStarted(10000);
}

} // namespace zq::test
