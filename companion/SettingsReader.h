#pragma once
// Loads the settings file the way the tool does (unset marks, load, range repair) for a process that must never
// write it, and says in words why a file is refused. Which profile to use from it is left to the caller.

#include "core/ProfileSet.h"

#include <QString>

namespace zq::companion {

class SettingsReader {
public:
    // Fills set from the file at path and repairs out-of-range values in memory; the file is only read. False,
    // with set unspecified and `reason` saying why, when the file is missing, a folder or another non-regular file,
    // unreadable, or has no "Setting" section holding any of the global settings (which is what random bytes look like,
    // too).
    static bool Read(const QString& path, ProfileSet& set, QString& reason);
};

} // namespace zq::companion
