#pragma once
// The whole configuration as plain fixed-size values: global settings, section numbers and six profile
// slots, each with seven button entries. Range repair and the unset marks used before a load live here, and so
// does the table of a profile's fields that drives them, the store's load and save and the profile report;
// reading and writing files is the configuration store's job.

#include "core/FixedString.h"
#include "core/FunctionCatalogue.h"
#include "core/MacroEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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
    // Function code for button index 0..6 with no events and no library entry; reserved bytes untouched.
    void Reset(int buttonIndex, std::uint8_t code);
    // The marks of an entry not read yet, which validation turns into the button's default: all zero but the button
    // number, the function code Unset and no library entry.
    void MarkUnset(int buttonIndex);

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

// The members hold no defaults of their own: the constructor takes them from the profile field table below.
struct ProfileRecord {
    std::int32_t GroupID{};
    ProfileName Profil_Name;
    std::int32_t DPI_Cur{};
    std::array<ColorRef, kDpiStages> DPI_Color{};
    std::array<std::int32_t, kDpiStages> DPI_Value{};
    std::int32_t POLLRATE_VALUE{};
    std::int32_t Enable_light{};
    std::int32_t Cycle_enable{};
    std::int32_t light_type{};
    std::array<ColorRef, kLightColors> light_Color{};
    std::array<ColorRef, kLightColors> light_Cycle{};
    std::int32_t light_bright_colorID{};
    std::int32_t light_bright{};
    std::int32_t light_speed{};
    std::int32_t DBClick_Speed{};
    std::int32_t Scroll_Speed{};
    std::int32_t Mouse_Speed{};
    std::int32_t scroll_page{};
    std::int32_t mouse_enhance{};
    PathString SYNCFilesPath;
    std::array<PathString, kLinkedPrograms> ExePath{};
    std::array<PathString, kLinkedPrograms> ExeName{};
    std::array<ButtonAssignment, kButtonsPerProfile> ButtonAssigned{};

    // A profile holding every default.
    ProfileRecord();

    // Marks the fields a load will set, those the field table marks; the others keep their values.
    void MarkUnset();
    // Repairs out-of-range fields; with colourReset also restores every colour and every button. A button
    // with an invalid code is reset; a library index no library can hold becomes -1 (none).
    // True when anything was repaired.
    bool Validate(bool colourReset);
    // Repairs the current DPI stage alone, as Validate does, for a stage set from outside a load; true when it did.
    bool RepairCurrentStage();

    friend bool operator==(const ProfileRecord&, const ProfileRecord&) = default;
};
static_assert(std::is_trivially_copyable_v<ProfileRecord>);

// How a profile field is held and stored; it follows from the type of the field's member.
enum class FieldKind : std::uint8_t {
    Number, // std::int32_t: a decimal value with a valid range
    Colour, // ColorRef: a decimal 32-bit value with no range; the colour reset puts the substitute in
    Text,   // a fixed-capacity string, empty by default
    Button, // a ButtonAssignment: a checksummed struct blob, checked by its function code
};

// How the profile report shows a field.
enum class ReportStyle : std::uint8_t {
    Hidden,       // not shown
    Text,         // the text on one line
    Number,       // the decimal value
    Switch,       // "on" or "off"
    Colours,      // every entry as "#RRGGBB", on one line
    DpiStage,     // a line per stage, numbered from 0: its DPI and its colour
    CurrentStage, // the stage and its DPI
    PollRate,     // the rate in Hz
    Effect,       // the effect's number and identifier
    Button,       // a line per button, numbered from 1: its function, then its events
};

// One value per entry of a field; a single value is entry 0.
inline constexpr int kMaxFieldEntries = 7;
using FieldValues = std::array<std::int32_t, kMaxFieldEntries>;

// The member a row describes, entry by entry. Only the functions of its kind are set: number and setNumber for
// Number and Colour (a colour as the file's signed value), text and setText for Text, button and setButton for Button.
struct FieldMember {
    FieldKind kind = FieldKind::Number;
    int count = 1;        // entries: 1 for a single value, else the size of the member's array
    bool indexed = false; // an array, whose entry d is stored under the key followed by d
    std::int32_t (*number)(const ProfileRecord&, int entry) = nullptr;
    void (*setNumber)(ProfileRecord&, int entry, std::int32_t value) = nullptr;
    QString (*text)(const ProfileRecord&, int entry) = nullptr;
    void (*setText)(ProfileRecord&, int entry, const QString& value) = nullptr;
    ButtonAssignment (*button)(const ProfileRecord&, int entry) = nullptr;
    void (*setButton)(ProfileRecord&, int entry, const ButtonAssignment& value) = nullptr;
};

// Where and how the profile report shows a field.
struct FieldReport {
    int order = 0;               // the shown fields are listed by increasing order
    const char* label = nullptr; // a line's key; a line per entry adds the entry's number
    ReportStyle style = ReportStyle::Hidden;
};

// One field of a profile record: its settings key, default, valid range, substitute, unset mark and report line,
// read by the constructor, MarkUnset, Validate, the configuration store and the profile report alike.
struct ProfileField {
    const char* key; // settings key
    FieldMember member;
    FieldValues initial{};   // each entry in a new profile and when its key is missing; a button's function code
    std::int32_t lowest = 0; // valid range of a Number
    std::int32_t highest = 0;
    // Put in place of a Number outside the range, of a Colour by the colour reset, and as the function code of a
    // button reset by validation.
    FieldValues substitute{};
    bool marked = true;    // given the unset mark by MarkUnset: -1, empty text, or a button's marks
    bool withNext = false; // entry d is stored just before entry d of the next row, which has as many entries
    FieldReport report{};

    // The row with one column changed, for writing the table.
    constexpr ProfileField Shown(int order, const char* label, ReportStyle style) const
    {
        ProfileField row = *this;
        row.report = {order, label, style};
        return row;
    }
    constexpr ProfileField Unmarked() const
    {
        ProfileField row = *this;
        row.marked = false;
        return row;
    }
    constexpr ProfileField StoredWithNext() const
    {
        ProfileField row = *this;
        row.withNext = true;
        return row;
    }
};

// The rows, in the order a profile section holds their keys.
std::span<const ProfileField> ProfileFields();

// The global settings hold no defaults of their own either: the constructor takes them from the settings field table
// below.
struct ProfileSet {
    std::int32_t lan_id{};
    std::int32_t Show_TrayIcon{};
    std::int32_t Show_OSD{};
    std::int32_t Totle{};
    std::int32_t Current{};
    std::int32_t Active{};
    PathString BGFilesPath;
    std::array<std::int32_t, kProfileSlots> sectionNumbers{0, 1, 2, 3, 4, 5};
    std::array<ProfileRecord, kProfileSlots> profiles{};

    // Every global at its default, every slot a default profile.
    ProfileSet();

    // Marks everything a load sets, the globals the settings field table marks; Totle and Current are left as they
    // are.
    void MarkUnset();
    // Repairs the global ranges and every slot in use. True when a global the table reports, or a section number,
    // was repaired; repairs inside profiles do not count.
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

// One global setting of the settings file's "Setting" section: its key, default, valid range, substitute and unset
// mark, read by ProfileSet, the configuration store and the companion alike. The section numbers of the slots follow
// these keys in the file, one per slot in use; they are no row, for a save writes them made distinct.
struct SettingField {
    const char* key;
    std::int32_t ProfileSet::*number = nullptr; // a number with a valid range
    PathString ProfileSet::*text = nullptr;     // or a text, empty by default and never repaired
    std::int32_t initial = 0;                   // in a new set and when the key is missing
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    bool highestIsLastSlot = false; // the range ends at the last slot in use rather than at highest
    std::int32_t substitute = 0;    // put in place of a number outside the range
    bool marked = true;             // given the unset mark by MarkUnset: -1 or empty text
    bool reported = true;           // a repair of it makes ProfileSet::Validate return true

    constexpr SettingField Unmarked() const
    {
        SettingField row = *this;
        row.marked = false;
        return row;
    }
    constexpr SettingField Unreported() const
    {
        SettingField row = *this;
        row.reported = false;
        return row;
    }
    constexpr SettingField UpToLastSlot() const
    {
        SettingField row = *this;
        row.highestIsLastSlot = true;
        return row;
    }
};

// The rows, in the order the "Setting" section holds their keys; Totle first, as the ranges of others follow it.
std::span<const SettingField> SettingFields();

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
