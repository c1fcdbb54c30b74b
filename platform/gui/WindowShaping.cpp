#include "platform/gui/WindowShaping.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace zq::platform {

namespace {

// Wayland leaves the place of a top-level window to the compositor, fixes a popup's place when the popup is mapped,
// and takes a surface's input region from a mask but shows every pixel of its buffer.
bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void movePopup(QWidget& popup, const QPoint& screenTopLeft)
{
    if (popup.pos() == screenTopLeft)
        return;
    const bool remap = popup.isVisible() && compositorPlacesWindows();
    if (remap)
        popup.hide();
    popup.move(screenTopLeft);
    if (remap)
        popup.show();
}

Qt::WindowType keyboardPopupType()
{
    return compositorPlacesWindows() ? Qt::Popup : Qt::Tool;
}

void shapeTopLevel(QWidget& window, const QRegion& region)
{
    if (compositorPlacesWindows() && !window.testAttribute(Qt::WA_WState_Created)) {
        // What lies outside the shape is now left see-through, so the window no longer paints every pixel itself.
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    window.setMask(region);
}

void clipToShape(QPainter& painter, const QWidget& window)
{
    if (window.testAttribute(Qt::WA_TranslucentBackground) && !window.mask().isEmpty())
        painter.setClipRegion(window.mask());
}

} // namespace zq::platform
