#include "ui/controls/SkinButtonBase.h"

#include "platform/TickClock.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/WidgetHandles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace zq {

namespace {

// Buttons light up only while one of the tool's windows is the active one, not under the pointer of another program.
bool ProgramIsActive()
{
    return QApplication::activeWindow() != nullptr;
}

} // namespace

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
    if (ProgramIsActive())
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
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    // A move without the left button held after a press means its release went to another window: the press is over.
    if (held_ && !leftHeld)
        held_ = false;
    const bool inside = Contains(event->position().toPoint());
    bool changed = false;
    if ((held_ && inside) != pressed_) {
        pressed_ = held_ && inside;
        changed = true;
    }
    // With the left button held the hover look can go off but not come on: a drag from elsewhere does not light it.
    const bool hover = inside && ProgramIsActive();
    if (!(leftHeld && !hover_) && hover != hover_) {
        hover_ = hover;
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
    // Only a release on the button of a press begun there is a click; one dragged off is the user changing their mind.
    const bool click = held_ && Contains(event->position().toPoint());
    held_ = false;
    pressed_ = false;
    update();
    if (!click)
        return;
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

void SkinButtonBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ForgetPress();
    hover_ = false;
}

void SkinButtonBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled())
            ForgetPress();
        update();
        break;
    default:
        break;
    }
}

bool SkinButtonBase::event(QEvent* event)
{
    // Every widget of a window that stops being the active one hears of it: its release and pointer moves now go
    // elsewhere, so what they would have ended, ends here.
    if (event->type() == QEvent::WindowDeactivate) {
        ForgetPress();
        SetHover(false);
    }
    return QWidget::event(event);
}

void SkinButtonBase::ForgetPress()
{
    if (!held_ && !pressed_)
        return;
    held_ = false;
    pressed_ = false;
    update();
}

void SkinButtonBase::Click()
{
    Notify(kNotifyClicked);
}

void SkinButtonBase::Notify(int code)
{
    if (onClick_ || onDoubleClick_) {
        // A copy: the handler may re-make or delete this button.
        const std::function<void()> handler = code == kNotifyClicked ? onClick_ : onDoubleClick_;
        if (handler)
            handler();
        return;
    }
    // The parent may close its window on the command; nothing of this button is touched afterwards.
    const auto self = static_cast<platform::LParam>(handle());
    platform::sendMessage(ParentHandleOf(this), kMsgCommand, MakeWParam(controlId_, code), self);
}

} // namespace zq
