#include "core/FunctionCatalogue.h"

#include <array>

namespace zq {

namespace {

constexpr std::array kButtonFunctions{
    FunctionInfo{0xA0, "primary-click", "left (primary) mouse button"},
    FunctionInfo{0xA1, "secondary-click", "right (secondary) mouse button"},
    FunctionInfo{0xA2, "middle-click", "middle mouse button"},
    FunctionInfo{0xA3, "forward", "forward (fifth) mouse button"},
    FunctionInfo{0xA4, "back", "back (fourth) mouse button"},
    FunctionInfo{0xA5, "fire-key", "repeated primary clicks while held"},
    FunctionInfo{0xA6, "macro", "plays the macro embedded in the button entry"},
    FunctionInfo{0xA7, "recoil", "plays the recoil-compensation sequence embedded in the button entry"},
    FunctionInfo{0xA8, "group-multimedia", "menu group header; never stored"},
    FunctionInfo{0xA9, "group-dpi-profile", "menu group header; never stored"},
    FunctionInfo{0xAA, "group-advanced", "menu group header; never stored"},
    FunctionInfo{0xAB, "disabled", "nothing"},
    FunctionInfo{0xB0, "play-pause", "media key play/pause"},
    FunctionInfo{0xB1, "stop", "media key stop"},
    FunctionInfo{0xB2, "previous-track", "media key previous track"},
    FunctionInfo{0xB3, "next-track", "media key next track"},
    FunctionInfo{0xB4, "volume-up", "media key volume up"},
    FunctionInfo{0xB5, "volume-down", "media key volume down"},
    FunctionInfo{0xB6, "mute", "media key mute"},
    FunctionInfo{0xB7, "media-player", "launch key media player"},
    FunctionInfo{0xB8, "mail", "launch key e-mail"},
    FunctionInfo{0xB9, "calculator", "launch key calculator"},
    FunctionInfo{0xBA, "browser", "launch key web browser"},
    FunctionInfo{0xC0, "dpi-up", "next higher DPI stage that is switched on"},
    FunctionInfo{0xC1, "dpi-down", "next lower DPI stage that is switched on"},
    FunctionInfo{0xC2, "dpi-cycle-up", "next DPI stage, wrapping from the last to the first"},
    FunctionInfo{0xC3, "dpi-cycle-down", "previous DPI stage, wrapping from the first to the last"},
    FunctionInfo{0xC4, "sniper", "lowest DPI stage while held"},
    FunctionInfo{0xC5, "profile-next", "next profile"},
    FunctionInfo{0xC6, "profile-previous", "previous profile"},
    FunctionInfo{0xC7, "profile-cycle", "next profile, wrapping from the last to the first"},
    FunctionInfo{0xD0, "wheel-up", "one wheel step up"},
    FunctionInfo{0xD1, "wheel-down", "one wheel step down"},
    FunctionInfo{0xD2, "tilt-left", "horizontal scroll left"},
    FunctionInfo{0xD3, "tilt-right", "horizontal scroll right"},
    FunctionInfo{0xD4, "double-click", "two primary clicks"},
    FunctionInfo{0xD5, "lighting-toggle", "switches the lighting off and on"},
    FunctionInfo{0xD6, "polling-cycle", "next polling rate, wrapping from 1000 to 125 Hz"},
};

constexpr std::array kLightingEffects{
    FunctionInfo{0x40, "steady", "one colour, or the cycle colours in turn"},
    FunctionInfo{0x41, "breathing-seven", "breathes through the seven lighting colours"},
    FunctionInfo{0x42, "spectrum", "fades through the whole spectrum"},
    FunctionInfo{0x43, "rainbow-wave", "a rainbow running along the mouse"},
    FunctionInfo{0x44, "neon", "bright colours changing in steps"},
    FunctionInfo{0x45, "breathing", "one colour, or the cycle colours, breathing"},
    FunctionInfo{0x46, "reactive", "lights up in the chosen colour on each click"},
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

const FunctionInfo* FindButtonFunction(std::uint8_t code)
{
    for (const FunctionInfo& info : kButtonFunctions) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

} // namespace zq
