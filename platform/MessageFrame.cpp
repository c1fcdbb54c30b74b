/*
 * Writes and reads the 32-byte frame field by field at fixed offsets in little-endian order, so
 * both ends agree whatever the host's byte order. takeFirst consumes bytes only after a whole
 * frame has passed its checks.
 */
#include "platform/MessageFrame.h"

#include <QtEndian>

namespace zq::platform {

QByteArray MessageFrame::encode() const
{
    QByteArray bytes(kSize, '\0');
    uchar* out = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint32>(kMagic, out);
    qToLittleEndian<quint32>(static_cast<quint32>(kind), out + 4);
    qToLittleEndian<quint32>(message, out + 8);
    qToLittleEndian<quint32>(sequence, out + 12);
    qToLittleEndian<qint64>(wParam, out + 16);
    qToLittleEndian<qint64>(lParam, out + 24);
    return bytes;
}

MessageFrame::Take MessageFrame::takeFirst(QByteArray& buffer, MessageFrame& frame)
{
    if (buffer.size() < kSize)
        return Take::Incomplete;
    const uchar* in = reinterpret_cast<const uchar*>(buffer.constData());
    if (qFromLittleEndian<quint32>(in) != kMagic)
        return Take::Invalid;
    const quint32 kind = qFromLittleEndian<quint32>(in + 4);
    // Kinds outside Send through Ping, such as 0 or 5, make the frame Invalid, so no enum value
    // without a matching case is produced.
    if (kind < static_cast<quint32>(Kind::Send) || kind > static_cast<quint32>(Kind::Ping))
        return Take::Invalid;
    frame.kind = static_cast<Kind>(kind);
    frame.message = qFromLittleEndian<quint32>(in + 8);
    frame.sequence = qFromLittleEndian<quint32>(in + 12);
    frame.wParam = qFromLittleEndian<qint64>(in + 16);
    frame.lParam = qFromLittleEndian<qint64>(in + 24);
    // Bytes leave the buffer only here; an Invalid result leaves the bad frame at the front.
    buffer.remove(0, kSize);
    return Take::Taken;
}

} // namespace zq::platform
