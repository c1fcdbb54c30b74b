#include "platform/LocalEndpoint.h"

#include "platform/MessageFrame.h"
#include "platform/PeerCredentials.h"
#include "platform/ProcessLock.h"
#include "platform/RemoteWindow.h"

#include <QFile>
#include <QLocalSocket>
#include <QPointer>

#include <algorithm>

#include <sys/stat.h>

namespace zq::platform {

LocalEndpoint::LocalEndpoint(WindowHandle target, QSet<quint32> accepted, QObject* parent)
    : QObject(parent), target_(target), accepted_(std::move(accepted)), silence_([this](int id) { checkSilence(id); })
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &LocalEndpoint::acceptConnections);
}

LocalEndpoint::~LocalEndpoint()
{
    shutDown();
}

bool LocalEndpoint::claim(const QString& path)
{
    // A busy owner keeps its title however long it takes to answer; a dead owner's lock is gone with it.
    auto lock = std::make_unique<ProcessLock>(path + QStringLiteral(".lock"));
    if (!lock->tryLock())
        return false;
    claim_ = std::move(lock);
    path_ = path;
    return true;
}

bool LocalEndpoint::listen()
{
    if (!claim_)
        return false;
    QLocalServer::removeServer(path_);
    if (!server_.listen(path_))
        return false;
    // Qt leaves the execute bit on; a socket needs read and write only.
    ::chmod(QFile::encodeName(path_).constData(), S_IRUSR | S_IWUSR);
    return true;
}

void LocalEndpoint::shutDown()
{
    server_.close();
    const QList<QLocalSocket*> sockets = connections_.keys();
    for (QLocalSocket* socket : sockets)
        drop(socket);
    claim_.reset();
}

void LocalEndpoint::acceptConnections()
{
    const QPointer<LocalEndpoint> self(this);
    while (QLocalSocket* socket = self ? server_.nextPendingConnection() : nullptr) {
        if (connections_.size() >= kMaxConnections || !isPeerSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A client that holds a connection without a word would keep its place forever; a well-behaved one sends a
        // whole frame within the time a send waits for its answer, and connects again after a drop.
        const int silence = unusedSilenceId();
        silence_.start(silence, RemoteWindow::sendTimeout());
        connections_.insert(socket, {{}, silence});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrames(socket); });
        // A client may post and exit at once: handle what it wrote before forgetting the connection.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            const QPointer<LocalEndpoint> alive(this);
            readFrames(socket);
            if (alive)
                drop(socket);
        });
        // Data may have arrived with the connection itself.
        if (socket->bytesAvailable() > 0)
            readFrames(socket);
    }
}

int LocalEndpoint::unusedSilenceId() const
{
    // The lowest id no connection holds: a long-lived endpoint keeps no more timers than it ever held connections.
    for (int id = 1;; ++id) {
        const bool held = std::any_of(connections_.cbegin(), connections_.cend(),
                                      [id](const Connection& connection) { return connection.silence == id; });
        if (!held)
            return id;
    }
}

void LocalEndpoint::readFrames(QLocalSocket* socket)
{
    // A handler may close its window, which shuts this endpoint down or deletes it; check after every dispatch.
    const QPointer<LocalEndpoint> self(this);
    const QPointer<QLocalSocket> connection(socket);
    const WindowHandle target = target_;
    for (;;) {
        if (!self || !connection)
            return;
        auto found = connections_.find(socket);
        if (found == connections_.end())
            return;
        // Read inside the loop: readyRead is not emitted again for data that arrived while a handler ran.
        found->pending.append(connection->readAll());
        MessageFrame frame;
        switch (MessageFrame::takeFirst(found->pending, frame)) {
        case MessageFrame::Take::Incomplete:
            return;
        case MessageFrame::Take::Invalid:
            drop(socket);
            return;
        case MessageFrame::Take::Taken:
            // Only a whole frame counts as a word: a client dribbling bytes of one would otherwise hold its place
            // forever.
            silence_.start(found->silence, RemoteWindow::sendTimeout());
            break;
        }
        switch (frame.kind) {
        case MessageFrame::Kind::Ping:
            reply(socket, 0, frame.sequence, 0);
            break;
        case MessageFrame::Kind::Send: {
            const LResult result =
                accepts(frame.message) ? sendMessage(target, frame.message, frame.wParam, frame.lParam) : 0;
            if (self && connection)
                reply(socket, frame.message, frame.sequence, result);
            break;
        }
        case MessageFrame::Kind::Post:
            if (accepts(frame.message))
                postMessage(target, frame.message, frame.wParam, frame.lParam);
            break;
        case MessageFrame::Kind::Reply:
            // Nobody here asked for anything.
            drop(socket);
            return;
        }
    }
}

void LocalEndpoint::reply(QLocalSocket* socket, quint32 message, quint32 sequence, LResult result)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    MessageFrame frame;
    frame.kind = MessageFrame::Kind::Reply;
    frame.message = message;
    frame.sequence = sequence;
    frame.wParam = result;
    socket->write(frame.encode());
    socket->flush();
}

void LocalEndpoint::checkSilence(int timerId)
{
    silence_.stop(timerId);
    QLocalSocket* socket = nullptr;
    for (auto it = connections_.constBegin(); it != connections_.constEnd() && !socket; ++it) {
        if (it->silence == timerId)
            socket = it.key();
    }
    if (!socket)
        return;
    // The timer may have come due while this process was busy and the client's bytes were already waiting.
    const QPointer<LocalEndpoint> self(this);
    readFrames(socket);
    if (!self)
        return;
    const auto found = connections_.constFind(socket);
    if (found != connections_.constEnd() && !silence_.isActive(found->silence))
        drop(socket);
}

void LocalEndpoint::drop(QLocalSocket* socket)
{
    const auto found = connections_.constFind(socket);
    if (found == connections_.constEnd())
        return;
    silence_.stop(found->silence);
    connections_.erase(found);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace zq::platform
