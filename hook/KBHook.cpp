// The macro editor's input capture, loaded with dlopen from beside the program. While enabled it reports every key
// and mouse-button transition the application receives to the window given to it, as the tool's hook report with
// Windows virtual-key codes; a held key's auto-repeat is no transition. It sees the tool's own input only: an
// application-wide event filter, nothing system-wide. Reports reach the window through the function the program
// exports; without it nothing is reported.

#include "hook/HeldKeyRepeat.h"
#include "macro/HookReport.h"
#include "macro/QtVirtualKeys.h"
#include "platform/gui/HookAbi.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

#include <dlfcn.h>

#include <memory>

#define ZQ_HOOK_ENTRY extern "C" __attribute__((visibility("default")))

namespace zq::hook {
namespace {

// The button transitions as the reports name them, with the flags telling the extra buttons apart.
struct ButtonReport {
    std::int64_t down;
    std::int64_t flags;
};

ButtonReport ReportOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return {HookReport::kLeftDown, 0};
    case Qt::RightButton:
        return {HookReport::kRightDown, 0};
    case Qt::MiddleButton:
        return {HookReport::kMiddleDown, 0};
    case Qt::BackButton:
        return {HookReport::kExtraDown, HookReport::kFirstExtraButton};
    case Qt::ForwardButton:
        return {HookReport::kExtraDown, HookReport::kSecondExtraButton};
    default:
        return {0, 0};
    }
}

class Capture : public QObject {
public:
    explicit Capture(DeliverFunction deliver) : deliver_(deliver)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    WindowArg keyWindow = 0;   // set by installhook, 0 while not installed
    WindowArg mouseWindow = 0; // set by installmousehook
    bool keysOn = false;
    bool mouseOn = false;
    HeldKeyRepeat heldKeys; // as presses only while keys are taken

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An input event reaches its window first and may then travel on to widgets: taken once, at the window.
        if (!watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (keysOn && keyWindow != 0)
                ReportKey(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (mouseOn && mouseWindow != 0)
                ReportButton(*static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void ReportKey(const QKeyEvent& event) const
    {
        // A held key is one transition each way: the repeats a window system makes while it is held are no action
        // of the user's. Those X11 makes without Qt noticing are presses alone (HeldKeyRepeat), dropped by the
        // recorder as the same report again.
        if (event.isAutoRepeat())
            return;
        const int virtualKey =
            VirtualKeyFromQt(event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey());
        if (virtualKey == 0)
            return;
        const std::int64_t flags = event.type() == QEvent::KeyRelease ? HookReport::kKeyReleaseFlag : 0;
        deliver_(keyWindow, kMsgHookReport, virtualKey, flags);
    }

    void ReportButton(const QMouseEvent& event) const
    {
        const ButtonReport report = ReportOf(event.button());
        if (report.down == 0)
            return;
        // A double-click is a second press as far as the buttons go.
        const bool release = event.type() == QEvent::MouseButtonRelease;
        deliver_(mouseWindow, kMsgHookReport, release ? report.down + 1 : report.down, report.flags);
    }

    DeliverFunction deliver_;
};

// The capture of this library, made by the first install and gone with the last remove.
std::unique_ptr<Capture>& Instance()
{
    static std::unique_ptr<Capture> capture;
    return capture;
}

Capture* Ensure()
{
    std::unique_ptr<Capture>& capture = Instance();
    if (!capture && QCoreApplication::instance()) {
        const auto deliver = reinterpret_cast<DeliverFunction>(dlsym(RTLD_DEFAULT, kDeliverSymbol));
        if (deliver)
            capture = std::make_unique<Capture>(deliver);
    }
    return capture.get();
}

void DropWhenUnused()
{
    std::unique_ptr<Capture>& capture = Instance();
    if (capture && capture->keyWindow == 0 && capture->mouseWindow == 0)
        capture.reset();
}

} // namespace
} // namespace zq::hook

using namespace zq::hook;

ZQ_HOOK_ENTRY void installhook(WindowArg window)
{
    if (Capture* capture = Ensure())
        capture->keyWindow = window;
}

ZQ_HOOK_ENTRY void installmousehook(WindowArg window)
{
    if (Capture* capture = Ensure())
        capture->mouseWindow = window;
}

// The window the reports go to is already known from the installs; nothing more to do.
ZQ_HOOK_ENTRY void hookDlg(WindowArg) {}

ZQ_HOOK_ENTRY void enablehook(int enabled)
{
    if (Capture* capture = Instance().get()) {
        capture->keysOn = enabled != 0;
        capture->heldKeys.AsPressesOnly(capture->keysOn);
    }
}

ZQ_HOOK_ENTRY void enablemousehook(int enabled)
{
    if (Capture* capture = Instance().get())
        capture->mouseOn = enabled != 0;
}

ZQ_HOOK_ENTRY void removehook()
{
    if (Capture* capture = Instance().get()) {
        capture->keyWindow = 0;
        capture->keysOn = false;
        capture->heldKeys.AsPressesOnly(false);
    }
    DropWhenUnused();
}

ZQ_HOOK_ENTRY void removemousehook()
{
    if (Capture* capture = Instance().get()) {
        capture->mouseWindow = 0;
        capture->mouseOn = false;
    }
    DropWhenUnused();
}
