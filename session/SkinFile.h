#pragma once
// A language's skin file as a value: which file it is, its values, its numbered texts and its font face, parsed once
// when read, so lookups during painting touch no disk. The windows read the skin in force, which the thread that lays
// them out sets; a program without windows owns the skin it reads. Drawing with the values is left to SkinText and
// SkinPicture.

#include "session/SkinItem.h"

#include <QString>

#include <memory>

namespace zq {

class IniFile;

class SkinFile {
public:
    // No file: every value is "".
    SkinFile();
    // Reads path; a missing file makes every value "".
    explicit SkinFile(const QString& path);

    const QString& Path() const { return path_; }
    // Raw value of section/key; "" when missing.
    QString Value(const QString& section, const QString& key) const;
    SkinItem Item(const QString& section, const QString& key) const;
    // Numbered text of section FUNC_STRING, whose keys are the numbers in upper-case hexadecimal.
    QString Text(int number) const;
    // GLOBAL/FONT, the face of every skinned text; "Segoe UI" without one.
    QString FontFace() const;

private:
    QString path_;
    std::shared_ptr<const IniFile> file_; // shared by the copies of this value
};

// Program-folder path of the skin file for a language setting: 1 is English, anything else Czech.
QString SkinFileForLanguage(int lanId);
QString FuncStringKey(int number);

// The skin in force for the windows, and making path's file the one in force; for the thread that lays windows out.
const SkinFile& SkinInForce();
void SetSkinFile(const QString& path);
QString CurrentSkinFile();

// Lookups in the skin in force, as SkinFile's.
QString SkinValue(const QString& section, const QString& key);
SkinItem ReadSkinItem(const QString& section, const QString& key);
QString FuncString(int number);

// The font face of the windows' texts: the skin in force's, taken by LoadSkinFontFace when a window lays out.
QString SkinFontFace();
void LoadSkinFontFace();

} // namespace zq
