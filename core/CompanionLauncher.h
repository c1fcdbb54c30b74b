#pragma once
// Makes sure the companion process is running before the tool needs it: starts it from the program folder
// when its window cannot be found and waits, briefly, until it answers. What the companion does is its own.

#include <QString>

namespace zq {

// How long the tool waits for a companion it started to answer.
inline constexpr int kCompanionStartWaitMs = 1000;

struct CompanionStart {
    bool wasRunning = false; // found without starting anything: its window answered, or its lock is held
    bool started = false;    // a process was started
    bool answering = false;  // its window answers now
};

// Looks for the companion's window; if missing and no companion holds its lock, starts `program` (default: hid in
// the program folder) detached, in the program folder, and waits up to waitMs for its window. A missing program is
// not an error.
CompanionStart EnsureCompanionRunning(int waitMs = kCompanionStartWaitMs, const QString& program = QString());

} // namespace zq
