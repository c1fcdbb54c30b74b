#pragma once
// What a hook report says, as the input capture sends it and the macro editor reads it: for a key, wParam is the
// virtual key and lParam the flags (kKeyReleaseFlag set on a release); for a mouse button, wParam is the button
// transition and lParam tells the extra buttons apart.

#include <cstdint>

namespace zq::HookReport {

inline constexpr std::int64_t kLeftDown = 0x201;
inline constexpr std::int64_t kLeftUp = 0x202;
inline constexpr std::int64_t kRightDown = 0x204;
inline constexpr std::int64_t kRightUp = 0x205;
inline constexpr std::int64_t kMiddleDown = 0x207;
inline constexpr std::int64_t kMiddleUp = 0x208;
inline constexpr std::int64_t kExtraDown = 0x20B; // the release of a button is its press + 1
inline constexpr std::int64_t kExtraUp = 0x20C;
inline constexpr std::int64_t kFirstExtraButton = 1; // lParam of the back button; anything else is forward
inline constexpr std::int64_t kSecondExtraButton = 2;
inline constexpr std::int64_t kKeyReleaseFlag = 0x80;

} // namespace zq::HookReport
