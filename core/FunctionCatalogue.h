#pragma once
// Every button function code with a short identifier, what the device does with it and the menu group that lists it:
// the one list the tool, the companion and the language files agree on. Display names live in the language files
// under the code in upper-case hexadecimal; lighting effects are listed here too, as codes 0x40 + effect.

#include <cstdint>
#include <span>

namespace zq {

// What a button does: one byte. The codes the program itself names; the catalogue holds every valid one.
namespace FunctionCode {
inline constexpr std::uint8_t None = 0x00; // button 7's default; not a valid code
inline constexpr std::uint8_t PrimaryClick = 0xA0;
inline constexpr std::uint8_t Macro = 0xA6;
inline constexpr std::uint8_t Recoil = 0xA7;
inline constexpr std::uint8_t GroupB = 0xA8; // headers of the three sub-lists
inline constexpr std::uint8_t GroupC = 0xA9;
inline constexpr std::uint8_t GroupD = 0xAA;
inline constexpr std::uint8_t Unset = 0xFF; // mark of an entry that could not be read

// Whether a button may hold code: it is a function of the catalogue, group headers included.
bool IsValid(std::uint8_t code);
} // namespace FunctionCode

struct FunctionInfo {
    std::uint8_t code;
    std::uint8_t group; // the header under which the function menu lists it; 0 for a top-level item
    const char* id;     // stable English identifier, used in the companion's state file
    const char* action; // what the companion has the mouse do when the button is pressed
};

// Button functions in menu order: the top-level items, then the items of each group.
std::span<const FunctionInfo> ButtonFunctions();
// Lighting effects 0..6 as codes 0x40..0x46, all at the top level.
std::span<const FunctionInfo> LightingEffects();

// The entry of a button function code, or nullptr when the code is none of them.
const FunctionInfo* FindButtonFunction(std::uint8_t code);

// Whether code heads a group of the function menu.
bool IsGroupHeader(std::uint8_t code);

} // namespace zq
