/*
 * Tests MessageFrame's fixed 32-byte layout: 4 bytes each of magic, kind, message and sequence,
 * then 8 bytes each of wParam and lParam, all little-endian. It also tests takeFirst, which
 * removes one whole frame from the front of a buffer and reports Taken, Incomplete or Invalid.
 * Cases cover the exact bytes, round trips at extreme values, partial frames left in the buffer
 * and single corrupted bytes.
 */
#include "platform/MessageFrame.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zq::platform;
using Kind = MessageFrame::Kind;
using Take = MessageFrame::Take;

namespace {

MessageFrame sample()
{
    MessageFrame frame;
    frame.kind = Kind::Send;
    frame.message = 0x04FF;
    // Every byte differs, so a wrong byte order shows in the hex.
    frame.sequence = 0x01020304;
    // -2 encodes as fe followed by seven ff bytes, which checks two's-complement output.
    frame.wParam = -2;
    frame.lParam = 0x1122334455667788;
    return frame;
}

TEST(MessageFrame, LayoutIsLittleEndianAtFixedOffsets)
{
    const QByteArray expected = QByteArray::fromHex("5a5a5131"           // magic
                                                    "01000000"           // kind
                                                    "ff040000"           // message
                                                    "04030201"           // sequence
                                                    "feffffffffffffff"   // wParam
                                                    "8877665544332211"); // lParam
    // Compares hex strings so a failure prints readable bytes.
    EXPECT_EQ(sample().encode().toHex(), expected.toHex());
}

TEST(MessageFrame, RoundTripsExtremeValuesOfEveryKind)
{
    for (const Kind kind : {Kind::Send, Kind::Post, Kind::Reply, Kind::Ping}) {
        MessageFrame frame;
        frame.kind = kind;
        frame.message = std::numeric_limits<quint32>::max();
        frame.sequence = 7;
        frame.wParam = std::numeric_limits<qint64>::min();
        // The smallest and largest 64-bit values catch any narrowing of the signed fields or loss
        // of sign.
        frame.lParam = std::numeric_limits<qint64>::max();
        QByteArray buffer = frame.encode();
        MessageFrame decoded;
        ASSERT_EQ(MessageFrame::takeFirst(buffer, decoded), Take::Taken);
        EXPECT_EQ(decoded.kind, kind);
        EXPECT_EQ(decoded.message, frame.message);
        EXPECT_EQ(decoded.sequence, frame.sequence);
        EXPECT_EQ(decoded.wParam, frame.wParam);
        EXPECT_EQ(decoded.lParam, frame.lParam);
        // takeFirst removes the bytes it consumed.
        EXPECT_TRUE(buffer.isEmpty());
    }
}

TEST(MessageFrame, TakesWholeFramesAndKeepsTheRestForLater)
{
    // Two whole frames plus 5 bytes of a third.
    QByteArray buffer = sample().encode() + sample().encode() + sample().encode().left(5);
    MessageFrame frame;
    EXPECT_EQ(MessageFrame::takeFirst(buffer, frame), Take::Taken);
    EXPECT_EQ(MessageFrame::takeFirst(buffer, frame), Take::Taken);
    EXPECT_EQ(MessageFrame::takeFirst(buffer, frame), Take::Incomplete);
    // An incomplete frame leaves its bytes in the buffer for the next read.
    EXPECT_EQ(buffer, sample().encode().left(5));
}

struct BadFrame {
    const char* name;
    int offset;
    quint8 value;
};

void PrintTo(const BadFrame& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedFrame : public testing::TestWithParam<BadFrame> {};

TEST_P(MalformedFrame, IsRejected)
{
    QByteArray buffer = sample().encode();
    buffer[GetParam().offset] = static_cast<char>(GetParam().value);
    MessageFrame frame;
    EXPECT_EQ(MessageFrame::takeFirst(buffer, frame), Take::Invalid);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedFrame,
                         testing::Values(BadFrame{"WrongMagic", 0, 0x00}, BadFrame{"KindZero", 4, 0},
                                         BadFrame{"KindPastPing", 4, 5}, BadFrame{"KindInHighByte", 7, 1}),
                         [](const testing::TestParamInfo<BadFrame>& info) { return info.param.name; });

} // namespace
