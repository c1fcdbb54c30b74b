/*
 * Gives every part its shared plumbing: buttons made from the skin in the main window's style, and
 * click, double-click and slider bindings that route each report through the host before the
 * part's own handler runs. A click first asks the host to close any open menu and have every part
 * settle unfinished work, and the handler then learns whether a menu was just closed. Menus a part
 * opens are kept in its MenuHolder, and opening one tells the host, so the menu another part had
 * open closes.
 */
#include "ui/main/MainWindowPart.h"

#include "session/LiveConfiguration.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"
#include "ui/main/PageHost.h"

#include <QWidget>

namespace zq {

// The timer set calls back into the virtual OnTimer, so each expiry reaches the derived part's
// override.
MainWindowPart::MainWindowPart(PageHost& host) : host_(host), timers_([this](int id) { OnTimer(id); }) {}

const ProfileRecord& MainWindowPart::Profile() const
{
    return host_.Live().current();
}

const SkinFile& MainWindowPart::Skin() const
{
    return host_.Skin();
}

void MainWindowPart::MakeButton(CPngListBtn*& button, const QString& section, const QString& key,
                                const QImage& backdrop, bool controlsCreated, ClickHandler onClick)
{
    MakeSkinButton(button, host_.Window(), Skin(), section, key, true, kMainWindowButtonStyle, backdrop,
                   controlsCreated, host_.ShapeErrorBox());
    // MakeSkinButton can leave button null; no click is bound then.
    if (button)
        BindClick(*button, std::move(onClick));
}

void MainWindowPart::MakeCommandButton(CPngListBtn*& button, const QString& section, const QString& key, int commandId,
                                       const QImage& backdrop, bool controlsCreated)
{
    MakeButton(button, section, key, backdrop, controlsCreated,
               [this, commandId](bool menuJustClosed) { OnCommand(commandId, menuJustClosed); });
}

void MainWindowPart::BindClick(SkinButtonBase& control, ClickHandler onClick)
{
    // The handle is captured when binding, so BeforeControlClick learns which control was clicked
    // and a part can tell its own edit apart from other controls.
    const platform::WindowHandle from = control.handle();
    control.SetClickHandler([this, from, onClick = std::move(onClick)] { onClick(host_.BeforeControlClick(from)); });
}

void MainWindowPart::BindDoubleClick(SkinButtonBase& control, ClickHandler onDoubleClick)
{
    const platform::WindowHandle from = control.handle();
    control.SetDoubleClickHandler(
        [this, from, onDoubleClick = std::move(onDoubleClick)] { onDoubleClick(host_.BeforeControlClick(from)); });
}

void MainWindowPart::BindSlider(CPngHSliderBar& slider, std::function<void(int)> onValue)
{
    slider.SetReportHandler([this, onValue = std::move(onValue)](int value) {
        host_.CloseOpenMenu();
        onValue(value);
    });
}

CBtnMenu& MainWindowPart::BeginMenu(MenuPickHandler onPick)
{
    CBtnMenu& menu = menu_.Begin(*host_.Window(), [this, onPick = std::move(onPick)](int itemId, int subItemId) {
        // A pick only goes on when closing succeeds, that is while the menu was still open; a pick
        // arriving after some other close is dropped.
        if (CloseMenu())
            onPick(itemId, subItemId);
    });
    menu.SetFontFace(Skin().FontFace());
    return menu;
}

void MainWindowPart::OpenMenuAt(CBtnMenu& menu, const MenuLook& look, const QRect& anchor)
{
    OpenMenuUnder(menu, look, anchor, host_.Window()->screen());
    host_.MenuOpenedBy(this);
}

} // namespace zq
