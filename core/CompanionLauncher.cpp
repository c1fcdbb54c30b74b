#include "core/CompanionLauncher.h"

#include "core/CompanionProtocol.h"
#include "platform/ProcessStarter.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/WindowDirectory.h"

#include <QFileInfo>

namespace zq {

CompanionStart EnsureCompanionRunning(int waitMs, const QString& program)
{
    CompanionStart result;
    if (platform::findWindow(kCompanionTitle) != 0) {
        result.wasRunning = result.answering = true;
        return result;
    }
    // A companion that holds its lock runs, however busy: a second one would only find the lock and leave.
    if (platform::SingleInstance::isRunning(kCompanionInstanceName)) {
        result.wasRunning = true;
        return result;
    }
    const QString folder = platform::programFolder();
    const QString executable = program.isEmpty() ? folder + QStringLiteral("hid") : program;
    if (!QFileInfo(executable).isExecutable())
        return result;
    result.started = platform::startDetached(executable, {}, folder);
    // Waiting only until it answers keeps a cold start short; a fixed sleep would always cost the full time.
    result.answering = result.started && platform::waitForWindow(kCompanionTitle, waitMs);
    return result;
}

} // namespace zq
