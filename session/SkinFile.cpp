/*
 * Reads a skin file, an INI file chosen by language, and hands out raw values, parsed skin items,
 * numbered texts and the font face. The IniFile is parsed in the constructor and held through a
 * shared pointer, so every lookup only reads it.
 */
#include "session/SkinFile.h"

#include "core/IniFile.h"
#include "platform/ProgramFolder.h"

namespace zq {

SkinFile::SkinFile() : SkinFile(QString()) {}

SkinFile::SkinFile(const QString& path) : path_(path)
{
    auto file = std::make_shared<IniFile>(path);
    file->existed(); // parse now, not during the first paint
    file_ = std::move(file);
}

QString SkinFile::Value(const QString& section, const QString& key) const
{
    return file_->GetString(section, key, QString());
}

SkinItem SkinFile::Item(const QString& section, const QString& key) const
{
    return ParseSkinLine(Value(section, key));
}

QString SkinFile::Text(int number) const
{
    return Value(QStringLiteral("FUNC_STRING"), FuncStringKey(number));
}

QString SkinFile::FontFace() const
{
    const QString face = Value(QStringLiteral("GLOBAL"), QStringLiteral("FONT"));
    // An empty or missing FONT entry falls back to kFallbackFontFace.
    return face.isEmpty() ? kFallbackFontFace : face;
}

QString SkinFileForLanguage(int lanId)
{
    return platform::resolveProgramPath(lanId == 1 ? QStringLiteral("Lan\\skin_En.ini")
                                                   : QStringLiteral("Lan\\skin_Cs.ini"));
}

QString FuncStringKey(int number)
{
    // Numbers become upper-case hex keys, so 26 gives "1A". A negative number is converted to
    // unsigned first.
    return QString::number(static_cast<unsigned>(number), 16).toUpper();
}

} // namespace zq
