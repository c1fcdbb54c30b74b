/*
 * Connects to a local socket path and waits, serving events, for up to 2000 ms until the
 * connection leaves the connecting state. write flushes at once. waitForReply keeps adding
 * incoming bytes to pending_ across polls until MessageFrame::takeFirst yields one whole frame,
 * and any bytes after that frame stay in pending_ for the next call.
 */
#include "FrameClient.h"

#include <QTest>

namespace zq::platform::test {

FrameClient::FrameClient(const QString& path)
{
    socket_.connectToServer(path);
    // A failed connection shows in isConnected(); the tests check that.
    [[maybe_unused]] const bool settled =
        QTest::qWaitFor([this] { return socket_.state() != QLocalSocket::ConnectingState; }, 2000);
}

void FrameClient::write(const QByteArray& bytes)
{
    socket_.write(bytes);
    socket_.flush();
}

std::optional<MessageFrame> FrameClient::waitForReply(int timeoutMs)
{
    MessageFrame reply;
    const bool taken = QTest::qWaitFor(
        [&] {
            pending_ += socket_.readAll();
            // A partial frame gives some other Take result and polling goes on until the timeout.
            return MessageFrame::takeFirst(pending_, reply) == MessageFrame::Take::Taken;
        },
        timeoutMs);
    return taken ? std::optional(reply) : std::nullopt;
}

bool FrameClient::waitForDisconnect(int timeoutMs)
{
    return QTest::qWaitFor([this] { return socket_.state() == QLocalSocket::UnconnectedState; }, timeoutMs);
}

// Builds a frame from its fields, for tests to encode, corrupt or send.
MessageFrame FrameClient::frame(MessageFrame::Kind kind, quint32 msg, qint64 wParam, qint64 lParam, quint32 sequence)
{
    MessageFrame frame;
    frame.kind = kind;
    frame.message = msg;
    frame.wParam = wParam;
    frame.lParam = lParam;
    frame.sequence = sequence;
    return frame;
}

} // namespace zq::platform::test
