#pragma once
// The library panel beside the pages: the macro and recoil tabs, the two name lists at one place (one visible), the
// library command buttons and the commands themselves on the visible list's entries. The lists show which button of
// the current profile uses an entry; the editors are left to the macro and recoil parts, the reading and writing of
// exchange files to the libraries.

#include "ui/main/MainWindowPart.h"

#include <QStringList>

#include <array>

namespace zq {

class CListBoxMacroName;
class EventLibrary;

class LibraryPanel : public MainWindowPart {
public:
    explicit LibraryPanel(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    // Rebuilds both lists from their libraries and marks the entries the current profile's buttons use.
    void Refresh() override;
    void OnButtonFunctionsChanged() override { MarkAssignedEntries(); }
    void OnLibraryChanged(Library library) override { RebuildList(library == Library::Macros); }
    // The open menu is a row's edit menu of one of the lists.
    bool CloseMenu() override;
    CBtnMenu* OpenMenu() const override;

    // Runs a library command (kLibraryEdit .. kLibraryImport, from a command button or a row's edit menu) on a row
    // of the macro list or the recoil list; -1 for none. Every other number only redraws.
    void RunLibraryCommand(bool macros, int command, int row);

    CListBoxMacroName* MacroList() const { return macroList_; }
    CListBoxMacroName* RecoilList() const { return recoilList_; }
    // The row of the macro or recoil list clicked last, -1 before a click and after a delete.
    int LastClickedRow(bool macros) const { return macros ? macroClicked_ : recoilClicked_; }

private:
    // A click on the tabs or the command buttons, which the panel made under their command ids.
    bool OnCommand(int id, bool menuJustClosed) override;
    // What the visible list reports: a row pressed or moved to with the arrow keys, a pick from a row's edit menu, and
    // a double-click.
    void OnRowPressed(int row);
    void OnRowCommand(int row, int command);
    void OnDoubleClick();
    void SelectTab(bool macros);
    CListBoxMacroName* ListOf(bool macros) const { return macros ? macroList_ : recoilList_; }
    const EventLibrary& LibraryOf(bool macros) const;
    int& ClickedRow(bool macros) { return macros ? macroClicked_ : recoilClicked_; }
    // Gives the list a row per entry of its library, marks the entries in use and shows it when it has rows and its
    // tab is selected; the row clicked last stays selected while the list still has it.
    void RebuildList(bool macros);
    // When the library holds more entries than countBefore, selects its last one (where a new or an imported entry
    // goes) as if clicked and scrolls it into view; called once the list was rebuilt.
    void ShowAddedEntry(bool macros, int countBefore);
    // Every row of both lists holds the button index (1..7) of the current profile's button that runs its entry, or 0.
    void MarkAssignedEntries();
    void MarkAssignedEntries(bool macros);

    // The commands on one library.
    void NewMacro();
    void EditMacro(int row);
    // Runs the macro editor on list position (-1: a new macro); a save reloads the library.
    void RunMacroEditor(int position);
    void NewRecoil();
    void EditRecoil(int row);
    // Runs the recoil editor on list position (-1: a new profile), a preset with its name fixed; a save reloads the
    // library.
    void RunRecoilEditor(int position);
    // Import and export go through an exchange file the user chooses, starting in the desktop folder.
    // Appends the chosen file's entry to the library and saves it; a full library or a file that is no readable text
    // changes nothing.
    void ImportEntry(bool macros);
    // Writes the row's entry into the chosen file; nothing without a row.
    void ExportEntry(bool macros, int row);
    // Removes an entry no button uses, except a recoil preset.
    void DeleteEntry(bool macros, int row);

    CPngListBtn* macroTabButton_ = nullptr;
    CPngListBtn* recoilTabButton_ = nullptr;
    std::array<CPngListBtn*, 5> commands_{};
    CListBoxMacroName* macroList_ = nullptr;
    CListBoxMacroName* recoilList_ = nullptr;
    bool macroTab_ = true;
    int macroClicked_ = -1;
    int recoilClicked_ = -1;
};

} // namespace zq
