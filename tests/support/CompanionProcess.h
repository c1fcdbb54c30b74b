#pragma once
// Starting the companion for tests and benchmarks that need it running, as it runs in a user's session, and ending
// it whatever a test's outcome.

#include "core/CompanionProtocol.h"
#include "platform/ProcessLock.h"
#include "platform/WindowDirectory.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <csignal>

namespace zq::test {

// Starts program with the current environment and its output dropped (nobody reads it, and a full pipe would stall
// the companion), then waits until its window answers; false when it does not start or answer within 5 s.
inline bool StartCompanion(QProcess& process, const QString& program)
{
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {});
    return process.waitForStarted(5000) && platform::waitForWindow(kCompanionTitle, 5000);
}

// Ends the companion that the tool started detached, as hid or any program owning its title: its process id is read
// from the lock of its title. Waits until its window is gone; nothing happens when no companion holds the title.
inline void EndDetachedCompanion()
{
    const QString lock = platform::endpointPath(kCompanionTitle) + QStringLiteral(".lock");
    if (!platform::ProcessLock::isHeld(lock))
        return;
    QFile file(lock);
    const qint64 pid = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), SIGKILL) != 0)
        return;
    const QDeadlineTimer deadline(5000);
    while (platform::ProcessLock::isHeld(lock) && !deadline.hasExpired())
        QThread::msleep(10);
}

// A started process that is killed when the test leaves its scope, passed or failed.
struct RunningProcess {
    QProcess process;
    RunningProcess() = default;
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    ~RunningProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace zq::test
