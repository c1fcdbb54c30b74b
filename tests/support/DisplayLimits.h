#pragma once
// What the display a window test runs on cannot do, so a test that needs it can say why it does not run there. On
// Wayland no program may move the pointer, and the headless compositor the tests run under has no seat: no keyboard,
// so no window is ever activated and nothing can be pasted.

#include <QGuiApplication>

namespace zq::test {

inline bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// QCursor::setPos puts the pointer where a test wants it.
inline bool PointerCanBeMoved()
{
    return !OnWayland();
}

// Windows take the keyboard focus when shown and activated, and the clipboard works.
inline bool DisplayHasASeat()
{
    return !OnWayland();
}

inline constexpr const char* kPointerCannotBeMoved = "the display lets no program move the pointer";
inline constexpr const char* kNoSeat = "the display has no keyboard: no window is activated, nothing is pasted";

} // namespace zq::test
