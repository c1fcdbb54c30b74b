#pragma once
// The device's own key numbering: the name shown for each 8-bit key code, the names of the mouse-button event
// codes and the Windows virtual key that records as each key. Turning a Qt key event into that virtual key is
// QtVirtualKeys' job; listing, recording and replacing events are the macro editor's.

#include <QString>

#include <cstdint>
#include <span>

namespace zq {

// One row of the key table. `name` is empty for a code that has a row but no name (the right Windows key);
// `virtualKey` is 0 for a key that cannot be recorded.
struct KeyRow {
    std::uint8_t code;
    const char* name;
    int virtualKey;
};

// Every row, in ascending order of code; each code and each non-zero virtual key appears once.
std::span<const KeyRow> KeyTable();

// Name of the key code in the low 8 bits of `code`; empty for a code without a name. Mouse-button event
// codes get no special treatment here.
QString KeyName(int code);

// Name shown for an event code: the mouse-button names for 0x01, 0x02, 0x04, 0x08 and 0x10 (so the key
// "~", whose code is 0x10, always reads as "Forward"), otherwise the key name.
QString EventName(int eventCode);

// Key code recorded for a Windows virtual key; 0 when no row lists it.
std::uint8_t KeyCodeOf(int virtualKey);

} // namespace zq
