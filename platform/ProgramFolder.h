#pragma once

// Locates the program folder and turns the backslash paths of the tool and its skin files into native paths inside it.
// It only resolves names; opening, reading and creating the files is left to the callers.

#include <QString>

namespace zq::platform {

// The folder of the running executable, with a trailing '/'.
QString programFolder();

// Makes programFolder() return `folder` (a trailing '/' is added); an empty string restores the real folder.
void setProgramFolderForTesting(const QString& folder);

// Turns a Windows-style path relative to the program folder ("skins\\Menu\\a.png") into a native absolute path.
// Each component is matched without regard to letter case (an exact match wins, otherwise the first match in sorted
// order); from the first component that does not exist on, the rest is appended as written so that a file can be
// created there. Absolute paths are only converted. A ".." component yields an empty string.
QString resolveProgramPath(const QString& backslashPath);

} // namespace zq::platform
