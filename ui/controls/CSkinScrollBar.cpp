/*
 * Draws and drives a skinned scroll bar from one strip image cut into a grid of cells: columns for
 * the arrows, thumb and track, rows for the idle, hover and pressed looks. ScrollBarGeometry turns
 * the stored range, page and position into spans along the bar, used for painting and hit tests.
 * Arrow and track presses send one request at once and repeat from a timer after a delay. Thumb
 * drags send track requests while moving and a final position on release, all sent synchronously
 * to the parent, whose answers come back through SetScrollInfo or SetScrollPos.
 */
#include "ui/controls/CSkinScrollBar.h"

#include "ui/controls/ControlMessages.h"
#include "ui/controls/WidgetHandles.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zq {

namespace {

// Strip columns: up arrow, down arrow, thumb, track; a horizontal bar uses the next four.
constexpr int kUpColumn = 0;
constexpr int kDownColumn = 1;
constexpr int kThumbColumn = 2;
constexpr int kTrackColumn = 3;
constexpr int kHorizontalColumns = 4;
// Pixels at each end of the thumb cell that are drawn as they are; the rest of the cell is tiled between them.
constexpr int kThumbEnd = 6;

} // namespace

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), timers_([this](int id) { OnTimer(id); })
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

CSkinScrollBar::~CSkinScrollBar()
{
    retireHandle();
}

void CSkinScrollBar::SetStrip(const QImage& strip)
{
    strip_ = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The strip is nine cells wide and three rows tall: for example, 144 by 48 gives 16-pixel
    // cells and rows. The bar's thickness becomes the cell width.
    cell_ = strip_.width() / 9;
    cellHeight_ = strip_.height() / 3;
    if (orientation_ == Qt::Vertical)
        resize(cell_, height());
    else
        resize(width(), cell_);
    update();
}

void CSkinScrollBar::SetScrollInfo(int minimum, int maximum, int page, int position, bool redraw)
{
    state_.minimum = minimum;
    state_.maximum = maximum;
    state_.page = page;
    state_.position = position;
    // repaint draws at once instead of queueing an update.
    if (redraw)
        repaint();
}

void CSkinScrollBar::SetScrollPos(int position, bool redraw)
{
    state_.position = position;
    if (redraw)
        repaint();
}

int CSkinScrollBar::Length() const
{
    return orientation_ == Qt::Vertical ? height() : width();
}

int CSkinScrollBar::Along(const QPoint& point) const
{
    return orientation_ == Qt::Vertical ? point.y() : point.x();
}

ScrollBarGeometry CSkinScrollBar::Geometry() const
{
    return ScrollBarGeometry(cell_, Length(), state_);
}

void CSkinScrollBar::Send(int request, int position)
{
    const quint32 msg = orientation_ == Qt::Vertical ? kMsgVScroll : kMsgHScroll;
    // The request and position are packed into the first parameter, and the bar's own handle,
    // identifying the sending bar, goes as the second.
    platform::sendMessage(ParentHandleOf(this), msg, MakeWParam(request, position),
                          static_cast<platform::LParam>(handle()));
}

platform::LResult CSkinScrollBar::onMessage(quint32, platform::WParam, platform::LParam)
{
    return 0;
}

int CSkinScrollBar::RowOf(ScrollPart part) const
{
    // Row 2 is the pressed look, row 1 the hover look and row 0 the idle look. The track parts
    // always use row 0.
    if (part == ScrollPart::Thumb && dragging_)
        return 2;
    if (part == pressed_ && (part == ScrollPart::LineUp || part == ScrollPart::LineDown))
        return pointerOutside_ ? 0 : 2;
    if (part == hovered_ && pressed_ == ScrollPart::None && !dragging_ &&
        (part == ScrollPart::LineUp || part == ScrollPart::LineDown || part == ScrollPart::Thumb))
        return 1;
    return 0;
}

void CSkinScrollBar::DrawPart(QPainter& painter, ScrollPart part, const ScrollBarGeometry& geometry) const
{
    const Span span = geometry.PartSpan(part);
    if (span.length() <= 0 || cell_ <= 0 || cellHeight_ <= 0)
        return;
    const bool vertical = orientation_ == Qt::Vertical;
    const int thickness = vertical ? width() : height();
    // Rectangles along the bar: `from`..`to` of the bar, or of a cell.
    const auto barRect = [&](int from, int to) {
        return vertical ? QRect(0, from, thickness, to - from) : QRect(from, 0, to - from, thickness);
    };
    const int columnBase = vertical ? 0 : kHorizontalColumns;
    const int row = RowOf(part);
    const auto cellRect = [&](int column, int from, int to) {
        const int x = (columnBase + column) * cell_;
        const int y = row * cellHeight_;
        return vertical ? QRect(x, y + from, cell_, to - from) : QRect(x + from, y, to - from, cellHeight_);
    };
    const int cellLength = vertical ? cellHeight_ : cell_;
    // Tiles cell rows from..to of the column over the bar's stretch start..end.
    const auto tile = [&](int column, int from, int to, int start, int end) {
        // Example: a piece of 4 over 56..74 draws 56..60, 60..64 and so on, ending with a take of
        // 2 for 72..74.
        const int piece = to - from;
        if (piece <= 0)
            return;
        for (int at = start; at < end; at += piece) {
            const int take = std::min(piece, end - at);
            painter.drawImage(barRect(at, at + take), strip_, cellRect(column, from, from + take));
        }
    };

    switch (part) {
    case ScrollPart::LineUp:
    case ScrollPart::LineDown: {
        // Copied when the arrow is a whole cell, stretched otherwise.
        const int column = part == ScrollPart::LineUp ? kUpColumn : kDownColumn;
        painter.drawImage(barRect(span.start, span.end), strip_, cellRect(column, 0, cellLength));
        break;
    }
    case ScrollPart::PageUp:
    case ScrollPart::PageDown:
        tile(kTrackColumn, 0, cellLength, span.start, span.end);
        break;
    case ScrollPart::Thumb: {
        // Cells shorter than two ends and a middle give up some of each end, so the middle is never empty.
        const int end = std::max(0, std::min(kThumbEnd, (cellLength - 1) / 2));
        const int head = std::min(end, span.length());
        painter.drawImage(barRect(span.start, span.start + head), strip_, cellRect(kThumbColumn, 0, head));
        // For a 30-pixel thumb at 50, the head covers 50..56, the middle tiles 56..74 and the tail
        // 74..80. A thumb shorter than two ends gets no middle, and its tail overlaps the head.
        tile(kThumbColumn, end, cellLength - end, span.start + head, std::max(span.start + head, span.end - end));
        if (span.length() > end)
            painter.drawImage(barRect(span.end - end, span.end), strip_,
                              cellRect(kThumbColumn, cellLength - end, cellLength));
        break;
    }
    case ScrollPart::None:
        break;
    }
}

void CSkinScrollBar::paintEvent(QPaintEvent*)
{
    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    const ScrollBarGeometry geometry = Geometry();
    // The thumb is drawn after both track parts, so it lies on top of them.
    for (const ScrollPart part :
         {ScrollPart::LineUp, ScrollPart::PageUp, ScrollPart::PageDown, ScrollPart::Thumb, ScrollPart::LineDown})
        DrawPart(painter, part, geometry);
    painter.end();
    QPainter(this).drawImage(0, 0, surface);
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pointer_ = event->position().toPoint();
    const ScrollBarGeometry geometry = Geometry();
    const ScrollPart part = geometry.HitTest(Along(pointer_));
    if (part == ScrollPart::None)
        return;
    if (part == ScrollPart::Thumb) {
        dragging_ = true;
        // The drag is measured from the grab point and the position at that moment, so the
        // pointer's movement, not its absolute place, is what moves the thumb.
        dragStartAlong_ = Along(pointer_);
        dragStartPosition_ = state_.position;
        state_.trackPosition = state_.position;
        repaint();
        return;
    }
    pressed_ = part;
    pointerOutside_ = false;
    repeating_ = false;
    // One request goes out at once; the delay timer starts the repeats later.
    Send(RequestOf(part));
    timers_.start(kTimerScrollDelay, kScrollDelayMs);
    repaint();
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position().toPoint();
    const ScrollBarGeometry geometry = Geometry();
    if (dragging_) {
        // A track request goes out only when the computed position changes, right after the bar is
        // repainted with it.
        const int position = geometry.DragPosition(dragStartPosition_, Along(pointer_) - dragStartAlong_);
        if (position != state_.trackPosition) {
            state_.trackPosition = position;
            repaint();
            Send(kScrollThumbTrack, position);
        }
        return;
    }
    if (pressed_ != ScrollPart::None) {
        // Outside means off the widget or off the pressed part's span along the bar. Repeats pause
        // while that holds, but the timer keeps running, so coming back resumes them.
        const bool outside = !rect().contains(pointer_) || !geometry.PartSpan(pressed_).contains(Along(pointer_));
        if (outside != pointerOutside_) {
            pointerOutside_ = outside;
            repaint();
        }
        return;
    }
    const ScrollPart part = rect().contains(pointer_) ? geometry.HitTest(Along(pointer_)) : ScrollPart::None;
    if (part != hovered_) {
        hovered_ = part;
        repaint();
    }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (dragging_) {
        dragging_ = false;
        const int position = state_.trackPosition;
        // The final position is the last tracked one, not one recomputed from the release point.
        // trackPosition then goes back to -1.
        Send(kScrollThumbPosition, position);
        state_.trackPosition = -1;
        repaint();
        return;
    }
    if (pressed_ == ScrollPart::None)
        return;
    // Only the running timer is stopped: the delay timer before the first repeat, the repeat timer
    // after it.
    timers_.stop(repeating_ ? kTimerScrollRepeat : kTimerScrollDelay);
    repeating_ = false;
    pressed_ = ScrollPart::None;
    repaint();
}

// Left empty, so the second click of a double-click is not handled as a press, as QWidget's
// default handler would do.
void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent*) {}

void CSkinScrollBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (hovered_ != ScrollPart::None && pressed_ == ScrollPart::None && !dragging_) {
        hovered_ = ScrollPart::None;
        repaint();
    }
}

void CSkinScrollBar::OnTimer(int id)
{
    if (id == kTimerScrollDelay) {
        timers_.stop(kTimerScrollDelay);
        // The first tick after the delay swaps to the repeat timer and falls through to send a
        // step at once.
        timers_.start(kTimerScrollRepeat, kScrollRepeatMs);
        repeating_ = true;
    } else if (id != kTimerScrollRepeat) {
        return;
    }
    if (pressed_ == ScrollPart::None || pointerOutside_)
        return;
    switch (pressed_) {
    case ScrollPart::LineUp:
        // The stop relies on the parent feeding the new position back through SetScrollPos or
        // SetScrollInfo; until it does, the repeats go on.
        if (state_.position == state_.minimum)
            timers_.stop(kTimerScrollRepeat);
        else
            Send(kScrollLineUp);
        break;
    case ScrollPart::LineDown:
        if (state_.position == state_.maximum)
            timers_.stop(kTimerScrollRepeat);
        else
            Send(kScrollLineDown);
        break;
    case ScrollPart::PageUp:
    case ScrollPart::PageDown:
        // Paging stops once the thumb has moved under the held pointer.
        if (Geometry().PartSpan(ScrollPart::Thumb).contains(Along(pointer_)))
            timers_.stop(kTimerScrollRepeat);
        else
            Send(RequestOf(pressed_));
        break;
    case ScrollPart::None:
    case ScrollPart::Thumb:
        break;
    }
}

} // namespace zq
