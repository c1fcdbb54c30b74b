/*
 * Converts between edited bullets and their slots in a MacroEventBlock. Bullet k occupies events
 * k*5 .. k*5+4, and Encode, Decode and DecodeAll agree through this fixed stride alone.
 */
#include "recoil/BulletStep.h"

#include "macro/EventCode.h"
#include "recoil/MoveEvent.h"

#include <algorithm>

namespace zq {

std::uint8_t BulletStep::PressCode(int section)
{
    // Section 3, for example, presses code 5.
    return section >= 0 && section < kMaxBullets ? static_cast<std::uint8_t>(section + 2) : EventCode::LeftButton;
}

MacroEventBlock BulletStep::Encode(std::span<const BulletStep> steps, int section)
{
    const std::uint8_t press = PressCode(section);
    MacroEventBlock block;
    // Steps past the eighth are dropped, and the events after the last bullet stay as the
    // default-built block holds them.
    const int count = std::min(static_cast<int>(steps.size()), kMaxBullets);
    for (int k = 0; k < count; ++k) {
        const BulletStep& step = steps[k];
        MacroEvent* events = &block.events[k * kEventsPerBullet];
        events[0] = MacroEvent{press, 0, 1};
        events[1] = MacroEvent{EventCode::Delay, 0, 1};
        events[2] = MacroEvent{press, 0, 0};
        // A bullet may wait 0 ms after its press, unlike the delays of macros.
        events[3] = MacroEvent{EventCode::Delay, 0, static_cast<std::uint16_t>(std::clamp(step.delay, 0, kMaxDelay))};
        events[4] = MoveEvent::Make(step.horizontal, step.vertical);
    }
    return block;
}

BulletStep BulletStep::Decode(const MacroEventBlock& block, int index)
{
    const int first = index * kEventsPerBullet;
    // A negative index, or one whose five events would run past the block, gets a fixed fallback
    // instead of a read outside the block.
    if (index < 0 || first + kEventsPerBullet > kEventsPerBlock)
        return BulletStep{0, -MoveEvent::kMaxHorizontal, 0};
    const MacroEvent& move = block.events[first + 4];
    return BulletStep{block.events[first + 3].value, MoveEvent::Horizontal(move), MoveEvent::Vertical(move)};
}

std::vector<BulletStep> BulletStep::DecodeAll(const MacroEventBlock& block, int count)
{
    std::vector<BulletStep> steps;
    for (int k = 0; k < std::clamp(count, 0, kMaxBullets); ++k)
        steps.push_back(Decode(block, k));
    return steps;
}

int BulletStep::CountMoves(const MacroEventBlock& block)
{
    // Counts over the whole block, including slots past any bullet count.
    return static_cast<int>(std::count_if(block.events.begin(), block.events.end(), MoveEvent::Is));
}

} // namespace zq
