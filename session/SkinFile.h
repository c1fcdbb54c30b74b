#pragma once
// A language's skin file as a value: which file it is, its values, its numbered texts and its font face, parsed once
// when read, so lookups during painting touch no disk. Copies share the parsed file. Whoever shows the language owns
// its value and hands it to the windows it makes (the main window to its parts and dialogs); no skin is held for the
// whole process. Drawing with the values is left to SkinText and SkinPicture.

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
    // GLOBAL/FONT, the face of every skinned text; kFallbackFontFace without one.
    QString FontFace() const;

    // The face of texts drawn with no skin file.
    static inline const QString kFallbackFontFace = QStringLiteral("Segoe UI");

private:
    QString path_;
    std::shared_ptr<const IniFile> file_; // shared by the copies of this value
};

// Program-folder path of the skin file for a language setting: 1 is English, anything else Czech.
QString SkinFileForLanguage(int lanId);
QString FuncStringKey(int number);

} // namespace zq
