#pragma once
// The layout of the skinned scroll bar along its length: arrows, page areas and thumb from the cell size and the
// scroll state, the hit test, and the position a thumb drag leads to. Drawing and input are left to CSkinScrollBar.

namespace zq {

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// The request a press on the part sends (kScrollLineUp .. kScrollPageDown), or -1 for the thumb and none.
int RequestOf(ScrollPart part);

// A stretch along the bar, [start, end).
struct Span {
    int start = 0;
    int end = 0;
    int length() const { return end - start; }
    bool contains(int at) const { return at >= start && at < end; }
};

struct ScrollState {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    int trackPosition = -1; // the dragged thumb's position, -1 when not dragging
};

class ScrollBarGeometry {
public:
    // cell: the strip's cell width A; length: the bar's length N.
    ScrollBarGeometry(int cell, int length, const ScrollState& state);

    int Track() const { return track_; }        // M = max(N - 2A, 0)
    int ArrowLength() const { return arrow_; }  // A, or N / 2 without a track
    int ThumbLength() const { return thumb_; }  // S, 0 when there is no thumb
    // R = maximum - minimum + 1 - page; a range that fits in the page (or less) counts as 0.
    int Range() const { return range_; }

    Span PartSpan(ScrollPart part) const;
    // The part at a point along the bar; None before 0 and from N on.
    ScrollPart HitTest(int along) const;

    // The thumb position after a drag of `moved` pixels from `startPosition`, limited to minimum ..
    // maximum - minimum - page + 1.
    int DragPosition(int startPosition, int moved) const;

private:
    ScrollState state_;
    int length_;
    int track_;
    int arrow_;
    int range_;
    int thumb_;
    int offset_;
};

} // namespace zq
