// The named edits of LiveConfiguration: the fields the main window's pages, the profile list and the preferences
// change one at a time. Each checks its value against the rule of its field, applies it and announces its group.

#include "session/LiveConfiguration.h"

#include "session/PageRules.h"

#include <cstring>

namespace zq {

namespace {

// Whether the profile field table's row of key takes value.
bool FieldTakes(const char* key, int value)
{
    // FieldTakes compares keys by their characters, not by pointer, and the bounds are inclusive:
    // a row with lowest 0 and highest 3 takes 0 to 3 and refuses 4.
    for (const ProfileField& row : ProfileFields())
        if (std::strcmp(row.key, key) == 0)
            return value >= row.lowest && value <= row.highest;
    // A key with no row in the table refuses every value, so an edit whose key is missing from
    // ProfileFields() always fails and never writes.
    return false;
}

} // namespace

// SetNumber is the common path of the single-number edits: it checks value against the row for
// key, writes it through the member pointer into the current profile, then announces fields. When
// the check fails, nothing is written and nothing is announced.
bool LiveConfiguration::SetNumber(std::int32_t ProfileRecord::*field, const char* key, int value,
                                  ProfileFieldGroup fields)
{
    if (!FieldTakes(key, value))
        return false;
    // The value is written before the announcement, so a listener that refreshes itself from the
    // configuration already sees it.
    Current().*field = value;
    TellProfile(fields);
    return true;
}

bool LiveConfiguration::SetDpiValue(int stage, int valueIndex)
{
    // The stage is checked against kDpiStages before it indexes the array. The value is checked
    // against the single "DPI_Value" row, which bounds all four stages alike.
    if (stage < 0 || stage >= kDpiStages || !FieldTakes("DPI_Value", valueIndex))
        return false;
    Current().DPI_Value[static_cast<std::size_t>(stage)] = valueIndex;
    TellProfile(ProfileFieldGroup::DpiValues);
    return true;
}

bool LiveConfiguration::SetDpiColour(int stage, ColorRef colour)
{
    // Colours have no row in the table, so only the stage index is checked and any ColorRef is
    // stored.
    if (stage < 0 || stage >= kDpiStages)
        return false;
    Current().DPI_Color[static_cast<std::size_t>(stage)] = colour;
    TellProfile(ProfileFieldGroup::DpiColours);
    return true;
}

bool LiveConfiguration::SetDpiStage(int stage)
{
    return SetNumber(&ProfileRecord::DPI_Cur, "DPI_Cur", stage, ProfileFieldGroup::DpiStage);
}

bool LiveConfiguration::SetPollRate(int index)
{
    return SetNumber(&ProfileRecord::POLLRATE_VALUE, "POLLRATE_VALUE", index, ProfileFieldGroup::PollRate);
}

bool LiveConfiguration::SetPointerSpeed(int speed)
{
    return SetNumber(&ProfileRecord::Mouse_Speed, "Mouse_Speed", speed, ProfileFieldGroup::Speeds);
}

bool LiveConfiguration::SetScrollSpeed(int speed)
{
    return SetNumber(&ProfileRecord::Scroll_Speed, "Scroll_Speed", speed, ProfileFieldGroup::Speeds);
}

bool LiveConfiguration::SetDoubleClickSpeed(int speed)
{
    return SetNumber(&ProfileRecord::DBClick_Speed, "DBClick_Speed", speed, ProfileFieldGroup::Speeds);
}

bool LiveConfiguration::SetEnhancedPrecision(bool on)
{
    // A switch is stored as 1 or 0 and still passes the table check, so it fails if its row's
    // range leaves out the value it maps to.
    return SetNumber(&ProfileRecord::mouse_enhance, "mouse_enhance", on ? 1 : 0, ProfileFieldGroup::Precision);
}

bool LiveConfiguration::SetPageScroll(bool on)
{
    return SetNumber(&ProfileRecord::scroll_page, "scroll_page", on ? 1 : 0, ProfileFieldGroup::PageScroll);
}

bool LiveConfiguration::SetLightBrightness(int brightness)
{
    if (!FieldTakes("light_bright", brightness))
        return false;
    ProfileRecord& profile = Current();
    // Brightness is also the lighting switch. Any value above 0 turns the lighting on and 0 turns
    // it off, for example 0 gives Enable_light 0 and light_bright 0. Both fields change under the
    // one Brightness announcement.
    profile.Enable_light = brightness > 0 ? 1 : 0;
    profile.light_bright = brightness;
    TellProfile(ProfileFieldGroup::Brightness);
    return true;
}

bool LiveConfiguration::SetLightSpeed(int speed)
{
    return SetNumber(&ProfileRecord::light_speed, "light_speed", speed, ProfileFieldGroup::LightSpeed);
}

bool LiveConfiguration::SetLightEffect(int effect)
{
    return SetNumber(&ProfileRecord::light_type, "light_type", effect, ProfileFieldGroup::LightEffect);
}

bool LiveConfiguration::SetColourCycling(bool on)
{
    return SetNumber(&ProfileRecord::Cycle_enable, "Cycle_enable", on ? 1 : 0, ProfileFieldGroup::ColourCycling);
}

bool LiveConfiguration::SetLightingColour(ColorRef colour)
{
    ProfileRecord& profile = Current();
    // The check reads the profile's effect and cycling state as they are before the change, and a
    // refused colour leaves every lighting colour as it was.
    if (!AcceptsLightingColour(profile))
        return false;
    // One colour is written into every entry of light_Color.
    profile.light_Color.fill(colour);
    TellProfile(ProfileFieldGroup::LightColour);
    return true;
}

bool LiveConfiguration::SelectCycleSlot(int slot)
{
    return SetNumber(&ProfileRecord::light_bright_colorID, "light_bright_colorID", slot, ProfileFieldGroup::CycleSlot);
}

bool LiveConfiguration::SetProfilePicture(const QString& path)
{
    // The path is stored without any check, so this edit always succeeds.
    Current().SYNCFilesPath = path;
    TellProfile(ProfileFieldGroup::Picture);
    return true;
}

LiveConfiguration::RenameResult LiveConfiguration::RenameCurrent(const QString& name)
{
    // The first profile in use with that name decides: the current one means nothing to do, another a duplicate.
    for (int slot = 0; slot < profiles_.SlotsInUse(); ++slot) {
        // Only slots in use are compared, and the names must match exactly, case included.
        if (profiles_.profiles[static_cast<std::size_t>(slot)].Profil_Name.toQString() != name)
            continue;
        // For example, with slots 0 to 2 in use and slot 1 current, a name held by slot 1 gives
        // Unchanged and one held by slot 0 gives Duplicate. In both cases nothing is written or
        // announced.
        return slot == profiles_.Current ? RenameResult::Unchanged : RenameResult::Duplicate;
    }
    Current().Profil_Name = name;
    TellProfile(ProfileFieldGroup::Name);
    return RenameResult::Renamed;
}

QString LiveConfiguration::DefaultProfileName(int slot) const
{
    // The word for a default name comes from text_, followed by the slot counted from one, so slot
    // 0 ends in "1". Without text_ there is no word, only the space and the number.
    return QStringLiteral("%1 %2").arg(text_ ? text_(kTextDefaultProfileName) : QString()).arg(slot + 1);
}

bool LiveConfiguration::NameIfUnnamed(int slot)
{
    ProfileRecord& profile = profiles_.profiles[static_cast<std::size_t>(slot)];
    // The return value tells callers whether a name was written, so they announce only slots that
    // really changed.
    if (!profile.Profil_Name.isEmpty())
        return false;
    profile.Profil_Name = DefaultProfileName(slot);
    return true;
}

void LiveConfiguration::NameUnnamedProfiles()
{
    // The flag is set even when every profile already has a name.
    nameUnnamed_ = true;
    for (int slot = 0; slot < profiles_.SlotsInUse(); ++slot)
        if (NameIfUnnamed(slot))
            Tell(&LiveListener::OnProfileChanged, slot, ProfileFieldGroup::Name);
}

void LiveConfiguration::NameCurrentIfUnnamed()
{
    if (NameIfUnnamed(profiles_.Current))
        TellProfile(ProfileFieldGroup::Name);
}

void LiveConfiguration::SetBackground(const QString& path)
{
    // The picture belongs to the shared settings rather than a profile, and it is announced on
    // every call, even when the path is the same.
    profiles_.BGFilesPath = path;
    Tell(&LiveListener::OnSettingChanged, SettingChange::Background);
}

bool LiveConfiguration::SetLanguage(int language)
{
    if (language != 0 && language != 1)
        return false;
    // Unlike SetBackground and SetNoticeSwitch, a language equal to the stored one is accepted
    // without an announcement.
    if (language != profiles_.lan_id) {
        profiles_.lan_id = language;
        Tell(&LiveListener::OnSettingChanged, SettingChange::Language);
    }
    return true;
}

bool LiveConfiguration::SetNoticeSwitch(int on)
{
    // Only 0 and 1 are stored, and each accepted value is announced even if it was already set.
    if (on != 0 && on != 1)
        return false;
    profiles_.Show_OSD = on;
    Tell(&LiveListener::OnSettingChanged, SettingChange::Notice);
    return true;
}

} // namespace zq
