/*
 * Finds a widget's message handle by checking whether the widget also derives from
 * platform::MessageTarget. Null widgets, and widgets that do not derive from it, give 0.
 */
#include "ui/controls/WidgetHandles.h"

#include <QWidget>

namespace zq {

platform::WindowHandle HandleOf(const QWidget* widget)
{
    const auto* target = dynamic_cast<const platform::MessageTarget*>(widget);
    return target ? target->handle() : 0;
}

platform::WindowHandle ParentHandleOf(const QWidget* widget)
{
    return widget ? HandleOf(widget->parentWidget()) : 0;
}

} // namespace zq
