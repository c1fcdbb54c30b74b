/*
 * Holds the button functions and lighting effects as constant arrays and answers lookups by code
 * from them. A group header's code is both an entry of its own and the group value of the items
 * beneath it, which is how IsGroupHeader tells headers apart; FunctionCode::IsValid searches the
 * button list alone.
 */
#include "core/FunctionCatalogue.h"

#include <algorithm>
#include <array>

namespace zq {

namespace {

using FunctionCode::GroupB;
using FunctionCode::GroupC;
using FunctionCode::GroupD;
// Group value of items listed at the menu's top level; IsGroupHeader excludes it, since every
// top-level item carries it.
constexpr std::uint8_t kTopLevel = 0;

// 38 entries in menu order: twelve top-level items (0xA0..0xAB, the three headers among them),
// then the items of groups 0xA8, 0xA9 and 0xAA. Codes are not contiguous, so lookups search rather
// than index.
constexpr std::array kButtonFunctions{
    FunctionInfo{0xA0, kTopLevel, "primary-click", "left (primary) mouse button"},
    FunctionInfo{0xA1, kTopLevel, "secondary-click", "right (secondary) mouse button"},
    FunctionInfo{0xA2, kTopLevel, "middle-click", "middle mouse button"},
    FunctionInfo{0xA3, kTopLevel, "forward", "forward (fifth) mouse button"},
    FunctionInfo{0xA4, kTopLevel, "back", "back (fourth) mouse button"},
    FunctionInfo{0xA5, kTopLevel, "fire-key", "repeated primary clicks while held"},
    FunctionInfo{0xA6, kTopLevel, "macro", "plays the macro embedded in the button entry"},
    FunctionInfo{0xA7, kTopLevel, "recoil", "plays the recoil-compensation sequence embedded in the button entry"},
    FunctionInfo{0xA8, kTopLevel, "group-multimedia", "menu group header; never stored"},
    FunctionInfo{0xA9, kTopLevel, "group-dpi-profile", "menu group header; never stored"},
    FunctionInfo{0xAA, kTopLevel, "group-advanced", "menu group header; never stored"},
    FunctionInfo{0xAB, kTopLevel, "disabled", "nothing"},
    FunctionInfo{0xB0, GroupB, "play-pause", "media key play/pause"},
    FunctionInfo{0xB1, GroupB, "stop", "media key stop"},
    FunctionInfo{0xB2, GroupB, "previous-track", "media key previous track"},
    FunctionInfo{0xB3, GroupB, "next-track", "media key next track"},
    FunctionInfo{0xB4, GroupB, "volume-up", "media key volume up"},
    FunctionInfo{0xB5, GroupB, "volume-down", "media key volume down"},
    FunctionInfo{0xB6, GroupB, "mute", "media key mute"},
    FunctionInfo{0xB7, GroupB, "media-player", "launch key media player"},
    FunctionInfo{0xB8, GroupB, "mail", "launch key e-mail"},
    FunctionInfo{0xB9, GroupB, "calculator", "launch key calculator"},
    FunctionInfo{0xBA, GroupB, "browser", "launch key web browser"},
    FunctionInfo{0xC0, GroupC, "dpi-up", "next higher DPI stage that is switched on"},
    FunctionInfo{0xC1, GroupC, "dpi-down", "next lower DPI stage that is switched on"},
    FunctionInfo{0xC2, GroupC, "dpi-cycle-up", "next DPI stage, wrapping from the last to the first"},
    FunctionInfo{0xC3, GroupC, "dpi-cycle-down", "previous DPI stage, wrapping from the first to the last"},
    FunctionInfo{0xC4, GroupC, "sniper", "lowest DPI stage while held"},
    FunctionInfo{0xC5, GroupC, "profile-next", "next profile"},
    FunctionInfo{0xC6, GroupC, "profile-previous", "previous profile"},
    FunctionInfo{0xC7, GroupC, "profile-cycle", "next profile, wrapping from the last to the first"},
    FunctionInfo{0xD0, GroupD, "wheel-up", "one wheel step up"},
    FunctionInfo{0xD1, GroupD, "wheel-down", "one wheel step down"},
    FunctionInfo{0xD2, GroupD, "tilt-left", "horizontal scroll left"},
    FunctionInfo{0xD3, GroupD, "tilt-right", "horizontal scroll right"},
    FunctionInfo{0xD4, GroupD, "double-click", "two primary clicks"},
    FunctionInfo{0xD5, GroupD, "lighting-toggle", "switches the lighting off and on"},
    FunctionInfo{0xD6, GroupD, "polling-cycle", "next polling rate, wrapping from 1000 to 125 Hz"},
};

// Effect n has code 0x40 + n, so the array index equals the code minus 0x40; none of these codes
// is a button function.
constexpr std::array kLightingEffects{
    FunctionInfo{0x40, kTopLevel, "steady", "one colour, or the cycle colours in turn"},
    FunctionInfo{0x41, kTopLevel, "breathing-seven", "breathes through the seven lighting colours"},
    FunctionInfo{0x42, kTopLevel, "spectrum", "fades through the whole spectrum"},
    FunctionInfo{0x43, kTopLevel, "rainbow-wave", "a rainbow running along the mouse"},
    FunctionInfo{0x44, kTopLevel, "neon", "bright colours changing in steps"},
    FunctionInfo{0x45, kTopLevel, "breathing", "one colour, or the cycle colours, breathing"},
    FunctionInfo{0x46, kTopLevel, "reactive", "lights up in the chosen colour on each click"},
};

} // namespace

std::span<const FunctionInfo> ButtonFunctions()
{
    return kButtonFunctions;
}

std::span<const FunctionInfo> LightingEffects()
{
    return kLightingEffects;
}

// Linear search over the 38 entries; the pointer is into a static array and stays valid for the
// whole program run.
const FunctionInfo* FindButtonFunction(std::uint8_t code)
{
    for (const FunctionInfo& info : kButtonFunctions) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

// A code heads a group when any entry lists it as its group: 0xA9 does because dpi-up names it,
// while 0xA0 does not, as no entry names it. Zero is excluded because every top-level item names
// it.
bool IsGroupHeader(std::uint8_t code)
{
    return code != kTopLevel && std::any_of(kButtonFunctions.begin(), kButtonFunctions.end(),
                                            [code](const FunctionInfo& info) { return info.group == code; });
}

// Headers count as valid, while None (0x00), Unset (0xFF) and the lighting codes 0x40..0x46 do
// not, as none appears in the button list.
bool FunctionCode::IsValid(std::uint8_t code)
{
    return FindButtonFunction(code) != nullptr;
}

} // namespace zq
