#include "ui/main/MainWindowPart.h"

#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"
#include "ui/main/LiveConfiguration.h"
#include "ui/main/PageHost.h"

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

} // namespace zq
