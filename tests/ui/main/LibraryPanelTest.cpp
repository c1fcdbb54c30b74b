/*
 * Tests the library panel of the main window: the number beside each macro or recoil entry that
 * names the button playing it, and removing entries with the delete command (MAIN/33) or a row's
 * edit menu. Each test opens the window through the fixture on named macros and nine recoil
 * entries, eight presets and one appended profile. It then sets button assignments in the current
 * or another profile, refreshes and settles. Finally it clicks rows and commands and checks the
 * live library, its file, the rows, the marks and the warnings raised.
 */
#include "ui/main/LibraryPanel.h"
#include "macro/ui/NameListRow.h"
#include "session/PageRules.h"
#include "tests/ui/main/LibraryPanelFixture.h"
#include "ui/main/ButtonsPage.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/dialogs/DialogConstants.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace zq {
namespace {

using namespace test;

class LibraryPanelTest : public LibraryPanelFixture {};

TEST_F(LibraryPanelTest, EntriesInUseCarryTheNumberOfTheirButtonAndFollowEveryButtonChange)
{
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray", "Reload"});
    Assign(3, FunctionCode::Macro, 1);  // button index 3, shown as "6"
    Assign(5, FunctionCode::Macro, 0);  // both entries called "Reload"
    Assign(1, FunctionCode::Recoil, 2); // the third preset
    w.FullRefresh();
    Settle();
    // A mark is the button index plus one. Row 1 (section 1) shows 4 from button index 3. Rows 0
    // and 2 share the name Reload, and both show 6 from button index 5, though only section 0 is
    // assigned. Likewise recoil row 2 shows 2 from button index 1.
    EXPECT_EQ(Marks(kMacros), (std::vector<int>{6, 4, 6}));
    EXPECT_EQ(Marks(kRecoils), (std::vector<int>{0, 0, 2, 0, 0, 0, 0, 0, 0}));

    // A button given another function frees its entry without the lists being rebuilt.
    ClickRow(kMacros, 2);
    // Reassigning button index 3 goes through the live session rather than FullRefresh. Row 1
    // loses its 4 while the Reload rows keep 6.
    w.live().AssignFunction(3, 0xA1);
    EXPECT_EQ(Marks(kMacros), (std::vector<int>{6, 0, 6}));
    // ClickRow set the clicked row to 2 above; a rebuilt list would have cleared it, as the delete
    // test shows.
    EXPECT_EQ(List(kMacros)->LastClickedRow(), 2) << "the rows stay as they were";
}

TEST_F(LibraryPanelTest, AnEntrysNumberIsTheOneOnItsButtonsBadge)
{
    // One entry per shown button, each on its own button: the number beside the entry is what the button's row shows.
    CPeltaDlg& w = OpenWithMacros({"B1", "B2", "B3", "B4", "B5", "B6"});
    // Button index i plays section i, so row i should carry the mark i + 1.
    for (int button = 0; button < kShownButtons; ++button)
        Assign(button, FunctionCode::Macro, button);
    w.FullRefresh();
    Settle();
    for (int row = 0; row < kShownButtons; ++row) {
        SCOPED_TRACE(row);
        const int button = List(kMacros)->AssignedButton(row);
        ASSERT_EQ(button, row + 1);
        // The mark is turned into a label and compared with the caption of the badge at index mark
        // - 1, the same button.
        EXPECT_EQ(AssignedButtonLabel(button), w.buttonsPage().Badge(button - 1)->Caption());
    }
}

TEST_F(LibraryPanelTest, DeleteRefusesAnEntryInUseAndRemovesAFreeOneFromTheLibraryAndItsFile)
{
    CPeltaDlg& w = OpenWithMacros({"Reload", "Spray", "Burst"});
    // Section 1 (Spray) is played by button index 3; Burst at row 2 is played by none.
    Assign(3, FunctionCode::Macro, 1);
    w.FullRefresh();
    Settle();

    ClickRow(kMacros, 1);
    Click("MAIN/33");
    // A refused delete raises exactly one warning and leaves all three macros in place.
    EXPECT_EQ(warnings(), std::vector<int>{kWarnEntryInUse});
    EXPECT_EQ(w.live().macros().count(), 3);

    ClickRow(kMacros, 2);
    EXPECT_EQ(w.libraryPanel().LastClickedRow(kMacros), 2);
    Click("MAIN/33");
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(w.live().macros().names(), (QStringList{"Reload", "Spray"}));
    // A second library read from the same file shows that the delete was saved, not only made in
    // memory.
    MacroLibrary stored(w.live().files().macros, [](int) { return QString(); });
    stored.LoadAll();
    EXPECT_EQ(stored.names(), (QStringList{"Reload", "Spray"}));
    EXPECT_EQ(Rows(kMacros), (QStringList{"Reload", "Spray"}));
    // Spray keeps its mark 4 after the rebuild, while Reload has no button in this profile.
    EXPECT_EQ(Marks(kMacros), (std::vector<int>{0, 4})) << "the rebuilt list is marked again";
    // The rebuild clears the clicked row, which is why the next delete has no target.
    EXPECT_EQ(w.libraryPanel().LastClickedRow(kMacros), -1);

    // Without a clicked row there is nothing to delete.
    Click("MAIN/33");
    EXPECT_EQ(w.live().macros().count(), 2);
}

// Whichever profile in use plays an entry, and whatever the entry is called, it is not deleted.
TEST_F(LibraryPanelTest, DeleteRefusesAnEntryAnotherProfileOrANamelessRowPlays)
{
    CPeltaDlg& w = OpenWithMacros({"Other", "Keep", ""});
    // SectionAt turns a list position into a section. Profile index 1 plays Keep and profile index
    // 2 plays the appended recoil profile at position 8, while neither profile is the one shown.
    ButtonAssignment& inProfile2 = profiles().profiles[1].ButtonAssigned[3];
    inProfile2.functionCode = FunctionCode::Macro;
    inProfile2.libraryIndex = w.live().macros().SectionAt(1);
    ButtonAssignment& recoilInProfile3 = profiles().profiles[2].ButtonAssigned[5];
    recoilInProfile3.functionCode = FunctionCode::Recoil;
    recoilInProfile3.libraryIndex = w.live().recoils().SectionAt(8);
    Assign(4, FunctionCode::Macro, 2);
    w.FullRefresh();
    Settle();
    // Keep is played only by another profile, so it shows no mark; the nameless row shows 5, from
    // button index 4.
    EXPECT_EQ(Marks(kMacros), (std::vector<int>{0, 0, 5})) << "the nameless entry shows its button";

    for (const int row : {1, 2}) {
        ClickRow(kMacros, row);
        Click("MAIN/33");
    }
    ShowList(kRecoils);
    ClickRow(kRecoils, 8);
    Click("MAIN/33");
    // One refusal each for Keep, the nameless row and recoil row 8: three warnings, nothing
    // removed.
    EXPECT_EQ(warnings(), std::vector<int>(3, kWarnEntryInUse));
    EXPECT_EQ(w.live().macros().count(), 3);
    EXPECT_EQ(w.live().recoils().count(), 9);
}

TEST_F(LibraryPanelTest, TheRecoilPresetsCannotBeDeletedTheProfilesAfterThemCan)
{
    CPeltaDlg& w = OpenWithMacros({});
    ShowList(kRecoils);
    struct Case {
        int row;
        int left;
    };
    // Row 5 is a preset: the count stays 9 and no warning is raised. Row 8, the appended profile,
    // then goes, leaving 8. The cases run in this order, so row 8 still exists when its turn
    // comes.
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
    // The row's menu is the one the window counts as open.
    EXPECT_EQ(w.OpenMenu(), List(kRecoils)->OpenMenu());
    PickFromMenu(kMenuDelete);
    EXPECT_EQ(w.OpenMenu(), nullptr);
    // Deleting from the recoil row's menu removes a recoil entry and leaves both macros.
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
    // Opening the row menu while the function menu of MOUSE/F2 is open replaces it.
    EXPECT_NE(w.OpenMenu(), nullptr);
    EXPECT_EQ(w.OpenMenu(), List(kMacros)->OpenMenu()) << "the function menu closed";

    // Like any other menu it closes with a click on one of the window's buttons.
    Click("MAIN/8");
    EXPECT_EQ(w.OpenMenu(), nullptr);
    EXPECT_EQ(List(kMacros)->OpenMenu(), nullptr);
}

TEST_F(LibraryPanelTest, ADeleteThatCannotBeSavedSaysSoAndTheListKeepsTheEntry)
{
    struct Case {
        bool macros;
        int row;
        int warning;
    };
    for (const Case c : {Case{kMacros, 1, kWarnMacrosNotSaved}, Case{kRecoils, 8, kWarnRecoilsNotSaved}}) {
        SCOPED_TRACE(c.macros ? "macros" : "recoils");
        CPeltaDlg& w = OpenWithMacros({"Reload", "Spray"});
        // Warnings from earlier cases are kept, so only those after this point are compared.
        const std::size_t before = warnings().size();
        // A folder where the library file should be: that file cannot be written.
        const QString file = c.macros ? w.live().files().macros : w.live().files().bullets;
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file));

        ShowList(c.macros);
        const int rows = List(c.macros)->count();
        ClickRow(c.macros, c.row);
        Click("MAIN/33");
        // Exactly one new warning, the one for the library whose file could not be written.
        EXPECT_EQ(std::vector<int>(warnings().begin() + static_cast<std::ptrdiff_t>(before), warnings().end()),
                  std::vector<int>{c.warning});
        EXPECT_EQ(List(c.macros)->count(), rows) << "the entry is still where an apply would write it";
        EXPECT_EQ(w.libraryPanel().LastClickedRow(c.macros), c.row);
        // The folder is removed so the next case can write the library file again.
        ASSERT_TRUE(QDir(file).removeRecursively());
    }
}

} // namespace
} // namespace zq
