/*
 * Forwards to QProcess::startDetached, which passes the arguments as a list without a shell.
 */
#include "platform/ProcessStarter.h"

#include <QProcess>

namespace zq::platform {

bool startDetached(const QString& program, const QStringList& args, const QString& workingFolder)
{
    return QProcess::startDetached(program, args, workingFolder);
}

} // namespace zq::platform
