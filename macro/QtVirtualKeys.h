#pragma once
// Translates a Qt key event into the Windows virtual key that the key table records, telling left from right
// modifiers and keypad keys from their main-block twins. Capturing the events and turning virtual keys into
// device key codes are left to the hook and to KeyNames.

#include <QtCore/qnamespace.h>
#include <QtGlobal>

namespace zq {

// Virtual key for a key event given as QKeyEvent::key(), modifiers(), nativeScanCode() and nativeVirtualKey();
// 0 when the key has none. On X11 and Wayland the native virtual key is the keysym and the scan code is the
// key code (evdev code + 8); either may be 0, as in synthesised events, and the Qt key alone then decides,
// with modifiers counting as their left key.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, quint32 nativeVirtualKey);

} // namespace zq
