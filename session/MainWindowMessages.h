#pragma once
// What the main window does with the messages other processes send it: reload, show a DPI stage, switch the
// on-screen display, close. The configuration changes happen here; the window supplies repainting and closing
// through MainWindowHooks, so the rules run and are tested without a window.

#include "platform/Messages.h"

namespace zq {

class LiveConfiguration;

class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    // Rebuilds every page from the current profile.
    virtual void FullRefresh() = 0;
    // Moves the DPI slider to stage, records it as the stage shown and repaints the stage display.
    virtual void ShowDpiStage(int stage) = 0;
    // Hides the four DPI value buttons and repaints the DPI area after the shown profile's stage was repaired.
    virtual void ResetDpiArea() = 0;
    // Ends the main window's run with result, and first the run of every modal dialog still open over it.
    virtual void CloseMainWindow(int result) = 0;
};

// Handles a message from another process; messages it does not know return 0 and change nothing.
platform::LResult HandleMainWindowMessage(LiveConfiguration& live, MainWindowHooks& hooks, quint32 msg,
                                          platform::WParam wParam, platform::LParam lParam);

} // namespace zq
