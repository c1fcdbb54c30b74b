#pragma once

// Talks raw frames to an endpoint of this process while serving the event loop, so tests can feed it broken, partial
// or well-formed input and read its replies. Judging the replies is left to the tests.

#include "platform/MessageFrame.h"

#include <QLocalSocket>

#include <optional>

namespace zq::platform::test {

class FrameClient {
public:
    explicit FrameClient(const QString& path);

    bool isConnected() const { return socket_.state() == QLocalSocket::ConnectedState; }
    void write(const QByteArray& bytes);
    void close() { socket_.disconnectFromServer(); }

    std::optional<MessageFrame> waitForReply(int timeoutMs = 2000);
    // True once the other end closed the connection.
    bool waitForDisconnect(int timeoutMs = 2000);

    static MessageFrame frame(MessageFrame::Kind kind, quint32 msg, qint64 wParam, qint64 lParam, quint32 sequence);

private:
    QLocalSocket socket_;
    QByteArray pending_;
};

} // namespace zq::platform::test
