#include "session/MainWindowMessages.h"

#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "session/LiveConfiguration.h"

namespace zq {

namespace {

void ShowDpiStage(LiveConfiguration& live, MainWindowHooks& hooks, platform::WParam slot, platform::LParam stage)
{
    // Both numbers come from another process: never used as an index unless they are a slot and a stage.
    if (slot < 0 || slot >= kProfileSlots || stage < 0 || stage > kDpiStages)
        return;
    ProfileSet& set = live.profiles();
    set.profiles[slot].DPI_Cur = static_cast<std::int32_t>(stage);
    hooks.ShowDpiStage(static_cast<int>(stage));
    ProfileRecord& shown = live.current();
    if (shown.DPI_Cur < 0 || shown.DPI_Cur > kDpiStages) {
        shown.DPI_Cur = 1;
        hooks.ResetDpiArea();
    }
}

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
        hooks.FullRefresh();
        return 0;
    case kMsgShowDpiStage:
        ShowDpiStage(live, hooks, wParam, lParam);
        return 0;
    case kMsgQuit:
        CloseEverything(hooks, 2);
        return 0;
    case kMsgOsdSwitch:
        // Only a real switch value is stored; anything else would be written out at the next apply.
        if (wParam == 0 || wParam == 1) {
            live.profiles().Show_OSD = static_cast<std::int32_t>(wParam);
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
