#include "hook/HeldKeyRepeat.h"

#include <QGuiApplication>

#ifdef ZQ_HOOK_X11
#include <X11/XKBlib.h>
#endif

namespace zq::hook {

#ifdef ZQ_HOOK_X11

namespace {

// The program's X display, or nullptr on any other window system (or once the application is gone).
Display* XDisplay()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

void HeldKeyRepeat::AsPressesOnly(bool on)
{
    Display* display = XDisplay();
    if (on == on_ || !display)
        return;
    Bool supported = False;
    if (on)
        before_ = XkbGetDetectableAutoRepeat(display, &supported) == True;
    XkbSetDetectableAutoRepeat(display, on || before_ ? True : False, &supported);
    on_ = on;
}

#else

void HeldKeyRepeat::AsPressesOnly(bool) {}

#endif

} // namespace zq::hook
