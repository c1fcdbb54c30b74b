#pragma once

// Owns the socket of one titled window and hands arriving frames to that window: sends are answered with the
// handler's result, posts are queued, pings answered, and peers of other users or broken streams are dropped. Deciding
// whether to take a title over, and finding windows, are left to the window directory.

#include "platform/Messages.h"

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

class QLocalSocket;
class QLockFile;

namespace zq::platform {

class LocalEndpoint : public QObject {
    Q_OBJECT

public:
    explicit LocalEndpoint(WindowHandle target, QObject* parent = nullptr);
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

    const WindowHandle target_;
    QString path_;
    std::unique_ptr<QLockFile> claim_;
    QLocalServer server_;
    // Bytes of frames not yet complete, per connection.
    QHash<QLocalSocket*, QByteArray> pending_;
};

} // namespace zq::platform
