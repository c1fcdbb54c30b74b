#include "core/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdint>
#include <cstring>

namespace zq {

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 control of the same number, as Windows
// itself does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kCp1252High{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LEBom("\xFF\xFE", 2);
const QByteArray kUtf16BEBom("\xFE\xFF", 2);

QString DecodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* ok = nullptr)
{
    // Stateless: a sequence cut off at the end is an error, not a state kept for more input.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (ok)
        *ok = !decoder.hasError();
    return text;
}

// Qt's decoder drops an odd last byte when no whole character precedes it; cut off here, it always becomes U+FFFD.
QString DecodeUtf16(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    if (bytes.size() % 2 == 0)
        return DecodeWith(encoding, bytes);
    return DecodeWith(encoding, bytes.chopped(1)) + QChar(QChar::ReplacementCharacter);
}

QString DecodeCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

// Byte of ch in Windows-1252, or -1 when it has none.
int Cp1252Byte(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

DecodedText DecodeText(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf16LEBom))
        return {DecodeUtf16(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2)), TextEncoding::Utf16LE};
    if (bytes.startsWith(kUtf16BEBom))
        return {DecodeUtf16(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2)), TextEncoding::Utf16BE};
    // The mark says UTF-8 whatever follows: a byte that is not valid UTF-8 becomes U+FFFD on its own and costs
    // only the value it stands in, while every line, the first section header included, reads as written.
    if (bytes.startsWith(kUtf8Bom))
        return {DecodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3)), TextEncoding::Utf8Bom};
    // Plain ASCII needs no UTF-8 validation; OR-ing the bytes eight at a time finds a high bit quickly.
    const char* data = bytes.constData();
    const char* const end = data + bytes.size();
    std::uint64_t highBits = 0;
    const char* p = data;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        highBits |= word;
    }
    for (; p != end; ++p)
        highBits |= static_cast<unsigned char>(*p);
    const bool ascii = (highBits & 0x8080808080808080ULL) == 0;
    bool crLf = false;
    for (p = data; !crLf && (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p)
        crLf = p + 1 != end && p[1] == '\n';
    // Plain ASCII with CR LF lines is what Windows writes in its ANSI code page; keeping that encoding makes a
    // later non-ASCII value move the file to UTF-16, which Windows reads, instead of UTF-8, which it does not.
    if (ascii)
        return {QString::fromLatin1(bytes), crLf ? TextEncoding::Windows1252 : TextEncoding::Utf8};
    bool ok = false;
    QString text = DecodeWith(QStringConverter::Utf8, bytes, &ok);
    if (!ok)
        return {DecodeCp1252(bytes), TextEncoding::Windows1252};
    return {text, TextEncoding::Utf8};
}

bool CanEncode(QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
        return true;
    if (encoding != TextEncoding::Windows1252)
        return text.isValidUtf16();
    for (const QChar ch : text) {
        if (Cp1252Byte(ch.unicode()) < 0)
            return false;
    }
    return true;
}

QString WithoutLoneSurrogates(QString text)
{
    if (text.isValidUtf16())
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // a pair, kept whole
        else if (ch.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QByteArray ByteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return kUtf8Bom;
    case TextEncoding::Utf16LE:
        return kUtf16LEBom;
    case TextEncoding::Utf16BE:
        return kUtf16BEBom;
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    return {};
}

void AppendEncoded(QByteArray& bytes, QStringView text, TextEncoding encoding)
{
    const qsizetype start = bytes.size();
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom: {
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        bytes.resize(start + encoder.requiredSpace(text.size()));
        char* end = encoder.appendToBuffer(bytes.data() + start, text);
        bytes.truncate(end - bytes.constData());
        return;
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool little = encoding == TextEncoding::Utf16LE;
        bytes.resize(start + text.size() * 2);
        char* out = bytes.data() + start;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            const char lo = static_cast<char>(u & 0xFF);
            const char hi = static_cast<char>(u >> 8);
            *out++ = little ? lo : hi;
            *out++ = little ? hi : lo;
        }
        return;
    }
    case TextEncoding::Windows1252: {
        bytes.resize(start + text.size());
        char* out = bytes.data() + start;
        for (const QChar ch : text) {
            const int byte = Cp1252Byte(ch.unicode());
            *out++ = static_cast<char>(byte < 0 ? '?' : byte);
        }
        return;
    }
    }
}

QByteArray EncodeText(const QString& text, TextEncoding encoding)
{
    QByteArray bytes = ByteOrderMark(encoding);
    AppendEncoded(bytes, text, encoding);
    return bytes;
}

} // namespace zq
