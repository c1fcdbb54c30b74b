// The INI reader on any file, in whichever encoding the text layer finds in it, and on the same text in one more of
// the five: the bytes decode and encode back unchanged unless a byte was invalid, a text re-encoded with a byte-order
// mark reads back the same, the document gives its text back, and edits through IniFile land in the file unchanged, in
// its encoding unless that cannot hold them (half of a surrogate pair cut from the text), leaving every other value as
// it was.
#include "core/IniDocument.h"
#include "core/IniFile.h"
#include "core/TextEncoding.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QStringList>

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace zq {
namespace {

constexpr int kMaxSections = 8;
constexpr int kMaxKeys = 16;
// What reads give for a missing key: no value holds a NUL.
const QString kAbsent(1, QChar(0));

// Names the text may use: what stands between '[' and ']' on a line that starts with '[', and before the '=' of
// other lines, trimmed. Near enough to the document's rules to hit its sections and keys, and loose enough to miss.
std::pair<QStringList, QStringList> NamesIn(const QString& text)
{
    QStringList sections;
    QStringList keys;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            if (close > 0 && sections.size() < kMaxSections)
                sections.append(trimmed.sliced(1, close - 1).trimmed().toString());
        } else if (const qsizetype equals = line.indexOf(u'='); equals >= 0 && keys.size() < kMaxKeys) {
            keys.append(line.first(equals).trimmed().toString());
        }
    }
    return {sections, keys};
}

// A key the tool could write: one a read finds again on the line the write makes.
bool Writable(const QString& key)
{
    if (key.isEmpty() || key.startsWith(u';') || key.startsWith(u'['))
        return false;
    for (const QChar ch : key) {
        if (ch.unicode() < 0x20)
            return false;
    }
    return true;
}

// What a read gives back after value was written: a NUL ends it, line breaks are blanks, the ends are trimmed.
QString AsRead(const QString& value)
{
    QString stored = value.left(value.indexOf(QChar(0)));
    stored.replace(u'\r', u' ').replace(u'\n', u' ');
    return stored.trimmed().left(IniFile::kMaxValueLength);
}

IniDocument::LineEnding Fallback(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom ? IniDocument::LineEnding::Lf
                                                                               : IniDocument::LineEnding::CrLf;
}

void CheckTextLayer(const QByteArray& bytes, const DecodedText& decoded)
{
    ZQ_FUZZ_CHECK(EncodeText(decoded.text, decoded.encoding) == bytes ||
                  decoded.text.contains(QChar::ReplacementCharacter));
    // A mark names the encoding whatever follows it, so every text comes back; without one, a text that starts
    // like a mark does not, and Windows-1252 bytes may well read as UTF-8.
    if (!decoded.text.isValidUtf16())
        return;
    for (const TextEncoding encoding : {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const DecodedText again = DecodeText(EncodeText(decoded.text, encoding));
        ZQ_FUZZ_CHECK(again.encoding == encoding && again.text == decoded.text);
    }
    if (!decoded.text.startsWith(QChar(0xFEFF)))
        ZQ_FUZZ_CHECK(DecodeText(EncodeText(decoded.text, TextEncoding::Utf8)).text == decoded.text);
}

void CheckDocument(const QString& text, const IniDocument& document)
{
    // CR LF files lose their CRs on parsing and get them back on saving; a lone LF among them gains one.
    const bool uniform =
        document.lineEnding() == IniDocument::LineEnding::Lf || text.count(QStringLiteral("\r\n")) == text.count(u'\n');
    if (uniform)
        ZQ_FUZZ_CHECK(document.Serialize() == text);
}

struct Write {
    QString section;
    QString key;
};

bool Overlaps(const std::vector<Write>& writes, const QString& section, const QString& key)
{
    for (const Write& write : writes) {
        if (write.section.compare(section, Qt::CaseInsensitive) == 0 &&
            write.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// One file through the reader: it reads as the document does; edits of a key of the file, of a new key of its first
// section and of a new section, with a value cut from the text, land in the file in its encoding and leave every
// other value as it was.
void CheckFile(const QByteArray& bytes)
{
    const DecodedText decoded = DecodeText(bytes);
    IniDocument document = IniDocument::Parse(decoded.text, Fallback(decoded.encoding));
    CheckDocument(decoded.text, document);

    static const QString path = fuzz::ScratchPath(QStringLiteral("file.ini"));
    fuzz::WriteInput(path, bytes);
    IniFile ini(path);
    const auto [sections, keys] = NamesIn(decoded.text);
    std::vector<std::pair<Write, QString>> before;
    for (const QString& section : sections) {
        for (const QString& key : keys) {
            const std::optional<QString> value = document.Value(section, key);
            ZQ_FUZZ_CHECK(ini.GetString(section, key, kAbsent) ==
                          (value ? value->left(IniFile::kMaxValueLength) : kAbsent));
            before.push_back({{section, key}, ini.GetString(section, key, kAbsent)});
        }
    }

    const QString value = decoded.text.mid(decoded.text.size() / 3, 64);
    std::vector<Write> writes;
    if (!sections.isEmpty() && !keys.isEmpty() && Writable(keys.first()))
        writes.push_back({sections.first(), keys.first()});
    if (!sections.isEmpty())
        writes.push_back({sections.first(), QStringLiteral("FuzzKey")});
    writes.push_back({QStringLiteral("FuzzSection"), QStringLiteral("FuzzKey")});
    for (const Write& write : writes) {
        ini.WriteString(write.section, write.key, value);
        document.SetValue(write.section, write.key, value);
    }
    ZQ_FUZZ_CHECK(ini.Commit());

    const QByteArray written = fuzz::ReadBack(path);
    const DecodedText reread = DecodeText(written);
    ZQ_FUZZ_CHECK(reread.text == document.Serialize());
    const bool marked = decoded.encoding == TextEncoding::Utf8Bom || decoded.encoding == TextEncoding::Utf16LE ||
                        decoded.encoding == TextEncoding::Utf16BE;
    if (marked && CanEncode(document.Serialize(), decoded.encoding))
        ZQ_FUZZ_CHECK(reread.encoding == decoded.encoding);
    const IniFile again(path);
    for (const Write& write : writes)
        ZQ_FUZZ_CHECK(again.GetString(write.section, write.key, kAbsent) == AsRead(value));
    for (const auto& [name, read] : before) {
        if (!Overlaps(writes, name.section, name.key))
            ZQ_FUZZ_CHECK(again.GetString(name.section, name.key, kAbsent) == read);
    }
}

} // namespace
} // namespace zq

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    const QByteArray bytes = fuzz::Bytes(data, size);
    const DecodedText decoded = DecodeText(bytes);
    CheckTextLayer(bytes, decoded);
    CheckFile(bytes);
    // The same text in one more encoding, picked by the input's length, so that an input's mutations reach them all.
    static constexpr TextEncoding kEncodings[] = {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                                  TextEncoding::Utf16BE, TextEncoding::Windows1252};
    const TextEncoding other = kEncodings[size % std::size(kEncodings)];
    if (other != decoded.encoding && CanEncode(decoded.text, other))
        CheckFile(EncodeText(decoded.text, other));
    return 0;
}
