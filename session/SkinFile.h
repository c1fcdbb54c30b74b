#pragma once
// The process's one current skin file: which language file it is, its values, its numbered texts and its
// font face. The file is parsed once when it becomes current, so lookups during painting touch no disk;
// drawing with the values is left to SkinText and SkinPicture.

#include "session/SkinItem.h"

#include <QString>

namespace zq {

// Program-folder path of the skin file for a language setting: 1 is English, anything else Czech.
QString SkinFileForLanguage(int lanId);

// Makes path the current skin file and reads it; a missing file makes every value "".
void SetSkinFile(const QString& path);
QString CurrentSkinFile();

// Raw value of section/key in the current skin file; "" when missing.
QString SkinValue(const QString& section, const QString& key);
SkinItem ReadSkinItem(const QString& section, const QString& key);
// Numbered text of section FUNC_STRING, whose keys are the numbers in upper-case hexadecimal.
QString FuncString(int number);
QString FuncStringKey(int number);

// Face of every skinned text: GLOBAL/FONT of the skin file, read by LoadSkinFontFace; "Segoe UI" without one.
QString SkinFontFace();
void LoadSkinFontFace();

} // namespace zq
