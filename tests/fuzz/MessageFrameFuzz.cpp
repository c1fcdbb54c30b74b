// The frame decoder on a stream of bytes from another process: each frame taken re-encodes to exactly the bytes it
// was taken from, a refused or incomplete front leaves the buffer as it was, a refusal rests on the header alone,
// and a stream that arrives in pieces gives the same frames as one that arrives whole.
#include "platform/MessageFrame.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QtEndian>

#include <vector>

namespace {

using zq::platform::MessageFrame;

// Frames taken off the front of buffer until it holds no whole frame or cannot be trusted.
std::vector<QByteArray> TakeAll(QByteArray& buffer, MessageFrame::Take& last)
{
    std::vector<QByteArray> frames;
    for (;;) {
        const QByteArray before = buffer;
        MessageFrame frame;
        last = MessageFrame::takeFirst(buffer, frame);
        if (last != MessageFrame::Take::Taken) {
            ZQ_FUZZ_CHECK(buffer == before);
            ZQ_FUZZ_CHECK((last == MessageFrame::Take::Incomplete) == (before.size() < MessageFrame::kSize));
            return frames;
        }
        ZQ_FUZZ_CHECK(before.size() >= MessageFrame::kSize && buffer == before.mid(MessageFrame::kSize));
        ZQ_FUZZ_CHECK(frame.encode() == before.left(MessageFrame::kSize));
        frames.push_back(frame.encode());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    const QByteArray stream = fuzz::Bytes(data, size);
    QByteArray whole = stream;
    MessageFrame::Take end = MessageFrame::Take::Taken;
    const std::vector<QByteArray> frames = TakeAll(whole, end);

    // The front that was refused is taken once its magic and kind are right.
    if (end == MessageFrame::Take::Invalid) {
        QByteArray repaired = whole;
        qToLittleEndian<quint32>(MessageFrame::kMagic, repaired.data());
        qToLittleEndian<quint32>(static_cast<quint32>(MessageFrame::Kind::Post), repaired.data() + 4);
        MessageFrame frame;
        ZQ_FUZZ_CHECK(MessageFrame::takeFirst(repaired, frame) == MessageFrame::Take::Taken);
    }

    // The same stream in pieces of a size its first byte chooses, decoded after each piece as a socket's reader does.
    const qsizetype piece = stream.isEmpty() ? 1 : 1 + static_cast<unsigned char>(stream.front()) % 48;
    QByteArray buffer;
    std::vector<QByteArray> pieced;
    MessageFrame::Take last = MessageFrame::Take::Incomplete;
    for (qsizetype at = 0; at < stream.size() && last != MessageFrame::Take::Invalid; at += piece) {
        buffer += stream.mid(at, piece);
        for (QByteArray& frame : TakeAll(buffer, last))
            pieced.push_back(std::move(frame));
    }
    ZQ_FUZZ_CHECK(pieced == frames);
    return 0;
}
