#pragma once
// What the code byte of a MacroEvent means besides a key code, and the delay range every writer of delays
// keeps to. Key names belong to KeyNames; where events stand in a sequence is the editors' business.

#include "core/MacroEvent.h"

#include <algorithm>
#include <cstdint>

namespace zq {

namespace EventCode {
inline constexpr std::uint8_t End = 0x00; // no event: the sequence ends here
inline constexpr std::uint8_t LeftButton = 0x01;
inline constexpr std::uint8_t RightButton = 0x02;
inline constexpr std::uint8_t MiddleButton = 0x04;
inline constexpr std::uint8_t BackButton = 0x08;
inline constexpr std::uint8_t ForwardButton = 0x10; // also what the "~" key records as
inline constexpr std::uint8_t Move = 0x0C;          // recoil profiles only
inline constexpr std::uint8_t Delay = 0xFF;

inline constexpr int kMinDelay = 1;
inline constexpr int kMaxDelay = 12750;

// The device cannot wait 0 ms or longer than 12750 ms, so every delay written is forced into that range.
constexpr int ClampDelay(int milliseconds)
{
    return std::clamp(milliseconds, kMinDelay, kMaxDelay);
}

constexpr MacroEvent DelayEvent(int milliseconds)
{
    return MacroEvent{Delay, 0, static_cast<std::uint16_t>(ClampDelay(milliseconds))};
}
} // namespace EventCode

} // namespace zq
