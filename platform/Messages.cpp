/*
 * Keeps one process-wide table from handles to live targets under a mutex. Construction adds a
 * target under the next number, and every send, post and check looks the handle up again, so a
 * retired target is simply not found. A post keeps only the handle and sends it later from the
 * event loop.
 */
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QMutex>

#include <utility>

namespace zq::platform {

namespace {

struct HandleTable {
    QMutex mutex;
    QHash<WindowHandle, MessageTarget*> targets;
    WindowHandle lastHandle = 0;
};

// Never destroyed, so targets that outlive main() can still unregister.
HandleTable& handleTable()
{
    static auto* table = new HandleTable;
    return *table;
}

MessageTarget* findTarget(WindowHandle window)
{
    if (window == 0)
        return nullptr;
    HandleTable& table = handleTable();
    QMutexLocker locker(&table.mutex);
    return table.targets.value(window, nullptr);
}

WindowHandle addTarget(MessageTarget* target)
{
    HandleTable& table = handleTable();
    QMutexLocker locker(&table.mutex);
    // Pre-increment makes the first handle 1, keeping 0 for no window; the counter only grows, so
    // no handle is handed out twice.
    const WindowHandle window = ++table.lastHandle;
    table.targets.insert(window, target);
    return window;
}

} // namespace

LResult sendMessage(WindowHandle window, quint32 msg, WParam wParam, LParam lParam)
{
    MessageTarget* target = findTarget(window);
    return target ? target->onMessage(msg, wParam, lParam) : 0;
}

bool postMessage(WindowHandle window, quint32 msg, WParam wParam, LParam lParam)
{
    MessageTarget* target = findTarget(window);
    return target && target->queuePost(msg, wParam, lParam);
}

bool isWindow(WindowHandle window)
{
    return findTarget(window) != nullptr;
}

MessageTarget::MessageTarget() : handle_(addTarget(this)) {}

MessageTarget::~MessageTarget()
{
    retireHandle();
}

void MessageTarget::retireHandle()
{
    if (retired_)
        return;
    retired_ = true;
    {
        HandleTable& table = handleTable();
        QMutexLocker locker(&table.mutex);
        table.targets.remove(handle_);
    }
    // Emptying the list first means each callback runs at most once.
    for (const auto& callback : std::exchange(retiredCallbacks_, {}))
        callback(handle_);
}

bool MessageTarget::queuePost(quint32 msg, WParam wParam, LParam lParam)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const WindowHandle window = handle_;
    // The lambda holds the handle, not the pointer, so a target destroyed before delivery gets
    // nothing; true means only that the call was queued.
    return QMetaObject::invokeMethod(
        app, [window, msg, wParam, lParam] { sendMessage(window, msg, wParam, lParam); }, Qt::QueuedConnection);
}

} // namespace zq::platform
