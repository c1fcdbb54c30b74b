#pragma once

// Finds titled windows by their exact title: windows of this process directly, and windows of other processes of this
// user through a per-title local socket, for which it hands out the handle of a RemoteWindow stand-in. Delivering the
// messages is left to Messages, the socket traffic to LocalEndpoint and RemoteWindow; use it from the GUI thread only.

#include "platform/Messages.h"

#include <QSet>
#include <QString>

namespace zq::platform {

enum class Reach {
    InProcess,      // found only by this process
    OtherProcesses, // also reachable by other processes of this user through a socket
};

// How long findWindow() waits for an endpoint of another process to answer.
inline constexpr int kAnswerTimeoutMs = 300;

// Registers `target` under `title`. False when the title is taken, in this process or, for OtherProcesses, by a live
// process, even one too busy to answer; a socket left by a process that died is taken over. Nothing is registered on
// failure. `fromOtherProcesses` lists the message numbers other processes may deliver (empty: every number); this
// process reaches the window with any number.
bool registerWindow(const QString& title, MessageTarget* target, Reach reach,
                    const QSet<quint32>& fromOtherProcesses = {});

// Removes the title if `target` holds it, closing its socket.
void unregisterWindow(const QString& title, MessageTarget* target);

// Removes every title of the window; a registered window has this done when its handle goes out of service.
void unregisterTarget(WindowHandle window);

// The window with this title: first in this process, else a window of another process that answers. 0 when none.
WindowHandle findWindow(const QString& title);

// Polls findWindow() until it answers or the time is up, for a window whose process was just started. The event loop
// of this process does not run meanwhile.
bool waitForWindow(const QString& title, int timeoutMs);

// The socket of the title's endpoint in runtimeFolder(); empty without a trustworthy runtime folder.
QString endpointPath(const QString& title);

} // namespace zq::platform
