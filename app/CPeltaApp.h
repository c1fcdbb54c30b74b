#pragma once
// The application object: keeps the tool to one running copy, prepares the user's data folder, runs the main
// window until it closes and answers the help command, saying so when no program could show the help. The window
// itself, and all it loads, is its own.

#include "platform/SingleInstance.h"
#include "platform/gui/ShellOpen.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zq {

class SkinFile;

class CPeltaApp {
public:
    CPeltaApp();
    ~CPeltaApp();

    // Start-up up to the end of the main window's run; false when another copy is running.
    bool InitInstance();
    // Releases what InitInstance took; returns the process exit code.
    int ExitInstance();

    // Help/Help.pdf of the program folder, or Help/Help_Cs.pdf when skin is the Czech skin file.
    static QString HelpDocument(const SkinFile& skin);
    // Opens the help document of the language of skin, the skin file of parent, with open (the desktop's handler
    // unless a test gives another); when that fails, a warning over parent says that no viewer is available and where
    // the document is. False when it failed.
    static bool OnHelp(QWidget* parent, const SkinFile& skin,
                       const std::function<bool(const QString&)>& open = &platform::openDocument);

private:
    std::unique_ptr<platform::SingleInstance> instance_;
};

} // namespace zq
