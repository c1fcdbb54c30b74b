#include "core/ConfigurationStore.h"

#include <QFileInfo>

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace zq {

namespace {

const QString kSettingSection = QString::fromLatin1(kSettingsSection);

// One entry of a profile field with the key it is stored under.
struct StoredEntry {
    const ProfileField* field;
    int index;
    QString key;
};

// Every entry of every profile field in the order a profile section holds them, the keys made once: the store writes
// some three hundred keys per save. Rows stored together take turns, entry by entry.
const std::vector<StoredEntry>& StoredEntries()
{
    static const std::vector<StoredEntry> entries = [] {
        std::vector<StoredEntry> list;
        const std::span<const ProfileField> fields = ProfileFields();
        for (std::size_t first = 0; first < fields.size();) {
            std::size_t last = first;
            while (fields[last].withNext)
                ++last;
            for (int d = 0; d < fields[first].member.count; ++d) {
                for (std::size_t i = first; i <= last; ++i) {
                    const ProfileField& field = fields[i];
                    const QString key = QLatin1String(field.key);
                    list.push_back({&field, d, field.member.indexed ? key + QString::number(d) : key});
                }
            }
            first = last + 1;
        }
        return list;
    }();
    return entries;
}

} // namespace

QString ProfileSectionName(int number, bool single)
{
    return single ? QString::fromLatin1(kSingleProfileSection) : QStringLiteral("Profile%1Setting").arg(number);
}

void LoadSettings(const IniFile& ini, ProfileSet& set)
{
    const QString& s = kSettingSection;
    for (const SettingField& field : SettingFields()) {
        const QString key = QLatin1String(field.key);
        if (field.number)
            set.*field.number = ini.GetInt(s, key, field.initial);
        else
            set.*field.text = PathString(ini.GetString(s, key, QString())).toQString().trimmed();
    }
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

    for (const SettingField& field : SettingFields()) {
        const QString key = QLatin1String(field.key);
        if (field.number)
            ini.WriteInt(s, key, set.*field.number);
        else
            ini.WriteString(s, key, (set.*field.text).toQString());
    }
    for (int i = 0; i < set.SlotsInUse(); ++i)
        ini.WriteInt(s, QString::number(i), numbers[i]);
}

void LoadProfile(const IniFile& ini, ProfileRecord& record, int number, bool single)
{
    const QString s = ProfileSectionName(number, single);
    ProfileRecord loaded;
    for (const StoredEntry& entry : StoredEntries()) {
        const ProfileField& field = *entry.field;
        const FieldMember& member = field.member;
        const int d = entry.index;
        switch (member.kind) {
        case FieldKind::Number:
        case FieldKind::Colour:
            member.setNumber(loaded, d, ini.GetInt(s, entry.key, field.initial[d]));
            break;
        case FieldKind::Text:
            // Cut to the field's capacity, a text may end on a blank that a save would write and the next load trim.
            member.setText(loaded, d, ini.GetString(s, entry.key, QString()));
            member.setText(loaded, d, member.text(loaded, d).trimmed());
            break;
        case FieldKind::Button: {
            // A blob that cannot be read has no default to take: it gets the marks validation repairs.
            ButtonAssignment button;
            if (!ini.GetStruct(s, entry.key, &button, sizeof button))
                button.MarkUnset(d);
            member.setButton(loaded, d, button);
            break;
        }
        }
    }
    record = loaded;
}

void SaveProfile(IniFile& ini, const ProfileRecord& record, int number, bool single)
{
    const QString s = ProfileSectionName(number, single);
    for (const StoredEntry& entry : StoredEntries()) {
        const FieldMember& member = entry.field->member;
        const int d = entry.index;
        switch (member.kind) {
        case FieldKind::Number:
        case FieldKind::Colour:
            ini.WriteInt(s, entry.key, member.number(record, d));
            break;
        case FieldKind::Text:
            ini.WriteString(s, entry.key, member.text(record, d));
            break;
        case FieldKind::Button: {
            const ButtonAssignment button = member.button(record, d);
            ini.WriteStruct(s, entry.key, &button, sizeof button);
            break;
        }
        }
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
    CachedIniFile file(path.isEmpty() ? settingsPath : path);
    return LoadConfiguration(live, file);
}

bool LoadConfiguration(ProfileSet& live, CachedIniFile& file)
{
    live.MarkUnset();
    IniFile& ini = file.Current();
    LoadAll(ini, live);
    live.Validate();
    if (!file.path().isEmpty() && !QFileInfo::exists(file.path())) {
        SaveAll(ini, live);
        return file.Commit();
    }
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
