#include "session/MainWindowMessages.h"

#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "session/LiveConfiguration.h"

namespace zq {

namespace {

// The secondary windows are asked to close, each its own way, before the main window ends its run with result.
void CloseEverything(MainWindowHooks& hooks, int result)
{
    for (const QString& title : {kWarningTitle, kPreferenceTitle, kMacroEditorTitle, kColorPickerTitle}) {
        if (const platform::WindowHandle window = platform::findWindow(title))
            platform::sendMessage(window, platform::kMsgClose, 0, 0);
    }
    hooks.CloseMainWindow(result);
}

} // namespace

platform::LResult HandleMainWindowMessage(LiveConfiguration& live, MainWindowHooks& hooks, quint32 msg,
                                          platform::WParam wParam, platform::LParam lParam)
{
    switch (msg) {
    case kMsgPing:
        return 1;
    case kMsgReload:
    case kMsgReloadToo:
        live.Load();
        return 0;
    case kMsgShowDpiStage:
        live.ReportDpiStage(wParam, lParam);
        return 0;
    case kMsgQuit:
        CloseEverything(hooks, 2);
        return 0;
    case kMsgOsdSwitch:
        // Only a real switch value is stored; anything else would be written out at the next apply.
        if (wParam == 0 || wParam == 1) {
            live.SetNoticeSwitch(static_cast<int>(wParam));
            if (const platform::WindowHandle preferences = platform::findWindow(kPreferenceTitle))
                platform::postMessage(preferences, kMsgOsdSwitch, wParam, lParam);
        }
        return 1;
    case kMsgCloseAll:
        if (wParam == kCloseAllConfirm || wParam == kCloseAllConfirmToo)
            CloseEverything(hooks, 1);
        return 1;
    default:
        return 0;
    }
}

} // namespace zq
