#include "ui/main/LibraryPanel.h"
#include "core/FunctionCatalogue.h"
#include "macro/MacroLibrary.h"
#include "macro/ui/CListBoxMacroName.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/DialogConstants.h"

#include <QDir>
#include <QFile>

#include <initializer_list>
#include <vector>

namespace zq {
namespace {

using test::MainWindowFixture;

constexpr bool kMacros = true;
constexpr bool kRecoils = false;
// Items of a row's edit menu, by position.
constexpr int kMenuDelete = 2;

// The window with macros of the given names (sections 0, 1, ...) and a ninth recoil profile after the presets.
class LibraryPanelTest : public MainWindowFixture {
protected:
    CPeltaDlg& OpenWithMacros(std::initializer_list<const char*> names)
    {
        CPeltaDlg& w = Open();
        int section = 0;
        for (const char* name : names)
            EXPECT_TRUE(w.live().macros().WriteMacro(section++, true, name, 0, 0, MacroEventBlock()));
        w.live().macros().LoadAll();
        EXPECT_EQ(w.live().recoils().ImportOne(QString()), EventLibrary::ImportResult::Appended);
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

TEST_F(LibraryPanelTest, EntriesInUseCarryTheNumberOfTheirButtonAndFollowEveryButtonChange)
{
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray", "Reload"});
    Assign(3, FunctionCode::Macro, 1);  // button index 3, shown as "6"
    Assign(5, FunctionCode::Macro, 0);  // both entries called "Reload"
    Assign(1, FunctionCode::Recoil, 2); // the third preset
    w.FullRefresh();
    Settle();
    EXPECT_EQ(Marks(kMacros), (std::vector<int>{6, 4, 6}));
    EXPECT_EQ(Marks(kRecoils), (std::vector<int>{0, 0, 2, 0, 0, 0, 0, 0, 0}));

    // A button given another function frees its entry without the lists being rebuilt.
    ClickRow(kMacros, 2);
    w.live().AssignFunction(3, 0xA1);
    EXPECT_EQ(Marks(kMacros), (std::vector<int>{6, 0, 6}));
    EXPECT_EQ(List(kMacros)->LastClickedRow(), 2) << "the rows stay as they were";
}

TEST_F(LibraryPanelTest, DeleteRefusesAnEntryInUseAndRemovesAFreeOneFromTheLibraryAndItsFile)
{
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray", "Burst"});
    Assign(3, FunctionCode::Macro, 1);
    w.FullRefresh();
    Settle();

    ClickRow(kMacros, 1);
    Click("MAIN/33");
    EXPECT_EQ(warnings(), std::vector<int>{kWarnEntryInUse});
    EXPECT_EQ(w.live().macros().count(), 3);

    ClickRow(kMacros, 2);
    EXPECT_EQ(w.libraryPanel().LastClickedRow(kMacros), 2);
    Click("MAIN/33");
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(w.live().macros().names(), (QStringList{"Reload", "Spray"}));
    MacroLibrary stored(w.live().files().macros, [](int) { return QString(); });
    stored.LoadAll();
    EXPECT_EQ(stored.names(), (QStringList{"Reload", "Spray"}));
    EXPECT_EQ(Rows(kMacros), (QStringList{"Reload", "Spray"}));
    EXPECT_EQ(Marks(kMacros), (std::vector<int>{0, 4})) << "the rebuilt list is marked again";
    EXPECT_EQ(w.libraryPanel().LastClickedRow(kMacros), -1);

    // Without a clicked row there is nothing to delete.
    Click("MAIN/33");
    EXPECT_EQ(w.live().macros().count(), 2);
}

TEST_F(LibraryPanelTest, TheRecoilPresetsCannotBeDeletedTheProfilesAfterThemCan)
{
    CPeltaDlg& w = OpenWithMacros({});
    ShowList(kRecoils);
    struct Case {
        int row;
        int left;
    };
    for (const Case c : {Case{5, 9}, Case{8, 8}}) {
        SCOPED_TRACE(c.row);
        ClickRow(kRecoils, c.row);
        Click("MAIN/33");
        EXPECT_EQ(w.live().recoils().count(), c.left);
        EXPECT_EQ(List(kRecoils)->count(), c.left);
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LibraryPanelTest, ARowsEditMenuActsOnTheLibraryOfItsOwnList)
{
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray"});
    ShowList(kRecoils);
    OpenRowMenu(kRecoils, 8);
    ASSERT_NE(w.OpenMenu(), nullptr);
    EXPECT_EQ(w.OpenMenu(), List(kRecoils)->OpenMenu());
    PickFromMenu(kMenuDelete);
    EXPECT_EQ(w.OpenMenu(), nullptr);
    EXPECT_EQ(w.live().recoils().count(), 8);
    EXPECT_EQ(w.live().macros().count(), 2);

    // Row 1 of the recoil list would be a preset, which no delete removes.
    ShowList(kMacros);
    OpenRowMenu(kMacros, 1);
    PickFromMenu(kMenuDelete);
    EXPECT_EQ(w.live().macros().names(), QStringList{"Reload"});
    EXPECT_EQ(w.live().recoils().count(), 8);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LibraryPanelTest, ARowsEditMenuIsTheWindowsOneOpenMenu)
{
    CPeltaDlg& w = OpenWithMacros({"Reload"});
    Click("MOUSE/F2");
    CBtnMenu* functions = w.OpenMenu();
    ASSERT_NE(functions, nullptr);

    OpenRowMenu(kMacros, 0);
    EXPECT_NE(w.OpenMenu(), nullptr);
    EXPECT_EQ(w.OpenMenu(), List(kMacros)->OpenMenu()) << "the function menu closed";

    // Like any other menu it closes with a click on one of the window's buttons.
    Click("MAIN/8");
    EXPECT_EQ(w.OpenMenu(), nullptr);
    EXPECT_EQ(List(kMacros)->OpenMenu(), nullptr);
}

TEST_F(LibraryPanelTest, ADeleteThatCannotBeSavedSaysSoAndTheEntryIsGoneFromTheList)
{
    struct Case {
        bool macros;
        int row;
        int warning;
    };
    for (const Case c : {Case{kMacros, 1, kWarnMacrosNotSaved}, Case{kRecoils, 8, kWarnRecoilsNotSaved}}) {
        SCOPED_TRACE(c.macros ? "macros" : "recoils");
        CPeltaDlg& w = OpenWithMacros({"Reload", "Spray"});
        const std::size_t before = warnings().size();
        // A folder where the library file should be: that file cannot be written.
        const QString file = c.macros ? w.live().files().macros : w.live().files().bullets;
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file));

        ShowList(c.macros);
        const int rows = List(c.macros)->count();
        ClickRow(c.macros, c.row);
        Click("MAIN/33");
        EXPECT_EQ(std::vector<int>(warnings().begin() + static_cast<std::ptrdiff_t>(before), warnings().end()),
                  std::vector<int>{c.warning});
        EXPECT_EQ(List(c.macros)->count(), rows - 1);
        ASSERT_TRUE(QDir(file).removeRecursively());
    }
}

} // namespace
} // namespace zq
