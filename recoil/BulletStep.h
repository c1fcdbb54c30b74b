#pragma once
// One bullet of a recoil profile as the user edits it, and the five events per bullet that store a profile's
// bullets in a MacroEventBlock. How many bullets a profile has and where blocks are kept is the recoil
// library's business.

#include "core/MacroEvent.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zq {

struct BulletStep {
    static constexpr int kMaxBullets = 8;
    static constexpr int kEventsPerBullet = 5;
    static constexpr int kMaxDelay = 999;

    int delay = 0;      // ms after the press before the move, 0 .. 999
    int horizontal = 0; // -50 .. 50
    int vertical = 0;   // -50 .. 0; the block keeps its magnitude

    friend bool operator==(const BulletStep&, const BulletStep&) = default;

    // The presets' sections 0 .. 7 press their own codes 0x02 .. 0x09; every other section presses 0x01.
    static std::uint8_t PressCode(int section);

    // A cleared block holding the first kMaxBullets steps (press, 1 ms, release, delay, move each), with the
    // press code of section. Values outside their ranges are forced into them.
    static MacroEventBlock Encode(std::span<const BulletStep> steps, int section);
    // Bullet index of block; codes are not looked at, so an empty block decodes as delay 0, horizontal -50,
    // vertical 0, and so does an index past the block's end.
    static BulletStep Decode(const MacroEventBlock& block, int index);
    // Bullets 0 .. count - 1, count forced into 0 .. kMaxBullets.
    static std::vector<BulletStep> DecodeAll(const MacroEventBlock& block, int count);
    // Number of move events among all the block's events.
    static int CountMoves(const MacroEventBlock& block);
};

} // namespace zq
