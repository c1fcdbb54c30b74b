#include "core/ProfileSet.h"

#include <algorithm>

namespace zq {

namespace {

constexpr std::array<std::uint8_t, kButtonsPerProfile> kDefaultFunctions{0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0x00};

// Puts substitute into field when it lies outside lo..hi; true when it did.
bool Repair(std::int32_t& field, std::int32_t lo, std::int32_t hi, std::int32_t substitute)
{
    if (field >= lo && field <= hi)
        return false;
    field = substitute;
    return true;
}

} // namespace

std::uint8_t FunctionCode::DefaultFor(int buttonIndex)
{
    return buttonIndex >= 0 && buttonIndex < kButtonsPerProfile ? kDefaultFunctions[buttonIndex] : None;
}

void ButtonAssignment::ResetToDefault(int buttonIndex)
{
    functionCode = FunctionCode::DefaultFor(buttonIndex);
    buttonNumber = static_cast<std::uint8_t>(buttonIndex + 1);
    eventCount = 0;
    events.Clear();
    repeatType = 0;
    repeatCount = 0;
    libraryIndex = -1;
}

ProfileRecord::ProfileRecord()
{
    DPI_Color = kDefaultDpiColors;
    for (int d = 0; d < kDpiStages; ++d)
        DPI_Value[d] = d + 1;
    light_Color.fill(kDefaultLightColor);
    light_Cycle = kDefaultLightCycle;
    for (int b = 0; b < kButtonsPerProfile; ++b)
        ButtonAssigned[b].ResetToDefault(b);
}

void ProfileRecord::MarkUnset()
{
    for (std::int32_t* field : {&GroupID, &DPI_Cur, &POLLRATE_VALUE, &Enable_light, &light_type, &light_bright,
                                &light_speed, &DBClick_Speed, &Scroll_Speed, &Mouse_Speed, &scroll_page, &mouse_enhance})
        *field = -1;
    DPI_Value.fill(-1);
    Profil_Name.clear();
    SYNCFilesPath.clear();
    for (int i = 0; i < kLinkedPrograms; ++i) {
        ExePath[i].clear();
        ExeName[i].clear();
    }
    for (int b = 0; b < kButtonsPerProfile; ++b) {
        ButtonAssigned[b] = ButtonAssignment{};
        ButtonAssigned[b].buttonNumber = static_cast<std::uint8_t>(b + 1);
        ButtonAssigned[b].functionCode = FunctionCode::Unset;
        ButtonAssigned[b].libraryIndex = -1;
    }
}

bool ProfileRecord::Validate(bool colourReset)
{
    bool repaired = false;
    repaired |= Repair(GroupID, 0, 20, 0);
    repaired |= Repair(DPI_Cur, 0, 4, 1);
    for (int d = 0; d < kDpiStages; ++d)
        repaired |= Repair(DPI_Value[d], 0, 4, d + 1);
    repaired |= Repair(POLLRATE_VALUE, 0, 3, 2);
    repaired |= Repair(Enable_light, 0, 1, 1);
    repaired |= Repair(Cycle_enable, 0, 1, 0);
    repaired |= Repair(light_type, 0, 6, 0);
    repaired |= Repair(light_bright_colorID, 0, 6, 0);
    repaired |= Repair(light_bright, 0, 5, 5);
    repaired |= Repair(light_speed, 1, 5, 3);
    repaired |= Repair(DBClick_Speed, 1, 10, 4);
    repaired |= Repair(Scroll_Speed, 1, 10, 3);
    repaired |= Repair(Mouse_Speed, 1, 10, 5);
    repaired |= Repair(scroll_page, 0, 1, 0);
    repaired |= Repair(mouse_enhance, 0, 1, 0);

    if (colourReset) {
        DPI_Color = kDefaultDpiColors;
        light_Color = kDefaultLightCycle;
        light_Cycle = kDefaultLightCycle;
        repaired = true;
    }
    for (int b = 0; b < kButtonsPerProfile; ++b) {
        ButtonAssignment& button = ButtonAssigned[b];
        if (colourReset || !FunctionCode::IsValid(button.functionCode)) {
            button.ResetToDefault(b);
            repaired = true;
        }
        repaired |= Repair(button.libraryIndex, -1, kLibraryCapacity - 1, -1);
    }
    return repaired;
}

void ProfileSet::MarkUnset()
{
    lan_id = -1;
    Show_TrayIcon = -1;
    Show_OSD = -1;
    Active = -1;
    BGFilesPath.clear();
    for (ProfileRecord& profile : profiles)
        profile.MarkUnset();
}

bool ProfileSet::Validate()
{
    bool repaired = false;
    Repair(Totle, 1, kProfileSlots, 1);
    repaired |= Repair(Current, 0, Totle - 1, 0);
    repaired |= Repair(Active, 0, Totle - 1, 0);
    Repair(lan_id, 0, 1, 1);
    repaired |= Repair(Show_TrayIcon, 0, 1, 1);
    repaired |= Repair(Show_OSD, 0, 1, 1);
    const std::array<std::int32_t, kProfileSlots> distinct = DistinctSectionNumbers();
    for (int i = 0; i < Totle; ++i) {
        repaired |= sectionNumbers[i] != distinct[i];
        profiles[i].Validate(false);
    }
    sectionNumbers = distinct;
    return repaired;
}

std::array<std::int32_t, kProfileSlots> ProfileSet::DistinctSectionNumbers() const
{
    std::array<std::int32_t, kProfileSlots> numbers = sectionNumbers;
    std::array<bool, kProfileSlots> kept{};
    std::array<bool, kProfileSlots> renumber{};
    const int inUse = SlotsInUse();
    for (int i = 0; i < inUse; ++i) {
        const std::int32_t number = numbers[i];
        if (number >= 0 && number < kProfileSlots && !kept[number])
            kept[number] = true;
        else
            renumber[i] = true;
    }
    for (int i = 0; i < inUse; ++i) {
        if (!renumber[i])
            continue;
        // Six slots and six numbers: a free one is always left.
        const auto unused = std::find(kept.begin(), kept.end(), false);
        *unused = true;
        numbers[i] = static_cast<std::int32_t>(unused - kept.begin());
    }
    return numbers;
}

int ProfileSet::SlotsInUse() const
{
    return std::clamp(Totle, 0, kProfileSlots);
}

} // namespace zq
