#pragma once

// Encodes and decodes the fixed-size little-endian frames that carry messages between processes of one user. Sockets,
// timeouts and what a frame asks the receiver to do are left to LocalEndpoint and RemoteWindow.

#include <QByteArray>
#include <QtGlobal>

namespace zq::platform {

struct MessageFrame {
    enum class Kind : quint32 { Send = 1, Post = 2, Reply = 3, Ping = 4 };
    enum class Take { Incomplete, Taken, Invalid };

    // Layout: magic, kind, message, sequence (all quint32), then wParam and lParam (qint64).
    static constexpr qsizetype kSize = 32;
    static constexpr quint32 kMagic = 0x31515A5A; // "ZZQ1" in memory order

    Kind kind = Kind::Ping;
    quint32 message = 0;
    // Pairs a reply with its request, so a late reply to a timed-out send is not taken for the next one's.
    quint32 sequence = 0;
    qint64 wParam = 0;
    qint64 lParam = 0;

    QByteArray encode() const;

    // Takes the first frame off the front of `buffer`. Incomplete leaves the buffer as it is; Invalid (wrong magic or
    // kind) means the stream cannot be trusted any further.
    static Take takeFirst(QByteArray& buffer, MessageFrame& frame);
};

} // namespace zq::platform
