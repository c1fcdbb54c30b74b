/*
 * Shows the macro and recoil libraries as two lists sharing one place on the main window; only the
 * list of the selected tab can be visible, and only when it has rows. The tab buttons, the command
 * buttons and each row's edit menu all lead to RunLibraryCommand. It opens the editors or the file
 * dialogs, or asks the live configuration to import, export or delete. The clicked row is kept
 * separately per library. After a save or an import appends an entry, ShowAddedEntry selects it
 * and scrolls to it. Layout creates the two lists that the other methods use.
 */
#include "ui/main/LibraryPanel.h"

#include "core/FunctionCatalogue.h"
#include "macro/ui/CDlgMacroSet.h"
#include "macro/ui/CListBoxMacroName.h"
#include "platform/UserFolders.h"
#include "platform/gui/FileDialogs.h"
#include "recoil/ui/CDlgPressureGunSet.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/PageHost.h"
#include "ui/skin/StateImageSet.h"

#include <QDir>
#include <QWidget>

#include <utility>
#include <vector>

namespace zq {

namespace {

// The file type of one library's exchange files in the file dialogs.
struct ExchangeFileType {
    QString filter; // a Qt name filter
    QString suffix; // added to a name typed without one
};

// The types are function-local statics, so the returned reference stays valid for the whole run;
// macros picks the .mac type, anything else the .mmac one.
const ExchangeFileType& ExchangeType(bool macros)
{
    static const ExchangeFileType kMacroFile{QStringLiteral("Macro File(*.mac)"), QStringLiteral("mac")};
    static const ExchangeFileType kRecoilFile{QStringLiteral("M-Macro File(*.mmac)"), QStringLiteral("mmac")};
    return macros ? kMacroFile : kRecoilFile;
}

} // namespace

// A row's edit menu offers the library commands under their own numbers.
static_assert(kRowMenuEdit == kLibraryEdit && kRowMenuExport == kLibraryExport && kRowMenuDelete == kLibraryDelete);

void LibraryPanel::Layout(bool controlsCreated)
{
    const QImage& backdrop = host_.PageBackdrop();
    MakeCommandButton(macroTabButton_, kSectionMain, QStringLiteral("10"), kCmdMacroTab, backdrop, controlsCreated);
    MakeCommandButton(recoilTabButton_, kSectionMain, QStringLiteral("11"), kCmdRecoilTab, backdrop, controlsCreated);
    for (int i = 0; i < static_cast<int>(commands_.size()); ++i)
        MakeCommandButton(commands_[static_cast<std::size_t>(i)], kSectionMain, QString::number(31 + i),
                          kCmdLibraryNew + i, backdrop, controlsCreated);

    // Both lists get the same place; RebuildList keeps them from showing together.
    const QRect place = Skin().Item(kSectionMain, QStringLiteral("24")).rect.toQRect();
    // The rows' edit buttons have a line of their own for their images and size; where they go is the list's.
    const SkinItem rowButton = Skin().Item(kSectionMain, QStringLiteral("25"));
    StateImageSet images;
    LoadStateImages(images, rowButton.name.toQString(), rowButton.singleImage != 0);
    // Each list is created once, the first time it is missing, and is re-skinned, placed and given
    // its row images on every call.
    for (CListBoxMacroName** list : {&macroList_, &recoilList_}) {
        if (!*list) {
            *list = new CListBoxMacroName(host_.Window());
            (*list)->setObjectName(list == &macroList_ ? QStringLiteral("macroList") : QStringLiteral("recoilList"));
            // A row's edit menu is the window's one open menu while it is open.
            (*list)->SetMenuOpenedHandler([this] { host_.MenuOpenedBy(this); });
            // A press in a list closes an open menu as a click anywhere else does.
            (*list)->SetRowPressedHandler([this](int row) {
                host_.CloseOpenMenu();
                OnRowPressed(row);
            });
            (*list)->SetRowCommandHandler([this](int row, int command) { OnRowCommand(row, command); });
            (*list)->SetDoubleClickHandler([this] { OnDoubleClick(); });
            (*list)->hide();
        }
        (*list)->SetSkin(Skin());
        (*list)->setGeometry(place);
        (*list)->CutBackground(backdrop, place);
        (*list)->SetRowButtonImages(images.normal, images.over, images.down, rowButton.rect.toQRect().size());
    }
    // Only when controlsCreated is false is the macro tab selected; otherwise the tab already
    // chosen stays.
    if (!controlsCreated)
        SelectTab(true);
}

// Both lists are rebuilt, so the hidden one is already current when its tab is chosen.
void LibraryPanel::Refresh()
{
    RebuildList(true);
    RebuildList(false);
}

const EventLibrary& LibraryPanel::LibraryOf(bool macros) const
{
    const LiveConfiguration& live = host_.Live();
    return macros ? static_cast<const EventLibrary&>(live.macros()) : live.recoils();
}

// Refills the rows from the library's names. A remembered clicked row beyond the new end is
// dropped: with row 4 clicked and only 3 names left, it becomes -1.
void LibraryPanel::RebuildList(bool macros)
{
    CListBoxMacroName* list = ListOf(macros);
    const EventLibrary& library = LibraryOf(macros);
    list->Clear();
    for (const QString& name : library.names())
        list->AddRow(name);
    int& clicked = ClickedRow(macros);
    if (clicked >= list->count())
        clicked = -1;
    list->SetClickedRow(clicked);
    MarkAssignedEntries(macros);
    // An empty list stays hidden even on its own tab.
    list->setVisible(list->count() > 0 && macroTab_ == macros);
}

// Takes the new entry to be the library's last one and selects it only if the library grew past
// countBefore and the list already holds that row. With countBefore 5 and 6 entries now, row 5 is
// selected and scrolled to. A save that replaced an entry leaves the count at 5, so added is 4 and
// nothing changes.
void LibraryPanel::ShowAddedEntry(bool macros, int countBefore)
{
    CListBoxMacroName* list = ListOf(macros);
    const int added = LibraryOf(macros).count() - 1;
    if (added < countBefore || added >= list->count())
        return;
    ClickedRow(macros) = added;
    list->SetClickedRow(added);
    list->scrollToItem(list->item(added));
}

void LibraryPanel::MarkAssignedEntries()
{
    MarkAssignedEntries(true);
    MarkAssignedEntries(false);
}

// Pairs rows with assigned-button marks by index and stops at whichever runs out first.
void LibraryPanel::MarkAssignedEntries(bool macros)
{
    CListBoxMacroName* list = ListOf(macros);
    const std::vector<int> marks = host_.Live().AssignedButtons(macros);
    for (int row = 0; row < list->count() && row < static_cast<int>(marks.size()); ++row)
        list->SetAssignedButton(row, marks[static_cast<std::size_t>(row)]);
}

// Only records the tab and checks the buttons; which list shows changes when the lists are
// rebuilt, as OnCommand does right after.
void LibraryPanel::SelectTab(bool macros)
{
    macroTab_ = macros;
    macroTabButton_->SetCheck(macros);
    recoilTabButton_->SetCheck(!macros);
}

// Both lists' menus are closed before the ||, so neither closing is skipped by short-circuiting;
// the result tells whether any menu was open.
bool LibraryPanel::CloseMenu()
{
    const bool macroMenu = macroList_ && macroList_->CloseMenu();
    const bool recoilMenu = recoilList_ && recoilList_->CloseMenu();
    return MainWindowPart::CloseMenu() || macroMenu || recoilMenu;
}

// Looks at the part's own menu first, then the macro list's, then the recoil list's.
CBtnMenu* LibraryPanel::OpenMenu() const
{
    if (CBtnMenu* menu = MainWindowPart::OpenMenu())
        return menu;
    if (CBtnMenu* menu = macroList_ ? macroList_->OpenMenu() : nullptr)
        return menu;
    return recoilList_ ? recoilList_->OpenMenu() : nullptr;
}

// Every command acts on the selected tab's library and its clicked row. Edit and Delete pass -1 on
// when no row is clicked, while Export does nothing then. Ids that are not the panel's return
// false.
bool LibraryPanel::OnCommand(int id, bool)
{
    const int clicked = ClickedRow(macroTab_);
    switch (id) {
    case kCmdMacroTab:
    case kCmdRecoilTab:
        SelectTab(id == kCmdMacroTab);
        Refresh();
        return true;
    case kCmdLibraryNew:
        RunLibraryCommand(macroTab_, kLibraryNew, -1);
        return true;
    case kCmdLibraryEdit:
        RunLibraryCommand(macroTab_, kLibraryEdit, clicked);
        return true;
    case kCmdLibraryDelete:
        RunLibraryCommand(macroTab_, kLibraryDelete, clicked);
        return true;
    case kCmdLibraryImport:
        RunLibraryCommand(macroTab_, kLibraryImport, -1);
        return true;
    case kCmdLibraryExport:
        if (clicked >= 0)
            RunLibraryCommand(macroTab_, kLibraryExport, clicked);
        return true;
    default:
        return false;
    }
}

void LibraryPanel::OnRowPressed(int row)
{
    ClickedRow(macroTab_) = row;
}

void LibraryPanel::OnRowCommand(int row, int command)
{
    // Only the visible list can be clicked, so the menu was that list's.
    RunLibraryCommand(macroTab_, command, row);
}

void LibraryPanel::OnDoubleClick()
{
    // Double-click opens the editor only on the recoil tab while its list is shown; on the macro
    // tab it does nothing.
    if (!macroTab_ && !recoilList_->isHidden())
        RunLibraryCommand(false, kLibraryEdit, recoilClicked_);
}

// An Edit with a negative row falls through to New. Whatever the command, the library's list is
// repainted afterwards.
void LibraryPanel::RunLibraryCommand(bool macros, int command, int row)
{
    switch (command) {
    case kLibraryEdit:
        // Edit without an entry makes a new one.
        if (row >= 0) {
            if (macros)
                EditMacro(row);
            else
                EditRecoil(row);
            break;
        }
        [[fallthrough]];
    case kLibraryNew:
        if (macros)
            NewMacro();
        else
            NewRecoil();
        break;
    case kLibraryExport:
        if (row >= 0)
            ExportEntry(macros, row);
        break;
    case kLibraryDelete:
        DeleteEntry(macros, row);
        break;
    case kLibraryImport:
        ImportEntry(macros);
        break;
    default:
        break;
    }
    ListOf(macros)->viewport()->update();
}

void LibraryPanel::NewMacro()
{
    // A full library gets a warning instead of the editor; editing an existing entry is never
    // blocked this way.
    if (host_.Live().macros().count() >= EventLibrary::kCapacity) {
        host_.ShowWarning(kWarnLibraryFull);
        return;
    }
    RunMacroEditor(-1);
}

void LibraryPanel::EditMacro(int row)
{
    RunMacroEditor(row);
}

// A position of -1 opens an empty editor for a new entry.
void LibraryPanel::RunMacroEditor(int position)
{
    LiveConfiguration& live = host_.Live();
    CDlgMacroSet editor(live, Skin(), host_.Window());
    editor.Prepare(position);
    // The count is taken before exec so ShowAddedEntry can tell an appended entry from a replaced
    // one.
    const int countBefore = live.macros().count();
    editor.exec();
    // The list was rebuilt when the save was announced.
    if (editor.Saved())
        ShowAddedEntry(true, countBefore);
}

void LibraryPanel::NewRecoil()
{
    if (host_.Live().recoils().count() >= EventLibrary::kCapacity) {
        host_.ShowWarning(kWarnLibraryFull);
        return;
    }
    RunRecoilEditor(-1);
}

void LibraryPanel::EditRecoil(int row)
{
    RunRecoilEditor(row);
}

void LibraryPanel::RunRecoilEditor(int position)
{
    LiveConfiguration& live = host_.Live();
    CDlgPressureGunSet editor(live, Skin(), host_.Window());
    editor.Prepare(position);
    // The presets keep their names.
    if (position >= 0 && position < RecoilLibrary::kPresetCount)
        editor.SetNameEditable(false);
    editor.SetMainPicture(host_.MainPicture());
    const int countBefore = live.recoils().count();
    editor.exec();
    if (editor.Saved())
        ShowAddedEntry(false, countBefore);
}

void LibraryPanel::ImportEntry(bool macros)
{
    const ExchangeFileType& type = ExchangeType(macros);
    const QString file = platform::fileDialogs().getOpenFileName(host_.Window(), QString(), platform::desktopFolder(),
                                                                 type.filter, type.suffix);
    if (file.isEmpty())
        return;
    // Counted before importing so an appended entry can be found and selected.
    const int countBefore = LibraryOf(macros).count();
    switch (host_.Live().ImportEntry(macros, file)) {
    case EventLibrary::ImportResult::Appended:
        ShowAddedEntry(macros, countBefore);
        break;
    case EventLibrary::ImportResult::Refused:
        host_.ShowWarning(kWarnLibraryFull);
        break;
    case EventLibrary::ImportResult::Unreadable:
        host_.ShowWarning(kWarnExchangeUnreadable, QDir::toNativeSeparators(file));
        break;
    case EventLibrary::ImportResult::NotSaved:
        host_.ShowWarning(macros ? kWarnMacrosNotSaved : kWarnRecoilsNotSaved);
        break;
    }
}

void LibraryPanel::ExportEntry(bool macros, int row)
{
    // Rejects rows outside the library before any dialog is shown.
    if (row < 0 || row >= LibraryOf(macros).count())
        return;
    const ExchangeFileType& type = ExchangeType(macros);
    const QString file = platform::fileDialogs().getSaveFileName(host_.Window(), QString(), platform::desktopFolder(),
                                                                 type.filter, type.suffix);
    if (!file.isEmpty() && !host_.Live().ExportEntry(macros, row, file))
        host_.ShowWarning(kWarnEntryExportNotSaved, QDir::toNativeSeparators(file));
}

void LibraryPanel::DeleteEntry(bool macros, int row)
{
    // A deleted entry takes the selection along: the list, rebuilt when it hears of the change, selects no row then.
    int& clicked = ClickedRow(macros);
    const int before = std::exchange(clicked, -1);
    const LiveConfiguration::DeleteResult result = host_.Live().DeleteEntry(macros, row);
    // Any result other than Deleted puts the remembered clicked row back; InUse also warns, Kept
    // stays silent.
    if (result != LiveConfiguration::DeleteResult::Deleted)
        clicked = before;
    switch (result) {
    case LiveConfiguration::DeleteResult::Kept:
    case LiveConfiguration::DeleteResult::Deleted:
        break;
    case LiveConfiguration::DeleteResult::InUse:
        host_.ShowWarning(kWarnEntryInUse);
        break;
    case LiveConfiguration::DeleteResult::NotSaved:
        // The entry is still in the file, and so in the list, where it stays selected.
        ListOf(macros)->SetClickedRow(before);
        host_.ShowWarning(macros ? kWarnMacrosNotSaved : kWarnRecoilsNotSaved);
        break;
    }
}

} // namespace zq
