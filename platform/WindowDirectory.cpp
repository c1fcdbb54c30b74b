#include "platform/WindowDirectory.h"

#include "platform/LocalEndpoint.h"
#include "platform/RemoteWindow.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>

namespace zq::platform {

namespace {

constexpr int kPollIntervalMs = 20;

struct Registration {
    WindowHandle window = 0;
    Reach reach = Reach::InProcess;
    LocalEndpoint* endpoint = nullptr;
};

class WindowDirectory {
public:
    // Never destroyed: its sockets are closed when the application object goes away (see closeSockets).
    static WindowDirectory& instance()
    {
        static auto* directory = new WindowDirectory;
        return *directory;
    }

    bool add(const QString& title, MessageTarget* target, Reach reach, const QSet<quint32>& fromOtherProcesses);
    void remove(const QString& title, WindowHandle window);
    void removeAll(WindowHandle window);
    bool holds(WindowHandle window) const;
    WindowHandle find(const QString& title, int answerTimeoutMs);

private:
    static void closeSockets();
    void scheduleSocketCleanup();
    static void release(Registration& registration);

    QHash<QString, Registration> local_;
    std::map<QString, std::unique_ptr<RemoteWindow>> remote_;
    QCoreApplication* cleanupRegisteredFor_ = nullptr;
};

bool WindowDirectory::add(const QString& title, MessageTarget* target, Reach reach,
                          const QSet<quint32>& fromOtherProcesses)
{
    if (!target || title.isEmpty())
        return false;
    if (const auto found = local_.constFind(title); found != local_.constEnd())
        return found->window == target->handle() && found->reach == reach;
    if (reach == Reach::InProcess) {
        local_.insert(title, {target->handle(), reach, nullptr});
        return true;
    }

    const QString path = endpointPath(title);
    if (path.isEmpty())
        return false;
    // The claim settles who owns the title, also between processes starting at the same moment; the ping guards
    // against an owner whose lock file was removed behind its back.
    auto endpoint = std::make_unique<LocalEndpoint>(target->handle(), fromOtherProcesses);
    if (!endpoint->claim(path) || RemoteWindow::connectTo(path, kAnswerTimeoutMs))
        return false;
    remote_.erase(title);
    if (!endpoint->listen())
        return false;
    scheduleSocketCleanup();
    local_.insert(title, {target->handle(), reach, endpoint.release()});
    return true;
}

void WindowDirectory::remove(const QString& title, WindowHandle window)
{
    const auto found = local_.find(title);
    if (found == local_.end() || found->window != window)
        return;
    Registration registration = *found;
    local_.erase(found);
    release(registration);
}

bool WindowDirectory::holds(WindowHandle window) const
{
    return std::any_of(local_.begin(), local_.end(),
                       [window](const Registration& registration) { return registration.window == window; });
}

void WindowDirectory::removeAll(WindowHandle window)
{
    for (auto it = local_.begin(); it != local_.end();) {
        if (it->window == window) {
            Registration registration = *it;
            it = local_.erase(it);
            release(registration);
        } else {
            ++it;
        }
    }
}

WindowHandle WindowDirectory::find(const QString& title, int answerTimeoutMs)
{
    if (const auto found = local_.constFind(title); found != local_.constEnd())
        return found->window;

    if (const auto cached = remote_.find(title); cached != remote_.end()) {
        if (cached->second->ping(answerTimeoutMs))
            return cached->second->handle();
        // A busy window keeps its handle for when it answers again; a window whose process died is gone for good,
        // and a new process under the title gets a new handle.
        if (cached->second->isConnected())
            return 0;
        const std::unique_ptr<RemoteWindow> gone = std::move(cached->second);
        remote_.erase(cached);
    }

    const QString path = endpointPath(title);
    if (path.isEmpty())
        return 0;
    std::unique_ptr<RemoteWindow> window = RemoteWindow::connectTo(path, answerTimeoutMs);
    if (!window)
        return 0;
    const WindowHandle handle = window->handle();
    scheduleSocketCleanup();
    remote_[title] = std::move(window);
    return handle;
}

void WindowDirectory::release(Registration& registration)
{
    if (!registration.endpoint)
        return;
    // The endpoint may be in the middle of handing a frame to the window that is going away.
    registration.endpoint->shutDown();
    registration.endpoint->deleteLater();
}

void WindowDirectory::scheduleSocketCleanup()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && cleanupRegisteredFor_ != app) {
        qAddPostRoutine(&WindowDirectory::closeSockets);
        cleanupRegisteredFor_ = app;
    }
}

// Sockets need the event dispatcher, which goes with the application object; windows still registered then lose
// their sockets (the files are removed) but keep their in-process titles.
void WindowDirectory::closeSockets()
{
    WindowDirectory& directory = instance();
    for (Registration& registration : directory.local_) {
        delete registration.endpoint;
        registration.endpoint = nullptr;
    }
    directory.remote_.clear();
}

} // namespace

bool registerWindow(const QString& title, MessageTarget* target, Reach reach, const QSet<quint32>& fromOtherProcesses)
{
    WindowDirectory& directory = WindowDirectory::instance();
    const bool firstTitle = target && !directory.holds(target->handle());
    if (!directory.add(title, target, reach, fromOtherProcesses))
        return false;
    // The titles go with the window.
    if (firstTitle)
        target->whenRetired(&unregisterTarget);
    return true;
}

void unregisterWindow(const QString& title, MessageTarget* target)
{
    if (target)
        WindowDirectory::instance().remove(title, target->handle());
}

void unregisterTarget(WindowHandle window)
{
    WindowDirectory::instance().removeAll(window);
}

WindowHandle findWindow(const QString& title)
{
    return WindowDirectory::instance().find(title, kAnswerTimeoutMs);
}

bool waitForWindow(const QString& title, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int remaining = static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
        if (WindowDirectory::instance().find(title, qMin(kAnswerTimeoutMs, qMax(remaining, 1))) != 0)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(qMin(kPollIntervalMs, qMax(remaining, 1))));
    }
}

QString endpointPath(const QString& title)
{
    return runtimeFilePath(title, QStringLiteral(".sock"));
}

} // namespace zq::platform
