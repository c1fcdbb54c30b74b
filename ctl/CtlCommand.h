#pragma once
// The command-line client: parses a command line and runs it against the user's files, the companion or the
// running tool's window. It prints to the given streams and returns the exit code; the process around it is
// main()'s.

#include <QStringList>
#include <QTextStream>

namespace zq {

namespace CtlExit {
inline constexpr int Ok = 0;
inline constexpr int Failed = 1;
inline constexpr int Usage = 2;
// Saved, but not put into effect: no companion answered.
inline constexpr int NotInEffect = 3;
} // namespace CtlExit

int RunCtl(const QStringList& arguments, QTextStream& out, QTextStream& err);

QString CtlUsage();

} // namespace zq
