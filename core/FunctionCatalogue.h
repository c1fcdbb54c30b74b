#pragma once
// Every button function code with a short identifier and what the device does with it, the one list the tool,
// the companion and the language files agree on. Display names live in the language files under the code
// in upper-case hexadecimal; lighting effects are listed here too, as codes 0x40 + effect.

#include <cstdint>
#include <span>

namespace zq {

struct FunctionInfo {
    std::uint8_t code;
    const char* id;     // stable English identifier, used in the companion's state file
    const char* action; // what the companion has the mouse do when the button is pressed
};

// Button functions 0xA0..0xAB, 0xB0..0xBA, 0xC0..0xC7, 0xD0..0xD6, in menu order.
std::span<const FunctionInfo> ButtonFunctions();
// Lighting effects 0..6 as codes 0x40..0x46.
std::span<const FunctionInfo> LightingEffects();

// The entry of a button function code, or nullptr when the code is none of them.
const FunctionInfo* FindButtonFunction(std::uint8_t code);

} // namespace zq
