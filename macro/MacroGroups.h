#pragma once
// The events of a macro being edited and the editor's group operations on them, without a window. A group is one key
// or mouse-button action: its press and its release, each followed by a delay when the macro was recorded with
// delays (the last action of a recording has no trailing delay). The editor's list shows one row per event, so a row
// number is an event index.

#include "core/MacroEvent.h"

#include <cstdint>

namespace zq {

class MacroGroups {
public:
    MacroGroups() = default;
    // Takes the leading events of the block, up to its first empty slot.
    explicit MacroGroups(const MacroEventBlock& events);

    // The events; every slot from Count() on is empty.
    const MacroEventBlock& Events() const { return events_; }
    int Count() const { return count_; }

    struct Group {
        int first = 0;          // the row of the press
        bool withDelays = true; // each event of the group is followed by a delay
        int Size() const { return withDelays ? 4 : 2; }
    };
    // The group the row belongs to.
    Group GroupOf(int row) const;

    // Empties the sequence.
    void Clear();
    // Adds an event at the end; false, with nothing changed, when the block is full.
    bool Append(const MacroEvent& event);

    // Sets the delay at row, held to the delays the device can wait; false, with nothing changed, when the row is
    // not a delay.
    bool SetDelay(int row, int milliseconds);
    // Makes code the key of the row's group: its press and its release. False, with nothing changed, for a row
    // outside the events or a code without a name.
    bool Replace(int row, std::uint8_t code);
    // Removes the row's group; the later events move up. The last group of a recording lacks its trailing delay:
    // removing it also removes the one before it, so the new last action has none either and nothing is left past
    // the count.
    void Delete(int row);
    // Swaps the row's group with the one before (after) it; the last group first gets a trailing delay of 50 ms when
    // it lacks one. They return the row the moved group starts at, or -1 when the group cannot move that way.
    bool CanMoveUp(int row) const;
    bool CanMoveDown(int row) const;
    int MoveUp(int row);
    int MoveDown(int row);

    static constexpr int kAddedTrailingDelayMs = 50;

private:
    bool IsRow(int row) const { return row >= 0 && row < count_; }
    // Swaps the group at first with the one `size` events later; the later one gets a trailing delay if it lacks it.
    // False, with nothing changed, when the block has no room for that delay.
    bool SwapWithNext(int first, const Group& group);

    MacroEventBlock events_;
    int count_ = 0;
};

} // namespace zq
