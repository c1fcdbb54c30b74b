// Choosing a macro or a recoil profile for a button: the function menu's pick runs the selection dialog over the main
// window, and what the dialog answers lands in the button's entry and caption.
#include "macro/ui/CSelMacroDlg.h"
#include "macro/ui/CSelPressureGunDlg.h"
#include "session/SkinFile.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/DialogConstants.h"

#include <QFile>
#include <QTest>

#include <functional>
#include <vector>

namespace zq {
namespace {

// Positions of the function menu's items.
constexpr int kMacroItem = 6;
constexpr int kRecoilItem = 7;

// Button names and clicks use row + 1, so this is MOUSE/F3. The tests expect its entry to start
// with code 0xA2 and the caption Middle click.
constexpr int kRow = 2; // the third button, a middle click to begin with

// Main-window fixture with helpers to write a macro file, run a button's function menu into the
// selection dialog and drive the dialog.
class LibrarySelectionTest : public test::MainWindowFixture {
protected:
    // A macro library file of macros at sections 0, 1, ... with their repeat times and type, loaded.
    struct Macro {
        const char* name;
        int repeatTimes;
        int repeatType;
    };
    void WriteMacros(const std::vector<Macro>& macros)
    {
        // Removing the file first leaves only the given macros, each at the section equal to its
        // position.
        QFile::remove(window().live().files().macros);
        for (int section = 0; section < static_cast<int>(macros.size()); ++section) {
            const Macro& m = macros[static_cast<std::size_t>(section)];
            ASSERT_TRUE(window().live().macros().WriteMacro(section, true, m.name, m.repeatTimes, m.repeatType,
                                                            MacroEventBlock()));
        }
        // The live library is reloaded after writing, so dialogs list what was written.
        window().live().ReloadMacros();
    }

    // Picks item from row's function menu; the selection dialog that opens is handed to act. Whether one opened.
    bool Choose(int row, int item, const std::function<void(LibrarySelectionDialog&)>& act)
    {
        // WithModal runs the first lambda, which opens the dialog modally, and hands the open
        // dialog to act while it runs.
        return WithModal<LibrarySelectionDialog>(
            [&] {
                // Buttons are named from 1, so row 2 clicks MOUSE/F3; the menu pick then opens the
                // dialog.
                Click(QStringLiteral("MOUSE/F%1").arg(row + 1));
                PickFromMenu(item);
            },
            act);
    }

    // A left press on a row of the dialog's list, delivered to the dialog.
    void PressRow(LibrarySelectionDialog& dialog, int row)
    {
        CListBoxEx* list = dialog.List();
        // Only a press is sent, no release. The press alone has to change the dialog's selection.
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        // Queued events are processed here so the press has taken effect before the test reads the
        // dialog or clicks a button.
        QCoreApplication::sendPostedEvents();
    }
    void ClickButton(CPngListBtn* button) { ClickAt(button, button->rect().center()); }

    // The assignment is read from and written to the current profile, so checks see what the
    // dialog stored.
    ButtonAssignment& Entry(int button) { return current().ButtonAssigned[static_cast<std::size_t>(button)]; }
    QString Caption(int row) { return Control<CPngListBtn>(QStringLiteral("MOUSE/F%1").arg(row + 1))->Caption(); }
};

TEST_F(LibrarySelectionTest, OkStoresTheChosenEntryAndEveryOtherWayOutKeepsTheButton)
{
    enum class Leave { Ok, Cancel, Close, Escape };
    struct Case {
        const char* name;
        int item;
        int press; // -1: no press
        Leave leave;
        bool stored;
        std::uint8_t code;
        std::int32_t section;
        std::uint8_t repeatType, repeatTimes;
    };
    // Case one presses row 1, Grenade, and stores 0xA6 at section 1 with repeat type 2 and 5
    // repeat times. With no press the button starts as 0xA2, not a macro, so row 0, Reload, is
    // taken with type 1 and 3 times. A recoil pick stores 0xA7 and repeat fields of 0.
    const Case cases[] = {
        {"the second macro", kMacroItem, 1, Leave::Ok, true, 0xA6, 1, 2, 5},
        {"a macro without a press is the first", kMacroItem, -1, Leave::Ok, true, 0xA6, 0, 1, 3},
        {"the fourth recoil profile", kRecoilItem, 3, Leave::Ok, true, 0xA7, 3, 0, 0},
        {"cancel", kMacroItem, 1, Leave::Cancel, false, 0, 0, 0, 0},
        {"close", kRecoilItem, 3, Leave::Close, false, 0, 0, 0, 0},
        {"escape", kMacroItem, 2, Leave::Escape, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPeltaDlg& w = Open();
        WriteMacros({{"Reload", 3, 1}, {"Grenade", 5, 2}, {"Spray", 0, 0}});
        const ButtonAssignment before = Entry(kRow);
        // Each case starts from the same button, so a kept entry can be compared with this copy.
        ASSERT_EQ(before.functionCode, 0xA2);

        QStringList listed;
        QWidget* parent = nullptr;
        const bool opened = Choose(kRow, c.item, [&](LibrarySelectionDialog& dialog) {
            parent = dialog.parentWidget();
            for (int row = 0; row < dialog.List()->count(); ++row)
                listed << dialog.List()->item(row)->text();
            if (c.press >= 0)
                PressRow(dialog, c.press);
            switch (c.leave) {
            case Leave::Ok:
                ClickButton(dialog.OkButton());
                break;
            case Leave::Cancel:
                ClickButton(dialog.CancelButton());
                break;
            case Leave::Close:
                ClickButton(dialog.CloseButton());
                break;
            case Leave::Escape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            }
        });
        ASSERT_TRUE(opened);
        // The dialog is opened over the main window.
        EXPECT_EQ(parent, &w);
        const bool macro = c.item == kMacroItem;
        // The dialog lists the chosen library's names in library order.
        EXPECT_EQ(listed, macro ? w.live().macros().names() : w.live().recoils().names());

        const ButtonAssignment& entry = Entry(kRow);
        // Cancel, close and Escape all leave the entry unchanged and the caption on the old
        // function.
        if (!c.stored) {
            EXPECT_EQ(entry, before);
            EXPECT_EQ(Caption(kRow), "Middle click");
            continue;
        }
        EXPECT_EQ(entry.functionCode, c.code);
        EXPECT_EQ(entry.libraryIndex, c.section);
        EXPECT_EQ(entry.repeatType, c.repeatType);
        EXPECT_EQ(entry.repeatCount, c.repeatTimes);
        // The cast gives both branches of the conditional the common EventLibrary type.
        const EventLibrary& library = macro ? static_cast<const EventLibrary&>(w.live().macros()) : w.live().recoils();
        // The caption is the chosen row's name, or row 0's when nothing was pressed.
        EXPECT_EQ(Caption(kRow), library.nameAt(c.press < 0 ? 0 : c.press));
        EXPECT_TRUE(warnings().empty());
    }
}

// A and B, then C at sections 0, 1, 2; A is removed, so C (section 2) stands at position 1.
TEST_F(LibrarySelectionTest, AButtonOpensTheDialogOnTheEntryItPlays)
{
    struct Case {
        const char* name;
        std::uint8_t held;
        std::int32_t section;
        int item;
        int preselected;
    };
    // After RemoveAt(0), B (section 1) is at position 0 and C (section 2) at position 1. Section 2
    // preselects position 1, and recoil section 5 preselects position 5. A macro button opening
    // the recoil dialog, or holding the removed section 0, falls back to position 0.
    const Case cases[] = {
        {"the third macro after the first was removed", 0xA6, 2, kMacroItem, 1},
        {"the sixth recoil profile", 0xA7, 5, kRecoilItem, 5},
        {"a macro button choosing a recoil profile", 0xA6, 2, kRecoilItem, 0},
        {"a removed macro", 0xA6, 0, kMacroItem, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPeltaDlg& w = Open();
        WriteMacros({{"A", 0, 0}, {"B", 0, 0}, {"C", 4, 1}});
        ASSERT_TRUE(macros().RemoveAt(0));
        Entry(kRow).functionCode = c.held;
        Entry(kRow).libraryIndex = c.section;

        // -2 differs from every row and from -1, so a value the lambda never set shows up as a
        // failure.
        int current = -2;
        int selected = -2;
        ASSERT_TRUE(Choose(kRow, c.item, [&](LibrarySelectionDialog& dialog) {
            current = dialog.List()->currentRow();
            selected = dialog.Selected();
            ClickButton(dialog.OkButton());
        }));
        EXPECT_EQ(current, c.preselected);
        EXPECT_EQ(selected, c.preselected);
        // OK without a press keeps what was preselected.
        const bool macro = c.item == kMacroItem;
        const EventLibrary& library = macro ? static_cast<const EventLibrary&>(w.live().macros()) : w.live().recoils();
        // For the first case SectionAt(1) is 2, so OK stores C's section again.
        EXPECT_EQ(Entry(kRow).libraryIndex, library.SectionAt(c.preselected));
    }
}

TEST_F(LibrarySelectionTest, AnEmptyMacroListGivesTheMacroFunctionWithNoMacro)
{
    CPeltaDlg& w = Open();
    ASSERT_EQ(w.live().macros().count(), 0);
    // A repeat type and one event are left in the entry so that their clearing can be checked.
    Entry(kRow).repeatType = 2;
    // Events a macro it played before left behind.
    Entry(kRow).events.events[0] = {0x14, 0, 1};
    Entry(kRow).eventCount = 1;
    ASSERT_TRUE(Choose(kRow, kMacroItem, [&](LibrarySelectionDialog& dialog) {
        EXPECT_EQ(dialog.List()->count(), 0);
        ClickButton(dialog.OkButton());
    }));
    // OK on an empty list still gives the macro function, with library index -1 and the repeat and
    // event fields cleared.
    EXPECT_EQ(Entry(kRow).functionCode, 0xA6);
    EXPECT_EQ(Entry(kRow).libraryIndex, -1);
    EXPECT_EQ(Entry(kRow).repeatType, 0);
    EXPECT_EQ(Entry(kRow).eventCount, 0);
    EXPECT_EQ(Entry(kRow).events, MacroEventBlock{}) << "a button without a macro plays nothing";
    EXPECT_EQ(Caption(kRow), FuncString(0x92));
    EXPECT_EQ(Caption(kRow), "No macro");
}

} // namespace
} // namespace zq
