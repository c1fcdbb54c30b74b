#pragma once
// The pointer move of a recoil bullet: a MacroEvent with code 0x0C whose byte 2 holds the magnitude of the
// vertical step and byte 3 the horizontal step plus 50. Where moves stand among a bullet's events is
// BulletStep's business.

#include "core/MacroEvent.h"
#include "macro/EventCode.h"

#include <cstdint>

namespace zq {

class MoveEvent {
public:
    static constexpr std::uint8_t kCode = EventCode::Move;
    static constexpr int kMaxHorizontal = 50;         // horizontal steps are -50 .. 50
    static constexpr int kMaxVerticalMagnitude = 50;  // vertical steps are -50 .. 0

    // The move by the steps, each first forced into its range.
    static MacroEvent Make(int horizontal, int vertical);
    static bool Is(const MacroEvent& event) { return event.code == kCode; }
    // Byte 3 minus 50, whatever the code.
    static int Horizontal(const MacroEvent& event) { return (event.value >> 8) - kMaxHorizontal; }
    // Minus byte 2, whatever the code.
    static int Vertical(const MacroEvent& event) { return -(event.value & 0xFF); }
};

} // namespace zq
