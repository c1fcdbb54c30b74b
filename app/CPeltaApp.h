#pragma once
// The application object: keeps the tool to one running copy, prepares the user's data folder, runs the main
// window until it closes and answers the help command. The window itself, and all it loads, is its own.

#include "platform/SingleInstance.h"

#include <memory>

namespace zq {

class CPeltaApp {
public:
    CPeltaApp();
    ~CPeltaApp();

    // Start-up up to the end of the main window's run; false when another copy is running.
    bool InitInstance();
    // Releases what InitInstance took; returns the process exit code.
    int ExitInstance();

    // Opens Help/Help.pdf of the program folder with the desktop's handler; the result is ignored.
    static void OnHelp();

private:
    std::unique_ptr<platform::SingleInstance> instance_;
};

} // namespace zq
