/*
 * Connects to another process's endpoint and speaks the frame protocol synchronously. A send
 * writes a frame with a fresh sequence number, then blocks reading frames until the matching reply
 * arrives, the stream breaks or the deadline passes; a post only writes. Each call measures its
 * waits against one deadline.
 */
#include "platform/RemoteWindow.h"

#include "platform/PeerCredentials.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace zq::platform {

namespace {

int& sendTimeoutSetting()
{
    static int timeoutMs = RemoteWindow::kDefaultSendTimeoutMs;
    return timeoutMs;
}

int remainingMs(const QDeadlineTimer& deadline)
{
    // Never negative: Qt's waitFor calls take -1 as no limit, so a passed deadline has to become
    // 0.
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

std::unique_ptr<RemoteWindow> RemoteWindow::connectTo(const QString& path, int timeoutMs)
{
    // One deadline covers connecting and the first ping: with 1000 ms and a 300 ms connect, the
    // ping gets about 700 ms.
    const QDeadlineTimer deadline(timeoutMs);
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(remainingMs(deadline)))
        return nullptr;
    // Anyone who could replace the socket file could impersonate the window; talk only to our own user.
    if (!isPeerSameUser(socket->socketDescriptor()))
        return nullptr;
    std::unique_ptr<RemoteWindow> window(new RemoteWindow(std::move(socket)));
    if (!window->ping(remainingMs(deadline)))
        return nullptr;
    return window;
}

RemoteWindow::RemoteWindow(std::unique_ptr<QLocalSocket> socket) : socket_(std::move(socket)) {}

RemoteWindow::~RemoteWindow()
{
    retireHandle();
}

bool RemoteWindow::ping(int timeoutMs)
{
    return request(MessageFrame::Kind::Ping, 0, 0, 0, timeoutMs).has_value();
}

bool RemoteWindow::isConnected() const
{
    return socket_->state() == QLocalSocket::ConnectedState;
}

LResult RemoteWindow::onMessage(quint32 msg, WParam wParam, LParam lParam)
{
    // An unanswered or broken send gives 0, the same as a send to a window that does not exist.
    return request(MessageFrame::Kind::Send, msg, wParam, lParam, sendTimeout()).value_or(0);
}

int RemoteWindow::sendTimeout()
{
    return sendTimeoutSetting();
}

void RemoteWindow::setSendTimeout(int timeoutMs)
{
    sendTimeoutSetting() = timeoutMs;
}

bool RemoteWindow::queuePost(quint32 msg, WParam wParam, LParam lParam)
{
    MessageFrame frame;
    frame.kind = MessageFrame::Kind::Post;
    frame.message = msg;
    frame.wParam = wParam;
    frame.lParam = lParam;
    return write(frame, sendTimeout());
}

bool RemoteWindow::write(const MessageFrame& frame, int timeoutMs)
{
    if (socket_->state() != QLocalSocket::ConnectedState)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    if (socket_->write(frame.encode()) != MessageFrame::kSize)
        return false;
    // Waits for the kernel to take the bytes, which it does at once unless the peer stopped reading long ago.
    while (socket_->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket_->waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    return true;
}

std::optional<LResult> RemoteWindow::request(MessageFrame::Kind kind, quint32 msg, WParam wParam, LParam lParam,
                                             int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    MessageFrame frame;
    frame.kind = kind;
    frame.message = msg;
    frame.sequence = ++lastSequence_;
    frame.wParam = wParam;
    frame.lParam = lParam;
    if (!write(frame, timeoutMs))
        return std::nullopt;

    for (;;) {
        // Bytes stay in pending_ across calls, so a frame split between reads is completed by a
        // later read, even one made by a later request.
        pending_.append(socket_->readAll());
        MessageFrame reply;
        const MessageFrame::Take taken = MessageFrame::takeFirst(pending_, reply);
        // Only Reply frames belong on this connection; anything else means the stream is out of
        // step, and aborting it makes later writes fail at once.
        if (taken == MessageFrame::Take::Invalid ||
            (taken == MessageFrame::Take::Taken && reply.kind != MessageFrame::Kind::Reply)) {
            socket_->abort();
            return std::nullopt;
        }
        if (taken == MessageFrame::Take::Taken) {
            if (reply.sequence == frame.sequence)
                return reply.wParam;
            continue; // the late answer to an earlier request that timed out
        }
        if (socket_->state() != QLocalSocket::ConnectedState || deadline.hasExpired())
            return std::nullopt;
        // The wait's result is not checked; the loop reads again, and the state and deadline
        // checks above end it.
        socket_->waitForReadyRead(remainingMs(deadline));
    }
}

} // namespace zq::platform
