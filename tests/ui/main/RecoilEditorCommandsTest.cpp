/*
 * Drives the recoil editor from the main window's library panel through the fixture's click, menu
 * and modal helpers, then checks the library store, the list rows and the button captions it
 * leaves behind. Each test first calls OpenOnRecoils so the list control exists. WithModal runs a
 * trigger, hands the editor that opens to a callback and returns whether one opened at all. The
 * callback must end the editor with save, close or done, or the test stays inside its loop.
 * ChooseCount and Press act through the editor's own buttons rather than by setting fields, so the
 * editor's handlers run as they would for a user.
 */
#include "core/FunctionCatalogue.h"
#include "macro/ui/CListBoxMacroName.h"
#include "recoil/RecoilLibrary.h"
#include "recoil/ui/CDlgPressureGunSet.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/DialogConstants.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <span>
#include <vector>

namespace zq {
namespace {

using Editor = CDlgPressureGunSet;
using Field = BulletFields::Field;
// Position of the edit entry in a row's menu, passed to PickFromMenu.
constexpr int kMenuEdit = 0;

// The recoil editor run from the library panel: new and edit from the command buttons, edit from a row's menu and from
// a double-click on a row.
class RecoilEditorCommandsTest : public test::MainWindowFixture {
protected:
    // The window with its recoil list shown; the presets are there from the first start.
    CPeltaDlg& OpenOnRecoils()
    {
        CPeltaDlg& w = Open();
        // Shows the recoil list; the controls used below only exist after this click.
        Click("MAIN/11");
        return w;
    }
    CListBoxMacroName* RecoilList() { return Control<CListBoxMacroName>("recoilList"); }
    QPoint RowCentre(int row)
    {
        CListBoxMacroName* list = RecoilList();
        // Scrolls first because visualItemRect gives a useful rectangle only for a row within the
        // viewport; row 8 lies below the visible part after startup.
        list->scrollToItem(list->item(row));
        return list->visualItemRect(list->item(row)).center();
    }
    void ClickRow(int row)
    {
        ClickAt(RecoilList()->viewport(), RowCentre(row));
        Settle();
    }
    // A click followed by a double-click on the row, as a user's double-click arrives.
    void DoubleClickRow(int row)
    {
        QWidget* viewport = RecoilList()->viewport();
        const QPoint pos = RowCentre(row);
        ClickAt(viewport, pos);
        clock_.advance(100);
        // ClickAt only presses and releases, so the double-click event is built and sent by hand,
        // 100 ms after the click, and the release that ends it follows.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(pos), QPointF(viewport->mapToGlobal(pos)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, pos);
        Settle();
    }
    void OpenRowMenu(int row)
    {
        // Called only to scroll the row into view, so that its menu button is shown before the
        // visibility check.
        RowCentre(row);
        CPngListBtn* button = RecoilList()->RowButton(row);
        ASSERT_TRUE(button && button->isVisible());
        ClickAt(button, button->rect().center());
        Settle();
    }
    QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < RecoilList()->count(); ++row)
            rows << RecoilList()->item(row)->text();
        return rows;
    }

    static void Press(Editor& editor, int key) { editor.Button(key)->Click(); }
    // Opens the count menu and picks the count from it.
    void ChooseCount(Editor& editor, int count)
    {
        Press(editor, Editor::kCount);
        CBtnMenu* menu = editor.CountMenu();
        ASSERT_NE(menu, nullptr);
        // Slots count from zero and counts from one: a count of 2 clicks slot 1. at() throws if
        // the menu has fewer slots than count.
        CBitmapListBtn* slot = menu->Slots().at(static_cast<std::size_t>(count - 1));
        ClickAt(slot, slot->rect().center());
        Settle();
    }
};

TEST_F(RecoilEditorCommandsTest, NewMakesAProfileThatTheListShowsAtOnce)
{
    CPeltaDlg& w = OpenOnRecoils();
    const bool ran = WithModal<Editor>([&] { Click("MAIN/31"); },
                                       [&](Editor& editor) {
                                           EXPECT_EQ(editor.geometry(), w.geometry()) << "over the main window";
                                           EXPECT_TRUE(editor.IsNew());
                                           // A new profile takes the first section after the
                                           // presets, which this test later expects to be row 8.
                                           EXPECT_EQ(editor.Section(), RecoilLibrary::kPresetCount);
                                           EXPECT_EQ(editor.NameField()->text(), "Recoil profile 1");
                                           EXPECT_TRUE(editor.NameField()->isEnabled());
                                           ChooseCount(editor, 2);
                                           editor.ValueEdit(Field::Vertical, 1)->setText("-12");
                                           editor.NameField()->setText("Burst");
                                           Press(editor, Editor::kSave);
                                       });
    ASSERT_TRUE(ran);
    Settle();
    ASSERT_EQ(w.live().recoils().count(), 9);
    EXPECT_EQ(w.live().recoils().nameAt(8), "Burst");
    // Choosing 2 gives two steps with the editor's defaults; only the second step's vertical value
    // was changed to -12, so that is the only difference between them.
    EXPECT_EQ(w.live().recoils().ReadRecoil(8).bullets(), (std::vector<BulletStep>{{100, 0, 0}, {100, 0, -12}}));
    EXPECT_EQ(Rows().size(), 9);
    EXPECT_EQ(Rows().last(), "Burst");
    EXPECT_TRUE(RecoilList()->isVisible());
    // Below the presets, further down than the list reaches: it is selected and scrolled into view.
    CListBoxMacroName* list = RecoilList();
    EXPECT_EQ(list->LastClickedRow(), 8);
    EXPECT_EQ(list->currentRow(), 8);
    const QRect row = list->visualItemRect(list->item(8));
    EXPECT_TRUE(row.top() >= 0 && row.bottom() < list->viewport()->height());
}

TEST_F(RecoilEditorCommandsTest, EditOpensTheRowsProfileAndAPresetWithItsNameFixed)
{
    CPeltaDlg& w = OpenOnRecoils();
    const BulletStep step{25, 4, -6};
    // Puts a user profile at row 8 after the presets. ReloadRecoils is needed before the list
    // shows it.
    ASSERT_TRUE(w.live().recoils().WriteRecoil(8, true, "Spray", 0, std::span(&step, 1)));
    w.live().ReloadRecoils();
    Settle();

    struct Case {
        const char* how;
        int row;
        std::function<void()> trigger;
    };
    const Case cases[] = {
        {"the edit button", 8,
         [&] {
             ClickRow(8);
             Click("MAIN/32");
         }},
        {"a row's edit menu", 8,
         [&] {
             OpenRowMenu(8);
             PickFromMenu(kMenuEdit);
         }},
        {"a double-click", 8, [&] { DoubleClickRow(8); }},
        {"a double-click on a preset", 3, [&] { DoubleClickRow(3); }},
        {"the edit menu of a preset", 0,
         [&] {
             OpenRowMenu(0);
             PickFromMenu(kMenuEdit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Presets keep their names, so their name field is expected disabled. A preset's first
        // horizontal value is expected to be "0", while the user profile shows the 4 written
        // above.
        const bool preset = c.row < RecoilLibrary::kPresetCount;
        const bool ran = WithModal<Editor>(c.trigger, [&](Editor& editor) {
            EXPECT_FALSE(editor.IsNew());
            EXPECT_EQ(editor.Section(), c.row);
            EXPECT_EQ(editor.NameField()->text(), preset ? RecoilLibrary::PresetName(c.row) : "Spray");
            EXPECT_EQ(editor.NameField()->isEnabled(), !preset);
            EXPECT_EQ(editor.ValueEdit(Field::Horizontal, 0)->text(), preset ? "0" : "4");
            Press(editor, Editor::kClose);
        });
        EXPECT_TRUE(ran);
        Settle();
    }
    // Five editors were opened and closed without saving, so the count of 9 set up above must
    // still hold.
    EXPECT_EQ(w.live().recoils().count(), 9) << "closing changes nothing";
}

TEST_F(RecoilEditorCommandsTest, ASavedProfileInUseShowsItsNewNameOnItsButtonAndInTheList)
{
    CPeltaDlg& w = OpenOnRecoils();
    ASSERT_TRUE(w.live().recoils().WriteRecoil(8, true, "Spray", 0, std::vector<BulletStep>{{30, 0, -10}}));
    w.live().ReloadRecoils();
    // Binds button index 4 to library entry 8. FullRefresh redraws the captions, and index 4
    // appears as control "MOUSE/F5".
    w.live().AssignFunction(4, FunctionCode::Recoil);
    current().ButtonAssigned[4].libraryIndex = 8;
    w.FullRefresh();
    Settle();
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F5")->Caption(), "Spray");

    OpenRowMenu(8);
    ASSERT_TRUE(WithModal<Editor>([&] { PickFromMenu(kMenuEdit); },
                                  [&](Editor& editor) {
                                      editor.NameField()->setText("Spray fast");
                                      Press(editor, Editor::kSave);
                                  }));
    Settle();
    EXPECT_EQ(w.live().recoils().nameAt(8), "Spray fast");
    EXPECT_EQ(RecoilList()->item(8)->text(), "Spray fast");
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F5")->Caption(), "Spray fast");
    // The list gives 5 for the entry used by button index 4, counting from one as the control
    // names do.
    EXPECT_EQ(RecoilList()->AssignedButton(8), 5) << "still marked as used by button index 4";
}

TEST_F(RecoilEditorCommandsTest, AFullLibraryRefusesANewProfileWithWarning13)
{
    CPeltaDlg& w = OpenOnRecoils();
    const BulletStep step{40, 0, -1};
    // Fills every section from the end of the presets to kCapacity, leaving no free slot.
    for (int section = RecoilLibrary::kPresetCount; section < EventLibrary::kCapacity; ++section)
        ASSERT_TRUE(
            w.live().recoils().WriteRecoil(section, true, QStringLiteral("R%1").arg(section), 0, std::span(&step, 1)));
    w.live().ReloadRecoils();
    Settle();
    // New, and edit with no row clicked.
    for (const char* command : {"MAIN/31", "MAIN/32"}) {
        SCOPED_TRACE(command);
        // Returns false because no editor should open; done(0) only ends an editor that opened
        // anyway, so the loop cannot hang. Edit with no row clicked gives the same warning as new.
        EXPECT_FALSE(WithModal<Editor>([&] { Click(command); }, [](Editor& editor) { editor.done(0); }));
    }
    EXPECT_EQ(warnings(), (std::vector<int>{kWarnLibraryFull, kWarnLibraryFull}));
    EXPECT_EQ(w.live().recoils().count(), EventLibrary::kCapacity);
}

} // namespace
} // namespace zq
