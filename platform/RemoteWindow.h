#pragma once

// Stands for a titled window of another process of this user: messages sent or posted to its handle travel as frames
// over a local socket to that window's endpoint, and a send waits for the reply only up to a timeout. Finding the
// endpoint and keeping one stand-in per title are left to the window directory.

#include "platform/MessageFrame.h"
#include "platform/Messages.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QLocalSocket;

namespace zq::platform {

class RemoteWindow : public MessageTarget {
public:
    // Connects to the endpoint at `path`; nullptr unless it belongs to this user and answers a ping within the time.
    static std::unique_ptr<RemoteWindow> connectTo(const QString& path, int timeoutMs);
    ~RemoteWindow() override;

    // True when the endpoint answers within the time.
    bool ping(int timeoutMs);

    // False once the other process closed the connection or the stream broke.
    bool isConnected() const;

    // Sends the message and waits for its result; 0 when it was not answered within sendTimeout().
    LResult onMessage(quint32 msg, WParam wParam, LParam lParam) override;

    // How long a send waits for its reply, so a hung peer cannot freeze the caller.
    static int sendTimeout();
    static void setSendTimeout(int timeoutMs);
    static constexpr int kDefaultSendTimeoutMs = 3000;

protected:
    // Writes the message without waiting for the receiver to handle it.
    bool queuePost(quint32 msg, WParam wParam, LParam lParam) override;

private:
    explicit RemoteWindow(std::unique_ptr<QLocalSocket> socket);
    std::optional<LResult> request(MessageFrame::Kind kind, quint32 msg, WParam wParam, LParam lParam, int timeoutMs);
    bool write(const MessageFrame& frame, int timeoutMs);

    std::unique_ptr<QLocalSocket> socket_;
    QByteArray pending_;
    quint32 lastSequence_ = 0;
};

} // namespace zq::platform
