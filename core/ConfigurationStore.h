#pragma once
// Moves a ProfileSet between memory and the settings file, key by key in the file's fixed order, a profile's keys as
// its field table lists them. Each operation reads the file at most once and writes it at most once, atomically; range
// repair is left to ProfileSet::Validate, and what is shown to the user on a failed write is left to the callers.

#include "core/CachedIniFile.h"
#include "core/IniFile.h"
#include "core/ProfileSet.h"

#include <QString>

namespace zq {

// Section of a profile exchange file, which holds one profile.
inline constexpr char kSingleProfileSection[] = "ProfileSetting";
// Section of the settings file holding the global settings and the slots' section numbers.
inline constexpr char kSettingsSection[] = "Setting";

QString ProfileSectionName(int number, bool single);

// Operations on an open file; the caller commits. The saves write each slot in use to a section of its own, taking
// the section numbers from ProfileSet::DistinctSectionNumbers; SaveSettings first copies the section a slot was
// loaded from into its new one when that number differs from the file's.
void LoadSettings(const IniFile& ini, ProfileSet& set);
void SaveSettings(IniFile& ini, const ProfileSet& set);
void LoadProfile(const IniFile& ini, ProfileRecord& record, int number, bool single);
void SaveProfile(IniFile& ini, const ProfileRecord& record, int number, bool single);
void LoadAll(const IniFile& ini, ProfileSet& set);
void SaveAll(IniFile& ini, const ProfileSet& set);

// The same on a path, each a complete store operation. Saves return false when the file was not written.
void LoadSettings(const QString& path, ProfileSet& set);
bool SaveSettings(const QString& path, const ProfileSet& set);
void LoadProfile(const QString& path, ProfileRecord& record, int number, bool single);
bool SaveProfile(const QString& path, const ProfileRecord& record, int number, bool single);
void LoadAll(const QString& path, ProfileSet& set);
bool SaveAll(const QString& path, const ProfileSet& set);

// Start-up and reload: marks live unset, loads path (the settings file when empty), repairs it, and writes
// a complete file when none existed. Returns false only when that first write failed.
bool LoadConfiguration(ProfileSet& live, const QString& path, const QString& settingsPath);
// The same through a kept copy of the file, which then holds what was loaded for the saves that follow.
bool LoadConfiguration(ProfileSet& live, CachedIniFile& file);

// Loads and repairs the settings file at path without ever writing it, for readers such as the companion.
ProfileSet ReadConfiguration(const QString& path);

} // namespace zq
