#pragma once

// Starts a program detached from this process, passing the program, its arguments and its working folder directly,
// without a shell, so spaces and quotes in them need no quoting. Waiting for or talking to the program is left to the
// caller (the window directory, for the companion).

#include <QString>
#include <QStringList>

namespace zq::platform {

// True when the program was started. An empty working folder keeps this process's current folder.
bool startDetached(const QString& program, const QStringList& args, const QString& workingFolder);

} // namespace zq::platform
