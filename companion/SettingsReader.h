#pragma once
// Loads the settings file the way the tool does (unset marks, load, range repair) for a process that must never
// write it, and says in words why a file is refused. Which profile to use from it is left to the caller.

#include "core/ProfileSet.h"

#include <QString>

namespace zq::companion {

class SettingsReader {
public:
    // Fills the settings and the active and current profiles of set from the file at path, as a whole load with its
    // repairs would; the other profiles keep their repaired unset marks. The file is only read. False, with set
    // unspecified and `reason` saying why, when the file is missing, a folder or another non-regular file, unreadable,
    // or has no "Setting" section holding any of the global settings (which is what random bytes look like, too).
    static bool Read(const QString& path, ProfileSet& set, QString& reason);
};

} // namespace zq::companion
