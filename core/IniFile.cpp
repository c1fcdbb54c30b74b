#include "core/IniFile.h"

#include "core/AtomicWrite.h"
#include "core/LeadingInt.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

namespace zq {

namespace {

// Value of a hexadecimal digit, -1 for anything else.
int HexDigit(QChar ch)
{
    static constexpr auto kDigits = [] {
        std::array<signed char, 128> digits{};
        digits.fill(-1);
        for (int i = 0; i < 10; ++i)
            digits['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) {
            digits['A' + i] = static_cast<signed char>(10 + i);
            digits['a' + i] = static_cast<signed char>(10 + i);
        }
        return digits;
    }();
    const char16_t c = ch.unicode();
    return c < 128 ? kDigits[c] : -1;
}

bool HoldsControlCharacters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
        const char16_t c = ch.unicode();
        return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

} // namespace

// Lines of a document are addressed with 32-bit offsets.
static_assert(IniFile::kMaxFileSize < std::numeric_limits<qint32>::max());

IniFile::IniFile(QString path) : path_(std::move(path)) {}

IniFile IniFile::Empty(QString path)
{
    IniFile file(std::move(path));
    file.loaded_ = true;
    // Written even when nothing is: the file must end up holding this text alone.
    file.dirty_ = true;
    return file;
}

void IniFile::Load() const
{
    if (loaded_)
        return;
    loaded_ = true;
    const QFileInfo info(path_);
    if (path_.isEmpty() || !info.exists())
        return;
    QFile file(path_);
    if (!info.isFile() || info.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
        unreadable_ = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        unreadable_ = true;
        return;
    }
    existed_ = true;
    DecodedText decoded = DecodeText(bytes);
    encoding_ = decoded.encoding;
    binary_ = HoldsControlCharacters(decoded.text);
    // Files without any line break: Windows' own encodings get Windows line endings.
    const auto fallback = encoding_ == TextEncoding::Utf8 || encoding_ == TextEncoding::Utf8Bom
                              ? IniDocument::LineEnding::Lf
                              : IniDocument::LineEnding::CrLf;
    document_ = IniDocument::Parse(decoded.text, fallback);
}

bool IniFile::existed() const
{
    Load();
    return existed_;
}

bool IniFile::isText() const
{
    Load();
    return existed_ && !binary_;
}

QString IniFile::GetString(const QString& section, const QString& key, const QString& defaultValue) const
{
    Load();
    const std::optional<QString> value = document_.Value(section, key);
    return (value ? *value : defaultValue).left(kMaxValueLength);
}

bool IniFile::HasSection(const QString& section) const
{
    Load();
    return document_.HasSection(section);
}

int IniFile::GetInt(const QString& section, const QString& key, int defaultValue) const
{
    Load();
    const std::optional<QString> value = document_.Value(section, key);
    if (!value || value->isEmpty())
        return defaultValue;
    return LeadingInt(QStringView(*value).left(kMaxValueLength)).value_or(0);
}

bool IniFile::GetStruct(const QString& section, const QString& key, void* buffer, std::size_t size) const
{
    Load();
    const std::optional<QString> value = document_.Value(section, key);
    return value && DecodeStruct(*value, buffer, size);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Load();
    // Only a real change makes the file worth writing.
    if (document_.SetValue(section, key, value))
        dirty_ = true;
}

void IniFile::WriteInt(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteStruct(const QString& section, const QString& key, const void* data, std::size_t size)
{
    WriteString(section, key, EncodeStruct(data, size));
}

bool IniFile::Commit()
{
    Load();
    if (!dirty_)
        return true;
    if (unreadable_)
        return false;
    // A Windows-1252 file that must now hold other characters moves to UTF-16, which Windows reads too, and so does a
    // UTF-8 file that must hold a lone surrogate: only UTF-16 gives every text back as it was. So does one whose bytes
    // would read as another text: once the only bytes that were not UTF-8 are written over, the rest may well read as
    // UTF-8.
    TextEncoding encoding = encoding_;
    std::optional<QByteArray> bytes = Encoded(document_, encoding);
    if (!bytes || !ReadsBack(*bytes, encoding)) {
        encoding = TextEncoding::Utf16LE;
        bytes = Encoded(document_, encoding);
    }
    if (!bytes || !WriteFileAtomically(path_, *bytes))
        return false;
    encoding_ = encoding;
    existed_ = true;
    dirty_ = false;
    return true;
}

bool IniFile::ReadsBack(const QByteArray& bytes, TextEncoding encoding) const
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        // Rare files, left by Windows: read back whole.
        return DecodeText(bytes).text == document_.Serialize();
    case TextEncoding::Utf8:
        // Only a text that starts with U+FEFF would read back without it, as a mark.
        return !bytes.startsWith(ByteOrderMark(TextEncoding::Utf8Bom));
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return true;
}

std::optional<QByteArray> IniFile::Encoded(const IniDocument& document, TextEncoding encoding)
{
    // Encoded in pieces of whole lines: a large file never has a second copy of its whole text in memory.
    constexpr qsizetype kPiece = 32 * 1024;
    QByteArray bytes = ByteOrderMark(encoding);
    const qsizetype bytesPerCharacter = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ? 2 : 1;
    bytes.reserve(bytes.size() + document.SizeHint() * bytesPerCharacter);
    QString piece;
    piece.reserve(kPiece + 1024);
    bool encodable = true;
    const auto flush = [&] {
        encodable = encodable && CanEncode(piece, encoding);
        if (encodable)
            AppendEncoded(bytes, piece, encoding);
        piece.resize(0);
    };
    document.Write([&](QStringView text) {
        piece += text;
        if (piece.size() >= kPiece)
            flush();
    });
    flush();
    if (!encodable)
        return std::nullopt;
    return bytes;
}

QString IniFile::EncodeStruct(const void* data, std::size_t size)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto* bytes = static_cast<const unsigned char*>(data);
    QString blob(static_cast<qsizetype>(2 * (size + 1)), Qt::Uninitialized);
    QChar* out = blob.data();
    unsigned sum = 0;
    const auto put = [&out](unsigned byte) {
        *out++ = QLatin1Char(kHex[byte >> 4]);
        *out++ = QLatin1Char(kHex[byte & 0xF]);
    };
    for (std::size_t i = 0; i < size; ++i) {
        put(bytes[i]);
        sum += bytes[i];
    }
    put(sum & 0xFF);
    return blob;
}

bool IniFile::DecodeStruct(QStringView blob, void* buffer, std::size_t size)
{
    if (static_cast<std::size_t>(blob.size()) != 2 * (size + 1))
        return false;
    // Decoded aside first, so a bad blob never leaves half its bytes in buffer.
    QVarLengthArray<unsigned char, 512> bytes(static_cast<qsizetype>(size + 1));
    const QChar* digits = blob.data();
    unsigned sum = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        if ((high | low) < 0)
            return false;
        bytes[static_cast<qsizetype>(i)] = static_cast<unsigned char>(high * 16 + low);
        if (i < size)
            sum += bytes[static_cast<qsizetype>(i)];
    }
    if (bytes[static_cast<qsizetype>(size)] != (sum & 0xFF))
        return false;
    std::memcpy(buffer, bytes.constData(), size);
    return true;
}

} // namespace zq
