#pragma once
// The open and save file dialogs the tool asks for file names with, behind an interface so that tests can answer
// them from a script. Reading or writing the chosen files is left to the callers.

#include <QString>

class QWidget;

namespace zq::platform {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Asks for an existing file; filter is a Qt name filter such as "JPG File(*.jpg)", defaultSuffix (without the
    // dot) is added to a typed name without one. The full path, or an empty text when cancelled.
    virtual QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                    const QString& defaultSuffix) = 0;
    // Asks for a file to write, confirming before an existing file is replaced; otherwise as getOpenFileName.
    virtual QString getSaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                    const QString& defaultSuffix) = 0;
};

// The desktop's own dialogs through Qt.
class QtFileDialogs : public FileDialogs {
public:
    QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                            const QString& defaultSuffix) override;
    QString getSaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                            const QString& defaultSuffix) override;
};

// The dialogs the tool uses: the Qt ones unless others were set.
FileDialogs& fileDialogs();
// Makes dialogs the ones fileDialogs() returns; nullptr restores the Qt dialogs. The caller keeps ownership.
void setFileDialogsForTesting(FileDialogs* dialogs);

} // namespace zq::platform
