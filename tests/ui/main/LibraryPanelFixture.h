#pragma once
// The main window opened on a macro library of given names and the recoil presets with one profile after them, with
// helpers that click the library panel's lists, rows and edit menus and read what the lists show. What the commands
// do is left to the tests.

#include "core/FunctionCatalogue.h"
#include "macro/MacroLibrary.h"
#include "macro/ui/CListBoxMacroName.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CPngListBtn.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

namespace zq::test {

inline constexpr bool kMacros = true;
inline constexpr bool kRecoils = false;
// Items of a row's edit menu, by position.
inline constexpr int kMenuExport = 1;
inline constexpr int kMenuDelete = 2;

class LibraryPanelFixture : public MainWindowFixture {
protected:
    // The window with macros of the given names (sections 0, 1, ...) and a ninth recoil profile after the presets.
    CPeltaDlg& OpenWithMacros(std::initializer_list<const char*> names)
    {
        CPeltaDlg& w = Open();
        int section = 0;
        for (const char* name : names)
            EXPECT_TRUE(w.live().macros().WriteMacro(section++, true, name, 0, 0, MacroEventBlock()));
        w.live().ReloadMacros();
        EXPECT_EQ(recoils().ImportOne(QString()), EventLibrary::ImportResult::Appended);
        w.FullRefresh();
        Settle();
        return w;
    }

    CListBoxMacroName* List(bool macros) { return Control<CListBoxMacroName>(macros ? "macroList" : "recoilList"); }
    QStringList Rows(bool macros)
    {
        QStringList rows;
        for (int row = 0; row < List(macros)->count(); ++row)
            rows << List(macros)->item(row)->text();
        return rows;
    }
    std::vector<int> Marks(bool macros)
    {
        std::vector<int> marks;
        for (int row = 0; row < List(macros)->count(); ++row)
            marks.push_back(List(macros)->AssignedButton(row));
        return marks;
    }
    void ShowList(bool macros) { Click(macros ? "MAIN/10" : "MAIN/11"); }
    void ClickRow(bool macros, int row)
    {
        CListBoxMacroName* list = List(macros);
        list->scrollToItem(list->item(row));
        ClickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
        Settle();
    }
    // Opens the row's edit menu with the row's own button.
    void OpenRowMenu(bool macros, int row)
    {
        CListBoxMacroName* list = List(macros);
        list->scrollToItem(list->item(row));
        CPngListBtn* button = list->RowButton(row);
        ASSERT_TRUE(button->isVisible());
        ClickAt(button, button->rect().center());
        Settle();
    }
    void Assign(int button, std::uint8_t code, int section)
    {
        current().ButtonAssigned[static_cast<std::size_t>(button)].functionCode = code;
        current().ButtonAssigned[static_cast<std::size_t>(button)].libraryIndex = section;
    }
};

} // namespace zq::test
