#pragma once
// What the main window does with the messages other processes send it: reload, show a DPI stage, switch the
// on-screen display, close. The configuration changes happen here and reach the window's parts as the live
// configuration's announcements; the window supplies closing through MainWindowHooks, so the rules run and are tested
// without a window.

#include "platform/Messages.h"

namespace zq {

class LiveConfiguration;

class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    // Ends the main window's run with result, and first the run of every modal dialog still open over it.
    virtual void CloseMainWindow(int result) = 0;
};

// Handles a message from another process; messages it does not know return 0 and change nothing.
platform::LResult HandleMainWindowMessage(LiveConfiguration& live, MainWindowHooks& hooks, quint32 msg,
                                          platform::WParam wParam, platform::LParam lParam);

} // namespace zq
