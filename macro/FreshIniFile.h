#pragma once
// An INI file written from nothing: writes collect in an empty document and Commit replaces whatever the path
// held in one atomic step, with the bytes a new IniFile would get (UTF-8, or UTF-16 for a text UTF-8 cannot hold; LF).
// It never reads the old file; reading, and deciding when a whole file is to be rewritten, is left to the callers.

#include "core/IniDocument.h"

#include <QString>

#include <cstddef>

namespace zq {

class FreshIniFile {
public:
    explicit FreshIniFile(QString path);

    const QString& path() const { return path_; }

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteStruct(const QString& section, const QString& key, const void* data, std::size_t size);

    // Replaces the file atomically; false, with the old file untouched, when it could not be written.
    bool Commit();

private:
    QString path_;
    IniDocument document_;
};

} // namespace zq
