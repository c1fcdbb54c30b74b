/*
 * Lays out the skinned bar along its length in pixels. The constructor derives the track, arrow
 * length, range, thumb length and thumb offset once, from the cell, the length and a stored copy
 * of the scroll state. PartSpan turns these into stretches from the first arrow to the last,
 * HitTest checks those stretches in order, and DragPosition turns a pixel drag back into a
 * position. RequestOf maps a pressed part to its scroll request.
 */
#include "ui/controls/ScrollBarGeometry.h"

#include "ui/controls/ControlMessages.h"

#include <algorithm>

namespace zq {

int RequestOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp:
        return kScrollLineUp;
    case ScrollPart::LineDown:
        return kScrollLineDown;
    case ScrollPart::PageUp:
        return kScrollPageUp;
    case ScrollPart::PageDown:
        return kScrollPageDown;
    case ScrollPart::None:
    case ScrollPart::Thumb:
        break;
    }
    return -1;
}

ScrollBarGeometry::ScrollBarGeometry(int cell, int length, const ScrollState& state)
    : state_(state), length_(std::max(length, 0))
{
    track_ = std::max(length_ - 2 * cell, 0);
    // When the length cannot hold two full arrows, the track is 0 and each arrow takes half. For
    // example, length 30 and cell 17 give a track of 0 and arrows of 15.
    arrow_ = track_ == 0 ? length_ / 2 : cell;
    const int values = state.maximum - state.minimum + 1;
    // A page larger than the range would make R negative and the thumb longer than the track: no thumb then.
    range_ = std::max(values - state.page, 0);
    // The thumb length follows page / values, is at least 12 and at most the track, and tracks of
    // 11 or less get no thumb. For example, 100 values, page 10 and track 200 give a thumb of 20
    // and a range of 90.
    thumb_ = (track_ <= 11 || range_ == 0) ? 0 : std::min(track_, std::max(12, state.page * track_ / values));
    // While dragging, the thumb follows trackPosition rather than the stored position.
    const int at = state.trackPosition >= 0 ? state.trackPosition : state.position;
    // Continuing the example: free track 180, minimum 0 and position 45 give an offset of 180 * 45
    // / 90 = 90. With no range, the zero-length thumb sits mid-track.
    offset_ = range_ == 0 ? (track_ - thumb_) / 2 : (track_ - thumb_) * (at - state.minimum) / range_;
    // A position beyond minimum .. minimum + range would otherwise push the thumb off the track.
    offset_ = std::clamp(offset_, 0, track_ - thumb_);
}

Span ScrollBarGeometry::PartSpan(ScrollPart part) const
{
    const int thumbStart = arrow_ + offset_;
    const int thumbEnd = thumbStart + thumb_;
    switch (part) {
    case ScrollPart::LineUp:
        return {0, arrow_};
    case ScrollPart::PageUp:
        // The page areas are empty when the thumb touches an arrow, and an empty span matches no
        // point.
        return {arrow_, thumbStart};
    case ScrollPart::Thumb:
        return {thumbStart, thumbEnd};
    case ScrollPart::PageDown:
        return {thumbEnd, length_ - arrow_};
    case ScrollPart::LineDown:
        return {length_ - arrow_, length_};
    case ScrollPart::None:
        break;
    }
    return {};
}

ScrollPart ScrollBarGeometry::HitTest(int along) const
{
    if (along < 0)
        return ScrollPart::None;
    for (const ScrollPart part :
         {ScrollPart::LineUp, ScrollPart::PageUp, ScrollPart::Thumb, ScrollPart::PageDown, ScrollPart::LineDown})
        if (PartSpan(part).contains(along))
            return part;
    return ScrollPart::None;
}

int ScrollBarGeometry::DragPosition(int startPosition, int moved) const
{
    const int free = track_ - thumb_;
    // The pixels moved scale by range over free track: with free 180 and range 90, a move of 40
    // pixels adds 20. When the thumb fills the track, the position does not change.
    const int position = startPosition + (free == 0 ? 0 : moved * range_ / free);
    const int highest = state_.maximum - state_.minimum - state_.page + 1;
    return std::max(state_.minimum, std::min(position, highest));
}

} // namespace zq
