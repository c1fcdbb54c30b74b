#include "ui/main/MainWindowPart.h"

#include "session/LiveConfiguration.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/main/PageHost.h"

#include <QWidget>

namespace zq {

const ProfileRecord& MainWindowPart::Profile() const
{
    return host_.Live().current();
}

const SkinFile& MainWindowPart::Skin() const
{
    return host_.Skin();
}

void MainWindowPart::MakeButton(CPngListBtn*& button, const QString& section, const QString& key, int commandId,
                                const QImage& backdrop, bool controlsCreated)
{
    MakeSkinButton(button, host_.Window(), Skin(), section, key, true, kMainWindowButtonStyle, backdrop,
                   controlsCreated, host_.ShapeErrorBox());
    if (button)
        button->SetControlId(commandId);
}

CBtnMenu& MainWindowPart::BeginMenu()
{
    CBtnMenu& menu = menu_.Begin(HandleOf(host_.Window()), *host_.Window());
    menu.SetFontFace(Skin().FontFace());
    return menu;
}

void MainWindowPart::OpenMenuAt(CBtnMenu& menu, const MenuLook& look, const QRect& anchor)
{
    OpenMenuUnder(menu, look, anchor, host_.Window()->screen());
    host_.MenuOpenedBy(this);
}

} // namespace zq
