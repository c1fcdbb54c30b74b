#pragma once
// A scroll bar drawn from an image strip (arrows, thumb and track in normal, hover and pressed looks) that keeps its
// own range, page and position, repeats a held arrow or page area (first after 500 ms, then every 100 ms) and lets the
// thumb be dragged. It only asks: the parent receives the scroll requests and sets the position back.

#include "platform/Messages.h"
#include "platform/WindowTimers.h"
#include "ui/controls/ScrollBarGeometry.h"

#include <QImage>
#include <QWidget>

namespace zq {

class CSkinScrollBar : public QWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    explicit CSkinScrollBar(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);
    ~CSkinScrollBar() override;

    // The strip of 9 x 3 cells; the bar's thickness becomes the cell width, keeping its place.
    void SetStrip(const QImage& strip);

    // Stores range, page and position as they are; repaints when asked.
    void SetScrollInfo(int minimum, int maximum, int page, int position, bool redraw = true);
    void SetScrollPos(int position, bool redraw = true);
    // The stored state, with the dragged thumb's track position (-1 when not dragging).
    ScrollState ScrollInfo() const { return state_; }

    Qt::Orientation Orientation() const { return orientation_; }
    ScrollBarGeometry Geometry() const;

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int Along(const QPoint& point) const;
    int Length() const;
    void Send(int request, int position = 0);
    void OnTimer(int id);
    // Row of the strip a part is drawn from: 0 normal, 1 hover, 2 pressed.
    int RowOf(ScrollPart part) const;
    void DrawPart(QPainter& painter, ScrollPart part, const ScrollBarGeometry& geometry) const;

    Qt::Orientation orientation_;
    QImage strip_;
    int cell_ = 0;
    int cellHeight_ = 0;
    ScrollState state_;
    ScrollPart hovered_ = ScrollPart::None;
    ScrollPart pressed_ = ScrollPart::None;
    bool repeating_ = false;
    bool pointerOutside_ = false;
    bool dragging_ = false;
    int dragStartAlong_ = 0;
    int dragStartPosition_ = 0;
    QPoint pointer_;
    platform::WindowTimers timers_;
};

} // namespace zq
