#pragma once
// What the input-capture library (KBHook.so) and the tool agree on across dlopen, in plain C types: the library's
// seven entry points, the report message it sends, and the one function the tool exports for the library to deliver
// its reports with.

#include <cstdint>

namespace zq::hook {

inline constexpr char kLibraryFile[] = "KBHook.so";
// A key or mouse-button transition; what wParam and lParam say is the macro editor's (macro/HookReport.h).
inline constexpr std::uint32_t kMsgHookReport = 0x040A;

using WindowArg = std::uint64_t;
using InstallEntry = void (*)(WindowArg window); // installhook, installmousehook, hookDlg
using EnableEntry = void (*)(int enabled);       // enablehook, enablemousehook
using RemoveEntry = void (*)();                  // removehook, removemousehook

// Exported by the tool: hands a report to one of its windows and returns the window's answer; 0 when the window
// is gone.
inline constexpr char kDeliverSymbol[] = "zq_deliver_hook_report";
using DeliverFunction = std::int64_t (*)(WindowArg window, std::uint32_t msg, std::int64_t wParam, std::int64_t lParam);

} // namespace zq::hook
