#pragma once
// Starting the companion for tests and benchmarks that need it running, as it runs in a user's session, and ending
// it whatever a test's outcome.

#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"

#include <QProcess>
#include <QString>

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
