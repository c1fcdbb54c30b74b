#include "macro/FreshIniFile.h"

#include "core/AtomicWrite.h"
#include "core/IniFile.h"
#include "core/TextEncoding.h"

namespace zq {

FreshIniFile::FreshIniFile(QString path) : path_(std::move(path)) {}

void FreshIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    document_.SetValue(section, key, value);
}

void FreshIniFile::WriteInt(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void FreshIniFile::WriteStruct(const QString& section, const QString& key, const void* data, std::size_t size)
{
    WriteString(section, key, IniFile::EncodeStruct(data, size));
}

bool FreshIniFile::Commit()
{
    // As a new IniFile is written: UTF-8 unless the text has no UTF-8 form, which only UTF-16 gives back unchanged.
    const QString text = document_.Serialize();
    const TextEncoding encoding = CanEncode(text, TextEncoding::Utf8) ? TextEncoding::Utf8 : TextEncoding::Utf16LE;
    return WriteFileAtomically(path_, EncodeText(text, encoding));
}

} // namespace zq
