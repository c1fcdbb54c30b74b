#pragma once
// Decodes the bytes of an INI file in whatever encoding Windows or Linux left it in, and encodes text back
// into that same encoding. It knows nothing of INI structure.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zq {

enum class TextEncoding {
    Utf8, // no byte-order mark
    Utf8Bom,
    Utf16LE,     // with byte-order mark, as Windows writes Unicode INI files
    Utf16BE,     // with byte-order mark
    Windows1252, // bytes that are not valid UTF-8, and plain ASCII with CR LF lines
};

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Picks the encoding from a byte-order mark, else UTF-8 when the bytes are valid UTF-8, else Windows-1252,
// which decodes every byte, so nothing is lost. Bytes that are invalid in the encoding a mark names become
// U+FFFD one by one; the mark itself is never part of the text.
DecodedText DecodeText(const QByteArray& bytes);

// Whether every character of text has a form in encoding that reads back as itself. A lone surrogate has one only
// in UTF-16, which holds any code unit; UTF-8 would write it as U+FFFD.
bool CanEncode(QStringView text, TextEncoding encoding);

// text with every lone surrogate replaced by U+FFFD, so that every encoding can hold it. Text that comes from outside
// (a typed name, a file made elsewhere) passes through it before it is kept.
QString WithoutLoneSurrogates(QString text);

// Encodes text with the byte-order mark the encoding calls for. Characters without a Windows-1252 form
// become '?'; callers check CanEncode first when that matters.
QByteArray EncodeText(const QString& text, TextEncoding encoding);

// The byte-order mark of encoding, empty for the encodings without one.
QByteArray ByteOrderMark(TextEncoding encoding);
// Appends text in encoding without a mark, so a long text can be encoded piece by piece. Pieces must not split a
// surrogate pair.
void AppendEncoded(QByteArray& bytes, QStringView text, TextEncoding encoding);

} // namespace zq
