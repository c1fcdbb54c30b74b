#pragma once
// How far a program may place and shape its own windows is up to the window system: on X11 it moves any window where
// it likes and a mask cuts a window to its shape; on Wayland the compositor places top-level windows, a popup keeps
// the place beside its parent it was shown at, and a mask only limits where a window takes input. This is the one
// place that knows which of the two it runs on; everything else asks for what it wants done.

#include <Qt>

class QPainter;
class QPoint;
class QRegion;
class QWidget;

namespace zq::platform {

// Puts a popup (a window of popup type with a parent) with its top-left corner at the screen point. A shown popup
// the window system cannot move is shown again at the new place.
void movePopup(QWidget& popup, const QPoint& screenTopLeft);

// The window type of a pop-up that types: where the window system gives the keyboard to a pop-up only while it holds
// the pointer too, a grabbing pop-up, which a click elsewhere closes (and which that click goes no further than);
// elsewhere a tool window of its parent, which takes the keyboard and lets every click through.
Qt::WindowType keyboardPopupType();

// Cuts a top-level window to the region (a region of its own coordinates). Where the window system does not cut a
// window to its mask, the window is also made see-through before it is first shown, and clipToShape keeps its
// painting inside the region. Child widgets are cut with QWidget::setMask alone.
void shapeTopLevel(QWidget& window, const QRegion& region);

// Keeps what the painter draws on a window shaped by shapeTopLevel inside its shape, where the window system would
// show it otherwise; does nothing anywhere else.
void clipToShape(QPainter& painter, const QWidget& window);

} // namespace zq::platform
