#include "ui/main/MainWindowPart.h"

#include "session/LiveConfiguration.h"
#include "session/PageRules.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/MenuRules.h"
#include "ui/controls/SkinButtons.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/main/PageHost.h"

#include <QScreen>
#include <QWidget>

namespace zq {

ProfileRecord& MainWindowPart::Profile()
{
    return host_.Live().current();
}

const ProfileRecord& MainWindowPart::Profile() const
{
    return host_.Live().current();
}

void MainWindowPart::MakeButton(CPngListBtn*& button, const QString& section, const QString& key, int commandId,
                                const QImage& backdrop, bool controlsCreated)
{
    MakeSkinButton(button, host_.Window(), section, key, true, kMainWindowButtonStyle, backdrop, controlsCreated);
    if (button)
        button->SetControlId(commandId);
}

CBtnMenu& MainWindowPart::BeginMenu()
{
    return menu_.Begin(HandleOf(host_.Window()));
}

void MainWindowPart::OpenMenuAt(CBtnMenu& menu, const MenuLook& look, const QRect& anchor)
{
    // A menu that left the screen could not be picked from.
    const int height = VisibleSlots(look.visibleCount, menu.ItemCount()) * look.itemHeight + look.topMargin;
    const QScreen* screen = host_.Window()->screen();
    const QPoint at =
        MenuPlace(anchor, height, screen ? screen->geometry() : QRect(anchor.topLeft(), QSize(1, 1 << 20)));
    menu.SetPosition(at.x(), at.y());
    menu.Open();
    host_.MenuOpenedBy(this);
}

} // namespace zq
