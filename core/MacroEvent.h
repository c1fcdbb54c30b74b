#pragma once
// The 4-byte macro event and the 92-event block in which events are stored everywhere: libraries,
// exchange files and button entries. Only the layout and the event count live here; encodings of
// keys, delays and bullets belong to the macro and recoil layers.

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>

namespace zq {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "records are stored in memory order, which is little-endian");

struct MacroEvent {
    std::uint8_t code = 0;     // 0 ends the sequence
    std::uint8_t reserved = 0; // written as 0, kept when read
    std::uint16_t value = 0;   // 1 press / 0 release, or a delay in milliseconds

    friend bool operator==(const MacroEvent&, const MacroEvent&) = default;
};
static_assert(sizeof(MacroEvent) == 4);

inline constexpr int kEventsPerBlock = 92;

struct MacroEventBlock {
    std::array<MacroEvent, kEventsPerBlock> events{};

    // Leading events up to the first one whose code is 0.
    int EventCount() const
    {
        int count = 0;
        while (count < kEventsPerBlock && events[count].code != 0)
            ++count;
        return count;
    }
    void Clear() { events.fill(MacroEvent{}); }

    friend bool operator==(const MacroEventBlock&, const MacroEventBlock&) = default;
};
static_assert(sizeof(MacroEventBlock) == 368);

} // namespace zq
