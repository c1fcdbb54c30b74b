#include "session/SkinFile.h"

#include "core/IniFile.h"
#include "platform/ProgramFolder.h"

#include <memory>

namespace zq {

namespace {

struct SkinState {
    QString path;
    std::unique_ptr<IniFile> file = std::make_unique<IniFile>(QString());
    QString fontFace = QStringLiteral("Segoe UI");
};

SkinState& State()
{
    static SkinState state;
    return state;
}

} // namespace

QString SkinFileForLanguage(int lanId)
{
    return platform::resolveProgramPath(lanId == 1 ? QStringLiteral("Lan\\skin_En.ini")
                                                   : QStringLiteral("Lan\\skin_Cs.ini"));
}

void SetSkinFile(const QString& path)
{
    SkinState& state = State();
    state.path = path;
    state.file = std::make_unique<IniFile>(path);
    state.file->existed(); // parse now, not during the first paint
}

QString CurrentSkinFile()
{
    return State().path;
}

QString SkinValue(const QString& section, const QString& key)
{
    return State().file->GetString(section, key, QString());
}

SkinItem ReadSkinItem(const QString& section, const QString& key)
{
    return ParseSkinLine(SkinValue(section, key));
}

QString FuncStringKey(int number)
{
    return QString::number(static_cast<unsigned>(number), 16).toUpper();
}

QString FuncString(int number)
{
    return SkinValue(QStringLiteral("FUNC_STRING"), FuncStringKey(number));
}

QString SkinFontFace()
{
    return State().fontFace;
}

void LoadSkinFontFace()
{
    const QString face = SkinValue(QStringLiteral("GLOBAL"), QStringLiteral("FONT"));
    State().fontFace = face.isEmpty() ? QStringLiteral("Segoe UI") : face;
}

} // namespace zq
