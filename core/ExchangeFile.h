#pragma once
// Exchange files carry one profile or one library entry from one configuration to another: a few kilobytes of INI
// text. Whatever else a file dialog may hand over (a picture, a video, random bytes) is refused before it is read
// whole, so an import neither freezes the window nor takes such a file for an entry. What an exchange file must hold
// beyond text is left to its importer.

#include "core/IniFile.h"

#include <QString>

#include <optional>

namespace zq {

// Far above any exchange file the tool writes (a profile stays below 32 KB even as UTF-16 with every path at its
// longest, and an export may keep what the chosen file held before), yet read in a moment.
inline constexpr qint64 kMaxExchangeFileSize = 1024 * 1024;

// The exchange file at path, or nullopt when it is no regular readable file, is larger than kMaxExchangeFileSize or
// does not hold text.
std::optional<IniFile> ReadExchangeFile(const QString& path);

} // namespace zq
