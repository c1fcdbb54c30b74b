#include "recoil/MoveEvent.h"

#include <algorithm>

namespace zq {

MacroEvent MoveEvent::Make(int horizontal, int vertical)
{
    // Out-of-range steps would wrap around in their byte and move the pointer the wrong way.
    const int packedHorizontal = std::clamp(horizontal, -kMaxHorizontal, kMaxHorizontal) + kMaxHorizontal;
    const int magnitude = -std::clamp(vertical, -kMaxVerticalMagnitude, 0);
    return MacroEvent{kCode, 0, static_cast<std::uint16_t>(packedHorizontal * 256 + magnitude)};
}

} // namespace zq
