#pragma once

// Gives the per-user folders the tool keeps its files in (settings, state, sockets and locks) and the desktop folders
// its file dialogs start from, following the XDG conventions. Reading and writing the files is left to the callers.

#include <QString>

#include <optional>

namespace zq::platform {

// $XDG_CONFIG_HOME/Quarvel/ZQ4105/ (default ~/.config/Quarvel/ZQ4105/), with a trailing '/'.
QString configFolder();

// Creates the configuration folder level by level; failures are ignored. Returns whether it exists afterwards.
bool ensureConfigFolder();

// $XDG_STATE_HOME/Quarvel/ZQ4105/ (default ~/.local/state/Quarvel/ZQ4105/), with a trailing '/'.
QString stateFolder();

// Creates the state folder with its parents. Returns whether it exists afterwards.
bool ensureStateFolder();

// The desktop folder, or the home folder when there is none; with a trailing '/'.
QString desktopFolder();

// The pictures folder, or the home folder when there is none; with a trailing '/'.
QString picturesFolder();

// A private folder for sockets and locks, with a trailing '/': $XDG_RUNTIME_DIR when it is a directory owned by this
// user and closed to others, else /tmp/zq4105-<uid> (created with mode 0700). Empty when neither can be trusted.
QString runtimeFolder();

// Path in runtimeFolder() for a named object. The name is reduced to a safe file name (letters, digits, '_' and '-'
// plus a hash of the whole name), so no character of it reaches the file system as such. Empty without a folder.
QString runtimeFilePath(const QString& name, const QString& suffix);

// Replaces /tmp as the parent of the fallback runtime folder; std::nullopt restores /tmp.
void setRuntimeFallbackParentForTesting(const std::optional<QString>& parent);

} // namespace zq::platform
