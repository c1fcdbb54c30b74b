#pragma once

// Roles and message numbers shared by the platform tests and their helper program, which plays the other process.
// The helper's behaviour itself lives in PlatformTestHelper.cpp.

#include <QtGlobal>

namespace zq::platform::test {

// The helper's endpoint sleeps for wParam milliseconds before answering this message.
inline constexpr quint32 kMsgSleep = 998;

// Exit code of a helper whose registration or lock was refused.
inline constexpr int kExitRefused = 3;

} // namespace zq::platform::test
