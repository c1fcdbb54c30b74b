#pragma once
// The whole configuration as plain fixed-size values: global settings, section numbers and six profile
// slots, each with seven button entries. Range repair and the unset marks used before a load live here;
// reading and writing files is the configuration store's job.

#include "core/FixedString.h"
#include "core/FunctionCatalogue.h"
#include "core/MacroEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zq {

// 0x00BBGGRR: red in the lowest byte.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeColorRef(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

inline constexpr int kProfileSlots = 6;
inline constexpr int kButtonsPerProfile = 7;
inline constexpr int kDpiStages = 4;
inline constexpr int kLightColors = 7;
inline constexpr int kLinkedPrograms = 7;
// Entries of a macro or recoil library; a button's library index is one of their section numbers or -1.
inline constexpr int kLibraryCapacity = 100;
inline constexpr std::size_t kNameCapacity = 50;
inline constexpr std::size_t kPathCapacity = 260;

using ProfileName = FixedString<kNameCapacity>;
using PathString = FixedString<kPathCapacity>;

namespace FunctionCode {
// Default of button index 0..6.
std::uint8_t DefaultFor(int buttonIndex);
} // namespace FunctionCode

// One button's 380-byte entry; its bytes are the settings file's struct blob.
struct ButtonAssignment {
    std::uint8_t buttonNumber = 0; // 1..7
    std::uint8_t functionCode = 0;
    std::uint8_t eventCount = 0;
    std::uint8_t reserved3 = 0;
    MacroEventBlock events;
    std::uint8_t repeatType = 0;
    std::uint8_t repeatCount = 0;
    std::uint8_t reserved374[2] = {0, 0};
    std::int32_t libraryIndex = -1; // section number in the macro or recoil library; -1 none

    int EventCount() const { return events.EventCount(); }
    // Default function for button index 0..6 with no events and no library entry; reserved bytes untouched.
    void ResetToDefault(int buttonIndex);

    friend bool operator==(const ButtonAssignment&, const ButtonAssignment&) = default;
};
static_assert(std::is_standard_layout_v<ButtonAssignment> && std::is_trivially_copyable_v<ButtonAssignment>);
static_assert(sizeof(ButtonAssignment) == 380);
static_assert(offsetof(ButtonAssignment, functionCode) == 1);
static_assert(offsetof(ButtonAssignment, eventCount) == 2);
static_assert(offsetof(ButtonAssignment, events) == 4);
static_assert(offsetof(ButtonAssignment, repeatType) == 372);
static_assert(offsetof(ButtonAssignment, repeatCount) == 373);
static_assert(offsetof(ButtonAssignment, libraryIndex) == 376);

struct ProfileRecord {
    std::int32_t GroupID = 0;
    ProfileName Profil_Name;
    std::int32_t DPI_Cur = 1;
    std::array<ColorRef, kDpiStages> DPI_Color{};
    std::array<std::int32_t, kDpiStages> DPI_Value{};
    std::int32_t POLLRATE_VALUE = 2;
    std::int32_t Enable_light = 1;
    std::int32_t Cycle_enable = 0;
    std::int32_t light_type = 0;
    std::array<ColorRef, kLightColors> light_Color{};
    std::array<ColorRef, kLightColors> light_Cycle{};
    std::int32_t light_bright_colorID = 0;
    std::int32_t light_bright = 5;
    std::int32_t light_speed = 3;
    std::int32_t DBClick_Speed = 4;
    std::int32_t Scroll_Speed = 3;
    std::int32_t Mouse_Speed = 5;
    std::int32_t scroll_page = 0;
    std::int32_t mouse_enhance = 0;
    PathString SYNCFilesPath;
    std::array<PathString, kLinkedPrograms> ExePath{};
    std::array<PathString, kLinkedPrograms> ExeName{};
    std::array<ButtonAssignment, kButtonsPerProfile> ButtonAssigned{};

    // A profile holding every default.
    ProfileRecord();

    // Marks the fields a load will set; the colours, Cycle_enable and light_bright_colorID stay as they are.
    void MarkUnset();
    // Repairs out-of-range fields; with colourReset also restores every colour and every button. A button
    // with an invalid code is reset; a library index no library can hold becomes -1 (none).
    // True when anything was repaired.
    bool Validate(bool colourReset);

    friend bool operator==(const ProfileRecord&, const ProfileRecord&) = default;
};
static_assert(std::is_trivially_copyable_v<ProfileRecord>);

struct ProfileSet {
    std::int32_t lan_id = 1;
    std::int32_t Show_TrayIcon = 1;
    std::int32_t Show_OSD = 1;
    std::int32_t Totle = kProfileSlots;
    std::int32_t Current = 0;
    std::int32_t Active = 0;
    PathString BGFilesPath;
    std::array<std::int32_t, kProfileSlots> sectionNumbers{0, 1, 2, 3, 4, 5};
    std::array<ProfileRecord, kProfileSlots> profiles{};

    // Marks everything a load sets; Totle and Current are left as they are.
    void MarkUnset();
    // Repairs the global ranges and every slot in use. True when a global other than Totle or lan_id,
    // or a section number, was repaired; repairs inside profiles do not count.
    bool Validate();

    // The section numbers of the slots in use made valid and distinct, so that no two slots share a settings
    // section: a number in 0..5 that no lower slot holds is kept, which keeps the layout of files made
    // elsewhere; any other gets the lowest number no slot keeps. Slots beyond Totle keep theirs.
    std::array<std::int32_t, kProfileSlots> DistinctSectionNumbers() const;

    // Number of slots in use, safe as a loop bound even before validation.
    int SlotsInUse() const;

    friend bool operator==(const ProfileSet&, const ProfileSet&) = default;
};
static_assert(std::is_trivially_copyable_v<ProfileSet>);

// Fixed value tables.
inline constexpr std::array<int, 5> DpiValueTable{0, 800, 1600, 3200, 6400}; // 0 = stage off
inline constexpr std::array<int, 4> PollRateTable{125, 250, 500, 1000};
inline constexpr std::array<ColorRef, 24> ColorPalette{
    MakeColorRef(140, 0, 0),     MakeColorRef(200, 0, 0),     MakeColorRef(255, 0, 0),
    MakeColorRef(255, 30, 0),    MakeColorRef(255, 135, 0),   MakeColorRef(255, 210, 50),
    MakeColorRef(255, 255, 0),   MakeColorRef(150, 255, 0),   MakeColorRef(0, 255, 0),
    MakeColorRef(20, 130, 20),   MakeColorRef(140, 140, 140), MakeColorRef(70, 70, 70),
    MakeColorRef(60, 45, 145),   MakeColorRef(125, 50, 150),  MakeColorRef(150, 0, 255),
    MakeColorRef(255, 0, 255),   MakeColorRef(255, 50, 150),  MakeColorRef(255, 200, 255),
    MakeColorRef(10, 0, 150),    MakeColorRef(0, 20, 255),    MakeColorRef(30, 140, 255),
    MakeColorRef(0, 255, 255),   MakeColorRef(210, 210, 210), MakeColorRef(255, 255, 255)};

// Defaults and reset values of the colours.
inline constexpr std::array<ColorRef, kDpiStages> kDefaultDpiColors{0x00FF00, 0x0000FF, 0xFF0000, 0x00FFFF};
inline constexpr std::array<ColorRef, kLightColors> kDefaultLightCycle{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                                                       0xFFFF00, 0xFF00FF, 0xFFFFFF};
inline constexpr ColorRef kDefaultLightColor = 0x0000FF;

} // namespace zq
