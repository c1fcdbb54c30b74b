#include "companion/SettingsReader.h"

#include "core/ConfigurationStore.h"
#include "core/IniFile.h"

#include <QFileInfo>

namespace zq::companion {

namespace {

// IniFile gives defaults for missing keys; asking twice with different defaults tells a missing key from a value.
bool HasKey(const IniFile& ini, const QString& section, const QString& key)
{
    return ini.GetString(section, key, QStringLiteral("a")) != QStringLiteral("a") ||
           ini.GetString(section, key, QStringLiteral("b")) != QStringLiteral("b");
}

// The numbers among the global settings; a background picture alone, or section numbers alone, make no settings file.
bool HasGlobalSettings(const IniFile& ini)
{
    const QString section = QString::fromLatin1(kSettingsSection);
    for (const SettingField& field : SettingFields()) {
        if (field.number && HasKey(ini, section, QLatin1String(field.key)))
            return true;
    }
    return false;
}

} // namespace

bool SettingsReader::Read(const QString& path, ProfileSet& set, QString& reason)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        reason = QStringLiteral("settings file %1 is missing").arg(path);
        return false;
    }
    if (info.isDir()) {
        reason = QStringLiteral("settings file %1 is a folder").arg(path);
        return false;
    }
    // A pipe or device could block the reader for good or never end.
    if (!info.isFile()) {
        reason = QStringLiteral("settings file %1 is not a regular file").arg(path);
        return false;
    }
    const IniFile ini(path);
    if (!ini.existed()) {
        reason = QStringLiteral("settings file %1 cannot be read").arg(path);
        return false;
    }
    // Without the global settings, defaults would replace whatever the device holds: better to keep it as it is.
    if (!HasGlobalSettings(ini)) {
        reason = QStringLiteral("settings file %1 has no [Setting] section").arg(path);
        return false;
    }
    // Only the profiles the companion uses are read: the active one and the one the tool shows. They come from the
    // sections the file names, as a whole load takes them, and are repaired as it repairs them.
    set.MarkUnset();
    LoadSettings(ini, set);
    const std::array<std::int32_t, kProfileSlots> named = set.sectionNumbers;
    set.Validate();
    for (const int slot : {set.Active, set.Current}) {
        LoadProfile(ini, set.profiles[slot], named[slot], false);
        set.profiles[slot].Validate(false);
    }
    return true;
}

} // namespace zq::companion
