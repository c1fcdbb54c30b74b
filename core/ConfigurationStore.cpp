#include "core/ConfigurationStore.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zq {

namespace {

const QString kSettingSection = QStringLiteral("Setting");

// Names of the numbered keys, made once: the store writes some three hundred keys per save.
class IndexedKey {
public:
    explicit IndexedKey(const char* prefix)
    {
        for (int d = 0; d < 7; ++d)
            names_[d] = QLatin1String(prefix) + QString::number(d);
    }
    const QString& operator[](int d) const { return names_[d]; }

private:
    std::array<QString, 7> names_;
};

const IndexedKey kDpiValue("DPI_Value");
const IndexedKey kDpiColor("DPI_Color");
const IndexedKey kLightColor("light_Color");
const IndexedKey kLightCycle("light_Cycle");
const IndexedKey kExePath("ExePath");
const IndexedKey kExeName("ExeName");
const IndexedKey kButtonAssigned("ButtonAssigned");

int ToInt(ColorRef colour)
{
    return static_cast<int>(colour);
}

} // namespace

QString ProfileSectionName(int number, bool single)
{
    return single ? QString::fromLatin1(kSingleProfileSection) : QStringLiteral("Profile%1Setting").arg(number);
}

void LoadSettings(const IniFile& ini, ProfileSet& set)
{
    const QString& s = kSettingSection;
    set.Totle = ini.GetInt(s, QStringLiteral("Totle"), kProfileSlots);
    set.Current = ini.GetInt(s, QStringLiteral("Current"), 0);
    set.Active = ini.GetInt(s, QStringLiteral("Active"), 0);
    set.Show_TrayIcon = ini.GetInt(s, QStringLiteral("Show_TrayIcon"), 1);
    set.Show_OSD = ini.GetInt(s, QStringLiteral("Show_OSD"), 1);
    set.lan_id = ini.GetInt(s, QStringLiteral("lan_id"), 1);
    set.BGFilesPath = ini.GetString(s, QStringLiteral("BGFilesPath"), QString());
    for (int i = 0; i < set.SlotsInUse(); ++i)
        set.sectionNumbers[i] = ini.GetInt(s, QString::number(i), i);
}

void SaveSettings(IniFile& ini, const ProfileSet& set)
{
    const QString& s = kSettingSection;
    const std::array<std::int32_t, kProfileSlots> numbers = set.DistinctSectionNumbers();
    // A slot that shared its section in the file was given one of its own at the load, in memory only. Before its
    // new number is written, its new section gets a copy of what it was loaded from, so that a save of the settings
    // alone (an import) leaves every slot reading back what it read before. All are read before any is written.
    std::vector<std::pair<int, ProfileRecord>> moved;
    for (int i = 0; i < set.SlotsInUse(); ++i) {
        const int named = ini.GetInt(s, QString::number(i), i);
        if (named == numbers[i])
            continue;
        moved.emplace_back(numbers[i], ProfileRecord());
        LoadProfile(ini, moved.back().second, named, false);
    }
    for (const auto& [number, record] : moved)
        SaveProfile(ini, record, number, false);

    ini.WriteInt(s, QStringLiteral("Totle"), set.Totle);
    ini.WriteInt(s, QStringLiteral("Current"), set.Current);
    ini.WriteInt(s, QStringLiteral("Active"), set.Active);
    ini.WriteInt(s, QStringLiteral("Show_TrayIcon"), set.Show_TrayIcon);
    ini.WriteInt(s, QStringLiteral("Show_OSD"), set.Show_OSD);
    ini.WriteInt(s, QStringLiteral("lan_id"), set.lan_id);
    ini.WriteString(s, QStringLiteral("BGFilesPath"), set.BGFilesPath.toQString());
    for (int i = 0; i < set.SlotsInUse(); ++i)
        ini.WriteInt(s, QString::number(i), numbers[i]);
}

void LoadProfile(const IniFile& ini, ProfileRecord& record, int number, bool single)
{
    const QString s = ProfileSectionName(number, single);
    const auto getInt = [&](const QString& key, int defaultValue) { return ini.GetInt(s, key, defaultValue); };
    const auto getString = [&](const QString& key) { return ini.GetString(s, key, QString()); };

    ProfileRecord loaded;
    loaded.GroupID = getInt(QStringLiteral("GroupID"), 0);
    loaded.DPI_Cur = getInt(QStringLiteral("DPI_Cur"), 1);
    for (int d = 0; d < kDpiStages; ++d) {
        loaded.DPI_Value[d] = getInt(kDpiValue[d], d + 1);
        loaded.DPI_Color[d] = static_cast<ColorRef>(getInt(kDpiColor[d], ToInt(kDefaultDpiColors[d])));
    }
    loaded.POLLRATE_VALUE = getInt(QStringLiteral("POLLRATE_VALUE"), 2);
    loaded.Enable_light = getInt(QStringLiteral("Enable_light"), 1);
    loaded.Cycle_enable = getInt(QStringLiteral("Cycle_enable"), 0);
    loaded.light_type = getInt(QStringLiteral("light_type"), 0);
    loaded.light_bright = getInt(QStringLiteral("light_bright"), 5);
    loaded.light_speed = getInt(QStringLiteral("light_speed"), 3);
    loaded.light_bright_colorID = getInt(QStringLiteral("light_bright_colorID"), 0);
    for (int d = 0; d < kLightColors; ++d)
        loaded.light_Color[d] = static_cast<ColorRef>(getInt(kLightColor[d], ToInt(kDefaultLightColor)));
    for (int d = 0; d < kLightColors; ++d)
        loaded.light_Cycle[d] = static_cast<ColorRef>(getInt(kLightCycle[d], ToInt(kDefaultLightCycle[d])));
    loaded.DBClick_Speed = getInt(QStringLiteral("DBClick_Speed"), 4);
    loaded.Scroll_Speed = getInt(QStringLiteral("Scroll_Speed"), 3);
    loaded.scroll_page = getInt(QStringLiteral("scroll_page"), 0);
    loaded.Mouse_Speed = getInt(QStringLiteral("Mouse_Speed"), 5);
    loaded.mouse_enhance = getInt(QStringLiteral("mouse_enhance"), 0);
    loaded.Profil_Name = getString(QStringLiteral("Profil_Name"));
    loaded.SYNCFilesPath = getString(QStringLiteral("SYNCFilesPath"));
    for (int d = 0; d < kButtonsPerProfile; ++d) {
        loaded.ExePath[d] = getString(kExePath[d]);
        loaded.ExeName[d] = getString(kExeName[d]);
        ButtonAssignment& button = loaded.ButtonAssigned[d];
        if (!ini.GetStruct(s, kButtonAssigned[d], &button, sizeof button)) {
            // Marks that validation turns into the button's default.
            button = ButtonAssignment{};
            button.buttonNumber = static_cast<std::uint8_t>(d + 1);
            button.functionCode = FunctionCode::Unset;
            button.libraryIndex = -1;
        }
    }
    record = loaded;
}

void SaveProfile(IniFile& ini, const ProfileRecord& record, int number, bool single)
{
    const QString s = ProfileSectionName(number, single);
    const auto putInt = [&](const QString& key, int value) { ini.WriteInt(s, key, value); };
    const auto putString = [&](const QString& key, const QString& value) { ini.WriteString(s, key, value); };

    putInt(QStringLiteral("GroupID"), record.GroupID);
    putInt(QStringLiteral("DPI_Cur"), record.DPI_Cur);
    for (int d = 0; d < kDpiStages; ++d) {
        putInt(kDpiValue[d], record.DPI_Value[d]);
        putInt(kDpiColor[d], ToInt(record.DPI_Color[d]));
    }
    putInt(QStringLiteral("POLLRATE_VALUE"), record.POLLRATE_VALUE);
    putInt(QStringLiteral("Enable_light"), record.Enable_light);
    putInt(QStringLiteral("Cycle_enable"), record.Cycle_enable);
    putInt(QStringLiteral("light_type"), record.light_type);
    putInt(QStringLiteral("light_bright"), record.light_bright);
    putInt(QStringLiteral("light_speed"), record.light_speed);
    putInt(QStringLiteral("light_bright_colorID"), record.light_bright_colorID);
    for (int d = 0; d < kLightColors; ++d)
        putInt(kLightColor[d], ToInt(record.light_Color[d]));
    for (int d = 0; d < kLightColors; ++d)
        putInt(kLightCycle[d], ToInt(record.light_Cycle[d]));
    putInt(QStringLiteral("DBClick_Speed"), record.DBClick_Speed);
    putInt(QStringLiteral("Scroll_Speed"), record.Scroll_Speed);
    putInt(QStringLiteral("scroll_page"), record.scroll_page);
    putInt(QStringLiteral("Mouse_Speed"), record.Mouse_Speed);
    putInt(QStringLiteral("mouse_enhance"), record.mouse_enhance);
    putString(QStringLiteral("Profil_Name"), record.Profil_Name.toQString());
    putString(QStringLiteral("SYNCFilesPath"), record.SYNCFilesPath.toQString());
    for (int d = 0; d < kButtonsPerProfile; ++d) {
        putString(kExePath[d], record.ExePath[d].toQString());
        putString(kExeName[d], record.ExeName[d].toQString());
        ini.WriteStruct(s, kButtonAssigned[d], &record.ButtonAssigned[d], sizeof(ButtonAssignment));
    }
}

void LoadAll(const IniFile& ini, ProfileSet& set)
{
    LoadSettings(ini, set);
    for (int i = 0; i < set.SlotsInUse(); ++i)
        LoadProfile(ini, set.profiles[i], set.sectionNumbers[i], false);
}

void SaveAll(IniFile& ini, const ProfileSet& set)
{
    SaveSettings(ini, set);
    // The numbers SaveSettings wrote: a slot never lands in a section another slot names.
    const std::array<std::int32_t, kProfileSlots> numbers = set.DistinctSectionNumbers();
    for (int i = 0; i < set.SlotsInUse(); ++i)
        SaveProfile(ini, set.profiles[i], numbers[i], false);
}

void LoadSettings(const QString& path, ProfileSet& set)
{
    LoadSettings(IniFile(path), set);
}

bool SaveSettings(const QString& path, const ProfileSet& set)
{
    IniFile ini(path);
    SaveSettings(ini, set);
    return ini.Commit();
}

void LoadProfile(const QString& path, ProfileRecord& record, int number, bool single)
{
    LoadProfile(IniFile(path), record, number, single);
}

bool SaveProfile(const QString& path, const ProfileRecord& record, int number, bool single)
{
    IniFile ini(path);
    SaveProfile(ini, record, number, single);
    return ini.Commit();
}

void LoadAll(const QString& path, ProfileSet& set)
{
    LoadAll(IniFile(path), set);
}

bool SaveAll(const QString& path, const ProfileSet& set)
{
    IniFile ini(path);
    SaveAll(ini, set);
    return ini.Commit();
}

bool LoadConfiguration(ProfileSet& live, const QString& path, const QString& settingsPath)
{
    const QString source = path.isEmpty() ? settingsPath : path;
    live.MarkUnset();
    LoadAll(source, live);
    live.Validate();
    if (!source.isEmpty() && !QFileInfo::exists(source))
        return SaveAll(source, live);
    return true;
}

ProfileSet ReadConfiguration(const QString& path)
{
    ProfileSet set;
    set.MarkUnset();
    LoadAll(path, set);
    set.Validate();
    return set;
}

} // namespace zq
