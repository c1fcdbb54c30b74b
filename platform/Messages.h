#pragma once

// Gives windows and controls opaque handles and delivers numbered messages to them: a sent message calls the handler at
// once, a posted one is queued on the Qt event loop. What each message means is left to the handlers and to the
// message constants of each layer.

#include <QtGlobal>

#include <functional>
#include <vector>

namespace zq::platform {

using WParam = qint64;
using LParam = qint64;
using LResult = qint64;
// An opaque number for a live MessageTarget; 0 is no window. Numbers are never reused within a process.
using WindowHandle = quint64;

// Asks the window to close.
inline constexpr quint32 kMsgClose = 16;

// Calls the target's handler now and returns its result; 0 for handle 0 or a target that no longer exists.
LResult sendMessage(WindowHandle window, quint32 msg, WParam wParam, LParam lParam);

// Queues the message for the target and returns at once. False when the handle is stale or there is no event loop.
// The handle is looked up again at delivery, so a target destroyed meanwhile gets nothing.
bool postMessage(WindowHandle window, quint32 msg, WParam wParam, LParam lParam);

// True while the handle belongs to a live target.
bool isWindow(WindowHandle window);

// A receiver of messages. Construction gives it a handle; destruction takes the handle away and tells whoever asked
// (the window directory, which then drops the window's titles).
// Derive after QWidget (class W : public QWidget, public MessageTarget) so the handle is gone before the widget's
// children are torn down.
class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    WindowHandle handle() const { return handle_; }

    // Handles one message; the meaning of the result depends on the message.
    virtual LResult onMessage(quint32 msg, WParam wParam, LParam lParam) = 0;

    // Runs callback with the handle once the handle goes out of service, before the target is torn down.
    void whenRetired(std::function<void(WindowHandle)> callback) { retiredCallbacks_.push_back(std::move(callback)); }

protected:
    // Takes the handle out of service before the derived part is destroyed, so no message reaches a half-destroyed
    // object. Called by the destructor anyway; calling it again does nothing.
    void retireHandle();

    // Queues a posted message for delivery; a stand-in for a window elsewhere forwards it instead.
    virtual bool queuePost(quint32 msg, WParam wParam, LParam lParam);

private:
    friend bool postMessage(WindowHandle window, quint32 msg, WParam wParam, LParam lParam);

    const WindowHandle handle_;
    bool retired_ = false;
    std::vector<std::function<void(WindowHandle)>> retiredCallbacks_;
};

} // namespace zq::platform
