#pragma once

// Owns the socket of one titled window and hands arriving frames to that window: sends are answered with the
// handler's result, posts are queued, pings answered; message numbers the window does not take from other processes
// never reach it, and peers of other users, broken streams, connections beyond a cap and connections that stay silent
// are dropped. Deciding whether to take a title over, and finding windows, are left to the window directory.

#include "platform/Messages.h"
#include "platform/WindowTimers.h"

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QLocalSocket;

namespace zq::platform {

class ProcessLock;

class LocalEndpoint : public QObject {
    Q_OBJECT

public:
    // Connections held at once; more are refused until one goes, so no client can exhaust the process.
    static constexpr int kMaxConnections = 16;

    // `accepted` lists the message numbers handed to the window; empty hands every number over. A send of any other
    // number is answered with 0 and goes no further.
    explicit LocalEndpoint(WindowHandle target, QSet<quint32> accepted = {}, QObject* parent = nullptr);
    ~LocalEndpoint() override;

    // Takes the lock that marks `path` as owned, without waiting. It fails while a live process owns the path and
    // succeeds over a lock left by a process that died.
    bool claim(const QString& path);

    // Listens at the claimed path with user-only access, replacing whatever file is there.
    bool listen();

    // Stops listening, removes the socket file, drops every connection and gives up the claim. Safe while a frame is
    // being handled.
    void shutDown();

    QString path() const { return path_; }

private:
    void acceptConnections();
    void readFrames(QLocalSocket* socket);
    void reply(QLocalSocket* socket, quint32 message, quint32 sequence, LResult result);
    void drop(QLocalSocket* socket);
    int unusedSilenceId() const;
    // Drops the connection whose silence timer came due unless a whole frame is waiting from it.
    void checkSilence(int timerId);
    bool accepts(quint32 message) const { return accepted_.isEmpty() || accepted_.contains(message); }

    struct Connection {
        QByteArray pending; // bytes of a frame not yet complete
        int silence = 0;    // the id of its timer in silence_, restarted whenever a whole frame arrives
    };

    const WindowHandle target_;
    const QSet<quint32> accepted_;
    QString path_;
    std::unique_ptr<ProcessLock> claim_;
    QLocalServer server_;
    QHash<QLocalSocket*, Connection> connections_;
    // One single-shot timer per connection, following the clock in force.
    WindowTimers silence_;
};

} // namespace zq::platform
