#include "ui/main/LibraryPanel.h"

#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/PageHost.h"

#include <QWidget>

namespace zq {

void LibraryPanel::Layout(bool controlsCreated)
{
    const QImage& backdrop = host_.PageBackdrop();
    MakeButton(macroTabButton_, kSectionMain, QStringLiteral("10"), kCmdMacroTab, backdrop, controlsCreated);
    MakeButton(recoilTabButton_, kSectionMain, QStringLiteral("11"), kCmdRecoilTab, backdrop, controlsCreated);
    for (int i = 0; i < static_cast<int>(commands_.size()); ++i)
        MakeButton(commands_[static_cast<std::size_t>(i)], kSectionMain, QString::number(31 + i), kCmdLibraryNew + i,
                   backdrop, controlsCreated);

    const QRect place = ReadSkinItem(kSectionMain, QStringLiteral("24")).rect.toQRect();
    for (CListBoxEx** list : {&macroList_, &recoilList_}) {
        if (!*list) {
            *list = new CListBoxEx(host_.Window());
            (*list)->setObjectName(list == &macroList_ ? QStringLiteral("macroList") : QStringLiteral("recoilList"));
            (*list)->SetDarkBackground();
            (*list)->SetWhiteText();
            (*list)->hide();
        }
        (*list)->setGeometry(place);
    }
    if (!controlsCreated)
        SelectTab(true);
}

void LibraryPanel::Fill(CListBoxEx* list, const QStringList& names, bool tabSelected)
{
    list->clear();
    for (const QString& name : names)
        list->AddRow(name);
    if (!names.isEmpty())
        list->SelectRow(0);
    list->setVisible(tabSelected && !names.isEmpty());
}

void LibraryPanel::Refresh()
{
    // FIXME: the rows of the lists (assigned buttons, row menus) come with the macro list controls.
    Fill(macroList_, host_.Live().macros().names(), macroTab_);
    Fill(recoilList_, host_.Live().recoils().names(), !macroTab_);
}

void LibraryPanel::SelectTab(bool macros)
{
    macroTab_ = macros;
    macroTabButton_->SetCheck(macros);
    recoilTabButton_->SetCheck(!macros);
}

bool LibraryPanel::OnCommand(int id, bool)
{
    switch (id) {
    case kCmdMacroTab:
    case kCmdRecoilTab:
        SelectTab(id == kCmdMacroTab);
        Refresh();
        return true;
    default:
        // FIXME: new, edit, delete, import and export on the shown list come with the library management.
        return id >= kCmdLibraryNew && id <= kCmdLibraryExport;
    }
}

} // namespace zq
