#include "ui/controls/SkinButtonBase.h"

#include "platform/TickClock.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/WidgetHandles.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace zq {

SkinButtonBase::SkinButtonBase(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void SkinButtonBase::SetHover(bool hover)
{
    if (hover_ == hover)
        return;
    hover_ = hover;
    update();
}

void SkinButtonBase::SetTooltip(const QString& text, bool active)
{
    tooltipText_ = text;
    tooltipActive_ = active;
    setToolTip(active ? text : QString());
}

platform::LResult SkinButtonBase::onMessage(quint32, platform::WParam, platform::LParam)
{
    return 0;
}

bool SkinButtonBase::Contains(const QPoint& point) const
{
    return rect().contains(point) && (mask().isEmpty() || mask().contains(point));
}

void SkinButtonBase::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // A drag that started elsewhere does not light the button up.
    if ((event->buttons() & Qt::LeftButton) && !hover_)
        return;
    SetHover(true);
}

void SkinButtonBase::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    SetHover(false);
}

void SkinButtonBase::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const bool inside = Contains(event->position().toPoint());
    bool changed = false;
    if (held_ && inside != pressed_) {
        pressed_ = inside;
        changed = true;
    }
    // With the left button held the hover look can go off but not come on: a drag from elsewhere does not light it.
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (!(leftHeld && !hover_) && inside != hover_) {
        hover_ = inside;
        changed = true;
    }
    if (changed)
        update();
}

void SkinButtonBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (QWidget* top = window(); top && top != this && !top->isActiveWindow())
        top->activateWindow();
    OnPress();
    held_ = true;
    pressed_ = true;
    update();
}

void SkinButtonBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    held_ = false;
    pressed_ = false;
    update();
    const quint32 now = platform::tickCount();
    if (!lastClickTime_ || now - *lastClickTime_ > kClickSpacingMs) {
        lastClickTime_ = now;
        Notify(kNotifyClicked);
    }
}

void SkinButtonBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    held_ = true;
    pressed_ = true;
    update();
    const quint32 now = platform::tickCount();
    if (!lastClickTime_ || now != *lastClickTime_) {
        lastClickTime_ = now;
        Notify(kNotifyDoubleClicked);
    }
}

void SkinButtonBase::wheelEvent(QWheelEvent* event)
{
    const int turn = event->angleDelta().y();
    if (!WheelScrollsParent() || turn == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    platform::postMessage(ParentHandleOf(this), kMsgVScroll, turn > 0 ? kScrollLineUp : kScrollLineDown, 0);
    event->accept();
}

void SkinButtonBase::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    SetHover(false);
}

void SkinButtonBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void SkinButtonBase::Notify(int code)
{
    // The parent may close its window on the command; nothing of this button is touched afterwards.
    const auto self = static_cast<platform::LParam>(handle());
    platform::sendMessage(ParentHandleOf(this), kMsgCommand, MakeWParam(controlId_, code), self);
}

} // namespace zq
