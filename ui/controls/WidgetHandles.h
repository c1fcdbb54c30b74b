#pragma once
// Maps widgets to the message handles of the windows behind them, so a control can address its parent. Delivering the
// messages is left to platform/Messages.

#include "platform/Messages.h"

class QWidget;

namespace zq {

// The handle of the widget when it receives messages, else 0.
platform::WindowHandle HandleOf(const QWidget* widget);
// The handle of the widget's parent, the window a control reports to; 0 without one.
platform::WindowHandle ParentHandleOf(const QWidget* widget);

} // namespace zq
