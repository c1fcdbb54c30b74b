/*
 * Implements the helpers the control tests share: a parent widget that logs each message a control
 * delivers through onMessage, a program folder redirected to a temporary root for a SkinFolder's
 * lifetime, and functions that build synthetic mouse, enter, leave and wheel events and send them
 * synchronously to one widget. Messages a control posts reach the log only after DeliverPosted
 * flushes Qt's posted-event queue, so tests call it before reading received(). The folder override
 * is reset to an empty path when the SkinFolder is destroyed.
 */
#include "tests/ui/controls/ControlTestSupport.h"

#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <ostream>

namespace zq::test {

std::ostream& operator<<(std::ostream& out, const Message& m)
{
    // Prints the message number in hex and switches back to decimal before the parameters, so
    // later output on the same stream is not left in hex; message 1025 with parameters 0 and 3
    // prints as {0x401, 0, 3}.
    return out << "{0x" << std::hex << m.msg << std::dec << ", " << m.wParam << ", " << m.lParam << "}";
}

RecordingParent::RecordingParent()
{
    // A fixed 400 by 300 size, so child controls placed with setGeometry lie inside the parent.
    resize(400, 300);
}

platform::LResult RecordingParent::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    // The message is stored before the hook runs, and every message is answered with 0.
    messages_.push_back({msg, wParam, lParam});
    // The hook is optional and is skipped when empty; it gets a reference into messages_, which a
    // later push_back can invalidate, so a hook must not keep it.
    if (onReceive)
        onReceive(messages_.back());
    return 0;
}

std::vector<Message> RecordingParent::received(quint32 msg) const
{
    // Returns copies in arrival order, so callers can keep the result while more messages are
    // recorded.
    std::vector<Message> found;
    for (const Message& m : messages_)
        if (m.msg == msg)
            found.push_back(m);
    return found;
}

void DeliverPosted()
{
    // With no arguments this dispatches the posted events of every receiver before returning.
    QCoreApplication::sendPostedEvents();
}

SkinFolder::SkinFolder()
{
    // Every program folder lookup goes to this object's temporary root while it lives.
    platform::setProgramFolderForTesting(folders_.root());
}

SkinFolder::~SkinFolder()
{
    platform::setProgramFolderForTesting(QString());
}

void SkinFolder::writeSkin(const QByteArray& text)
{
    const QString file = folders_.path("Lan/skin.ini");
    WriteBytes(file, text);
    // file_ is replaced by a fresh SkinFile read from the written path, so file() reflects only
    // the last write.
    file_ = SkinFile(file);
}

void SkinFolder::writeImage(const QString& relative, const QImage& image)
{
    const QString file = folders_.path(relative);
    WriteBytes(file, {});
    image.save(file);
}

QImage Solid(QSize size, QColor colour)
{
    // ARGB32 keeps the given alpha and matches the format Render converts to, so pixels compare
    // directly.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The global point is mapped from the widget's current placement, so it stays consistent with
    // the local one.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, Qt::NoModifier);
    // sendEvent bypasses the queue, so the widget has handled the event by the time the helper
    // returns.
    QCoreApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget, QPoint pos)
{
    // For a press, the held set already includes the pressed button.
    SendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

void Release(QWidget* widget, QPoint pos)
{
    // After a left release no button is held.
    SendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void Click(QWidget* widget, QPoint pos)
{
    Press(widget, pos);
    Release(widget, pos);
}

void Move(QWidget* widget, QPoint pos, Qt::MouseButtons held)
{
    // A move has no triggering button; held is what a drag reports.
    SendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void Enter(QWidget* widget)
{
    // Enters at the local point (2, 2), the same point the other helpers default to.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(widget->mapToGlobal(QPoint(2, 2))));
    QCoreApplication::sendEvent(widget, &event);
}

void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

void Wheel(QWidget* widget, int angleY)
{
    // angleY is in eighths of a degree, so 120 is one notch and a positive value means the wheel
    // turned away from the user; the pixel delta is left empty, so only the angle is given.
    QWheelEvent event(QPointF(2, 2), QPointF(widget->mapToGlobal(QPoint(2, 2))), QPoint(), QPoint(0, angleY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

QImage Render(QWidget* widget)
{
    // grab paints the widget offscreen; converting to ARGB32 makes pixelColor comparisons
    // independent of the source format.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace zq::test
