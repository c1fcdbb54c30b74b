/*
 * Tests the macro editor dialog as opened from the library panel's commands, and what its save or
 * close leaves in the library, the macro list and the mouse buttons' captions. Each test first
 * calls Open(), then drives the modal editor through WithModal: the first lambda triggers the
 * dialog, and the second acts inside it while it runs. After WithModal returns, Settle() lets the
 * window repaint before the list and captions are checked.
 */
#include "core/FunctionCatalogue.h"
#include "macro/HookReport.h"
#include "macro/MacroLibrary.h"
#include "macro/ui/CDlgMacroSet.h"
#include "macro/ui/CListBoxMacroName.h"
#include "platform/gui/HookAbi.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/DialogConstants.h"

#include <initializer_list>

namespace zq {
namespace {

// Key code sent in both hook reports of RecordH.
constexpr int kVkH = 0x48;
// Position of the edit item in a macro row's menu, as PickFromMenu counts it.
constexpr int kMenuEdit = 0;

// The macro editor run from the library panel: new from the command button, edit from a row's menu.
class MacroEditorCommandsTest : public test::MainWindowFixture {
protected:
    CListBoxMacroName* MacroList() { return Control<CListBoxMacroName>("macroList"); }
    void OpenRowMenu(int row)
    {
        // A row with no visible button fails here, before any click lands elsewhere.
        CPngListBtn* button = MacroList()->RowButton(row);
        ASSERT_TRUE(button && button->isVisible());
        ClickAt(button, button->rect().center());
        // Lets the menu appear, so that a following PickFromMenu finds it open.
        Settle();
    }

    static void Press(CDlgMacroSet& editor, int key) { editor.Button(key)->Click(); }
    // Records one key in the open editor.
    static void RecordH(CDlgMacroSet& editor)
    {
        // Record is toggled on, one press and one release of the key are reported as hook
        // messages, and record is toggled off. Without the release flag on the second report the
        // key would be reported as held.
        Press(editor, CDlgMacroSet::kRecord);
        platform::sendMessage(editor.handle(), hook::kMsgHookReport, kVkH, 0);
        platform::sendMessage(editor.handle(), hook::kMsgHookReport, kVkH, HookReport::kKeyReleaseFlag);
        Press(editor, CDlgMacroSet::kRecord);
    }
};

TEST_F(MacroEditorCommandsTest, NewRecordsAndSavesAMacroThatTheListShowsAtOnce)
{
    CPeltaDlg& w = Open();
    // Returns whether the editor opened; the second lambda runs only while it is shown.
    const bool ran = WithModal<CDlgMacroSet>([&] { Click("MAIN/31"); },
                                             [&](CDlgMacroSet& editor) {
                                                 EXPECT_EQ(editor.geometry(), w.geometry()) << "over the main window";
                                                 RecordH(editor);
                                                 editor.NameField()->setText("Greeting");
                                                 Press(editor, CDlgMacroSet::kSave);
                                             });
    ASSERT_TRUE(ran);
    Settle();
    // The macro is in the library and in the list right after the save, with no further reload.
    EXPECT_EQ(w.live().macros().names(), QStringList{"Greeting"});
    ASSERT_EQ(MacroList()->count(), 1);
    EXPECT_EQ(MacroList()->item(0)->text(), "Greeting");
    EXPECT_TRUE(MacroList()->isVisible());
}

TEST_F(MacroEditorCommandsTest, EditingAMacroInUseRenamesItOnItsButtonAndClosingChangesNothing)
{
    CPeltaDlg& w = Open();
    // Section 0 is stored, reloaded, and tied to button index 4, the row labelled F5, so its
    // caption shows the macro's name.
    ASSERT_TRUE(w.live().macros().WriteMacro(0, true, "Reload", 0, 0, MacroEventBlock()));
    w.live().ReloadMacros();
    w.live().AssignFunction(4, FunctionCode::Macro);
    current().ButtonAssigned[4].libraryIndex = 0;
    w.FullRefresh();
    Settle();
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F5")->Caption(), "Reload");

    // Closed without saving: nothing changes.
    OpenRowMenu(0);
    // Closing discards the typed name "Lost".
    ASSERT_TRUE(WithModal<CDlgMacroSet>([&] { PickFromMenu(kMenuEdit); },
                                        [&](CDlgMacroSet& editor) {
                                            editor.NameField()->setText("Lost");
                                            Press(editor, CDlgMacroSet::kClose);
                                        }));
    Settle();
    EXPECT_EQ(w.live().macros().names(), QStringList{"Reload"});

    OpenRowMenu(0);
    ASSERT_TRUE(WithModal<CDlgMacroSet>([&] { PickFromMenu(kMenuEdit); },
                                        [&](CDlgMacroSet& editor) {
                                            EXPECT_EQ(editor.Section(), 0);
                                            EXPECT_EQ(editor.NameField()->text(), "Reload");
                                            RecordH(editor);
                                            editor.NameField()->setText("Reload fast");
                                            Press(editor, CDlgMacroSet::kSave);
                                        }));
    Settle();
    EXPECT_EQ(w.live().macros().names(), QStringList{"Reload fast"});
    EXPECT_EQ(MacroList()->item(0)->text(), "Reload fast");
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F5")->Caption(), "Reload fast");
    // The list counts buttons from one, so button index 4 reads as 5.
    EXPECT_EQ(MacroList()->AssignedButton(0), 5) << "still marked as used by button index 4";
}

TEST_F(MacroEditorCommandsTest, AFullLibraryRefusesANewMacroWithWarning13)
{
    CPeltaDlg& w = Open();
    // Every section is filled, so no place is left for a new macro.
    for (int section = 0; section < EventLibrary::kCapacity; ++section)
        ASSERT_TRUE(
            w.live().macros().WriteMacro(section, true, QStringLiteral("M%1").arg(section), 0, 0, MacroEventBlock()));
    w.live().ReloadMacros();
    for (const char* command : {"MAIN/31", "MAIN/32"}) {
        SCOPED_TRACE(command);
        const bool opened =
            WithModal<CDlgMacroSet>([&] { Click(command); }, [](CDlgMacroSet& editor) { editor.done(0); });
        EXPECT_FALSE(opened);
    }
    // Each of the two commands gives one warning, and the library keeps its count.
    EXPECT_EQ(warnings(), (std::vector<int>{kWarnLibraryFull, kWarnLibraryFull}));
    EXPECT_EQ(w.live().macros().count(), EventLibrary::kCapacity);
}

} // namespace
} // namespace zq
