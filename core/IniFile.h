#pragma once
// The private-profile operations (strings, integers, checksummed struct blobs) on one INI file. The file
// is read once, at the first operation, and every write changes only the copy in memory until Commit
// replaces the file atomically in the encoding and line ending it already had, or in UTF-16 when that
// encoding could not give the text back. What the values mean is the callers' business.

#include "core/IniDocument.h"
#include "core/TextEncoding.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace zq {

class IniFile {
public:
    // Values come back cut to this many characters, like a read into a 2048-character buffer.
    static constexpr int kMaxValueLength = 2047;
    // Larger files are treated as unreadable rather than loaded into memory.
    static constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

    explicit IniFile(QString path);
    // An IniFile for path that starts from nothing and never reads the file: Commit replaces whatever the file
    // holds with what was written since, in the bytes a new file gets (UTF-8, or UTF-16 for a text UTF-8 cannot
    // hold back; LF).
    static IniFile Empty(QString path);

    const QString& path() const { return path_; }

    QString GetString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Leading decimal digits with an optional sign; text without digits gives 0, an empty value the default.
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    // Fills size bytes from a blob of 2 * (size + 1) hexadecimal digits whose last byte is the sum of the
    // others modulo 256. False when the key is missing or the blob is malformed; buffer is then unspecified.
    bool GetStruct(const QString& section, const QString& key, void* buffer, std::size_t size) const;

    // Whether the file holds a section of that name.
    bool HasSection(const QString& section) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteStruct(const QString& section, const QString& key, const void* data, std::size_t size);

    // Whether a write changed the text since the load or the last commit.
    bool hasChanges() const { return dirty_; }
    // Writes the file when anything was written since the load. False when it could not be written, or
    // when the existing file could not be read (replacing it would lose what it holds).
    bool Commit();

    // Whether the file existed and was read when loaded. A folder, a pipe or another file that is not a regular one
    // counts as unreadable: reading it could block for good or never end.
    bool existed() const;
    // Whether the file existed, was read and holds text. A NUL or another control character other than a tab or a
    // line break is what binary files hold and no INI text does; such a file still loads and is written back as the
    // others are, but a caller that wants a file someone wrote as INI text can refuse it.
    bool isText() const;

    static QString EncodeStruct(const void* data, std::size_t size);
    static bool DecodeStruct(QStringView blob, void* buffer, std::size_t size);

private:
    void Load() const;
    // The document in encoding, or nullopt when a character has no form in it.
    static std::optional<QByteArray> Encoded(const IniDocument& document, TextEncoding encoding);
    // Whether bytes, the document in encoding, read back as the document's text.
    bool ReadsBack(const QByteArray& bytes, TextEncoding encoding) const;

    QString path_;
    mutable bool loaded_ = false;
    mutable bool existed_ = false;
    mutable bool unreadable_ = false;
    mutable bool binary_ = false;
    mutable TextEncoding encoding_ = TextEncoding::Utf8;
    mutable IniDocument document_;
    bool dirty_ = false;
};

} // namespace zq
