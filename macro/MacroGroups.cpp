/*
 * Keeps a copy of a macro's events with their count and edits them one group at a time. GroupOf
 * finds a row's group from the press (value 1), the release (value 0) and the delays around them,
 * and Replace, Delete and the moves all start from it. Moves swap two neighbouring groups of equal
 * size in place; Delete shifts the later events up and resets the slots past the new count.
 */
#include "macro/MacroGroups.h"

#include "macro/EventCode.h"
#include "macro/KeyNames.h"

#include <algorithm>
#include <utility>

namespace zq {

MacroGroups::MacroGroups(const MacroEventBlock& events) : count_(events.EventCount())
{
    std::copy_n(events.events.begin(), count_, events_.events.begin());
}

MacroGroups::Group MacroGroups::GroupOf(int row) const
{
    const auto value = [this](int i) { return events_.events[static_cast<std::size_t>(i)].value; };
    const auto isDelay = [this](int i) {
        return i >= 0 && i < count_ && events_.events[static_cast<std::size_t>(i)].code == EventCode::Delay;
    };
    // A row outside the events, or a value other than 0 or 1 below, falls back to a group at row 0
    // with delays.
    if (!IsRow(row))
        return {0, true};
    // A delay after a press belongs to that press's group, and one after a release lies three rows
    // past the press: with press 4, delay 5, release 6 and delay 7, rows 5 and 7 both give first
    // 4.
    if (isDelay(row)) {
        if (row == 0)
            return {0, true};
        if (value(row - 1) == 1)
            return {row - 1, true};
        if (value(row - 1) == 0)
            return {std::max(row - 3, 0), true};
        return {0, true};
    }
    if (value(row) == 1)
        return {row, isDelay(row + 1)};
    // A release lies one row after its press, or two when a delay separates them: row 6 above
    // gives 4, and a release at 3 right after a press at 2 gives 2.
    if (value(row) == 0) {
        const bool withDelays = isDelay(row - 1);
        return {std::max(row - (withDelays ? 2 : 1), 0), withDelays};
    }
    return {0, true};
}

void MacroGroups::Clear()
{
    events_.Clear();
    count_ = 0;
}

bool MacroGroups::SetDelay(int row, int milliseconds)
{
    if (!IsRow(row) || events_.events[static_cast<std::size_t>(row)].code != EventCode::Delay)
        return false;
    events_.events[static_cast<std::size_t>(row)] = EventCode::DelayEvent(milliseconds);
    return true;
}

bool MacroGroups::Append(const MacroEvent& event)
{
    if (count_ >= kEventsPerBlock)
        return false;
    events_.events[static_cast<std::size_t>(count_++)] = event;
    return true;
}

bool MacroGroups::Replace(int row, std::uint8_t code)
{
    if (!IsRow(row) || EventName(code).isEmpty())
        return false;
    const Group group = GroupOf(row);
    const int release = group.first + (group.withDelays ? 2 : 1);
    events_.events[static_cast<std::size_t>(group.first)] = {code, 0, 1};
    if (release < count_)
        events_.events[static_cast<std::size_t>(release)] = {code, 0, 0};
    return true;
}

void MacroGroups::Delete(int row)
{
    if (!IsRow(row))
        return;
    const Group group = GroupOf(row);
    int first = group.first;
    // The group may run past the count when its trailing delay is missing: with count 7 and a
    // delayed group at 4, Size is 4 but only 3 events are removed, so the delay at 3 goes too.
    int removed = std::min(group.Size(), count_ - first);
    // The last group without its trailing delay: the delay before it goes too, so the new last action ends the
    // sequence as a recording does and no delay is left past the count.
    if (removed < group.Size() && first + removed == count_ && first > 0 &&
        events_.events[static_cast<std::size_t>(first - 1)].code == EventCode::Delay) {
        --first;
        ++removed;
    }
    auto& events = events_.events;
    std::move(events.begin() + first + removed, events.begin() + count_, events.begin() + first);
    count_ -= removed;
    std::fill(events.begin() + count_, events.end(), MacroEvent{});
}

bool MacroGroups::CanMoveUp(int row) const
{
    if (!IsRow(row))
        return false;
    const Group group = GroupOf(row);
    // Moving up needs a whole group of the same size before it: a delayed group at row 4 can move
    // up, one at row 2 cannot.
    return group.first >= group.Size();
}

bool MacroGroups::CanMoveDown(int row) const
{
    if (!IsRow(row))
        return false;
    const Group group = GroupOf(row);
    return group.first + group.Size() < count_;
}

int MacroGroups::MoveUp(int row)
{
    if (!CanMoveUp(row))
        return -1;
    const Group group = GroupOf(row);
    const int before = group.first - group.Size();
    return SwapWithNext(before, group) ? before : -1;
}

int MacroGroups::MoveDown(int row)
{
    if (!CanMoveDown(row))
        return -1;
    const Group group = GroupOf(row);
    // The moved group now starts where the later group began, Size rows further on.
    return SwapWithNext(group.first, group) ? group.first + group.Size() : -1;
}

bool MacroGroups::SwapWithNext(int first, const Group& group)
{
    const int size = group.Size();
    // With first 0 and size 4 this is 7, so a count of 7 means the later group lacks its trailing
    // delay, which is added as row 7 before the swap.
    const int lastOfLater = first + 2 * size - 1;
    // Only the later group's trailing delay may be missing, and the block must have room for it.
    if (lastOfLater > count_ || (lastOfLater == count_ && !group.withDelays) || lastOfLater >= kEventsPerBlock)
        return false;
    auto& events = events_.events;
    if (lastOfLater == count_) {
        events[static_cast<std::size_t>(lastOfLater)] = EventCode::DelayEvent(kAddedTrailingDelayMs);
        ++count_;
    }
    std::swap_ranges(events.begin() + first, events.begin() + first + size, events.begin() + first + size);
    return true;
}

} // namespace zq
