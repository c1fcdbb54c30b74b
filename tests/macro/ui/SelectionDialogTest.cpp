/*
 * Tests the macro and recoil selection dialogs against a skin written into a private folder. The
 * fixture writes a background, the button images and a skin that places the list, the three
 * buttons and two labels, and it fills the macro library on demand. One test runs the macro dialog
 * modally through a zero-delay timer that presses rows and then leaves by OK, Cancel, close,
 * Escape or a close message sent by title. It checks the result code and the selection. The other
 * shows each dialog unmodally and checks list geometry, row order, the preset row and its
 * visibility, the title and which label is drawn.
 */
#include "macro/MacroLibrary.h"
#include "macro/ui/CSelMacroDlg.h"
#include "macro/ui/CSelPressureGunDlg.h"
#include "platform/WindowDirectory.h"
#include "recoil/RecoilLibrary.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/DialogConstants.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zq {
namespace {

// Matches the skin line "6=list,20,56,480,320", so the geometry check compares the list against
// the skin.
const QRect kList(20, 56, 480, 320);
// The two labels lie apart, so each dialog's picture shows which one it drew.
const QRect kMacroLabel(20, 10, 200, 26);
const QRect kRecoilLabel(260, 10, 200, 26);

// Given to both libraries as their number-to-text function; 7 becomes "text 7".
QString Text(int number)
{
    return QStringLiteral("text %1").arg(number);
}

// A skin with the selection dialogs' lines and images, and a macro and a recoil library in private files.
class SelectionDialogTest : public testing::Test {
protected:
    SelectionDialogTest()
    {
        // Large enough for every rect in the skin: the close button reaches x 510 (484+26) and OK
        // and Cancel reach y 440 (404+36).
        QImage back(520, 460, QImage::Format_RGB32);
        back.fill(QColor(16, 17, 20));
        skin_.writeImage("skins/Main3.jpg", back);
        skin_.writeImage("skins/warn_btn_normal.png", test::Solid(QSize(120, 36), QColor(40, 40, 40)));
        skin_.writeImage("skins/warn_close_normal.png", test::Solid(QSize(26, 26), QColor(40, 40, 40)));
        skin_.writeSkin("[MAINSCREEN]\nMain3=Main3.jpg\n"
                        "[MACRO_SEL_POS]\n1=warn_close,484,8,26,26,,\n2=warn_btn,254,404,120,36,OK,\n"
                        "3=warn_btn,380,404,120,36,Cancel,\n6=list,20,56,480,320,,\n"
                        "[SEL_MACRO_POS]\n11=t,20,10,200,26,Macros,\n13=t,260,10,200,26,Recoil profiles,\n");
    }

    // A macro library of `count` entries named "M0", "M1", ... at sections 0, 1, ...
    MacroLibrary& Macros(int count)
    {
        // Writes entries M0 to M(count-1), then reloads them. Callers that need exactly count
        // entries remove the library file first.
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(macros_.WriteMacro(i, true, QStringLiteral("M%1").arg(i), 0, 0, MacroEventBlock()));
        macros_.LoadAll();
        return macros_;
    }

    // Runs the dialog modally and, once it shows, lets `act` do something.
    static int Run(LibrarySelectionDialog& dialog, const std::function<void()>& act)
    {
        // A zero-delay timer fires only once exec has entered its own loop, so act runs while the
        // dialog is modal. act must end the dialog, or exec never returns.
        QTimer::singleShot(0, &dialog, act);
        return dialog.exec();
    }

    // A left press on a row of the list, delivered to the dialog.
    static void PressRow(LibrarySelectionDialog& dialog, int row)
    {
        CListBoxEx* list = dialog.List();
        test::Press(list->viewport(), list->visualItemRect(list->item(row)).center());
        // Handles the events posted in reaction to the press before the caller presses again or
        // leaves.
        test::DeliverPosted();
    }

    test::SkinFolder skin_;
    MacroLibrary macros_{skin_.path("MacroSetting"), Text};
};

TEST_F(SelectionDialogTest, OkAnswersWithThePositionLastPressedAndEveryOtherWayOutCancels)
{
    // A press at (40,40) of the viewport, where an empty list has no row.
    constexpr int kNone = -2; // a press on the empty list
    using Leave = std::function<void(LibrarySelectionDialog&)>;
    // Turns a pointer to a button getter into a Leave step, so each case names its button instead
    // of writing a lambda.
    const auto click = [](CPngListBtn* (LibrarySelectionDialog::*button)() const) {
        return [button](LibrarySelectionDialog& dialog) { test::Click((dialog.*button)()); };
    };
    struct Case {
        const char* name;
        int entries;
        int preset;
        std::vector<int> presses;
        Leave leave;
        int result;
        int selected; // what the caller reads after OK
    };
    // With preset 3 and no press, OK answers 3, while presses 4 then 2 answer 2. A press on an
    // empty list turns OK into kDialogCancel. Cancel, close, Escape and the close message all
    // cancel even after row 1 was pressed.
    const Case cases[] = {
        {"ok keeps the preset", 5, 3, {}, click(&LibrarySelectionDialog::OkButton), kDialogOk, 3},
        {"ok on a button without an entry", 5, 0, {}, click(&LibrarySelectionDialog::OkButton), kDialogOk, 0},
        {"ok on an empty list", 0, 0, {}, click(&LibrarySelectionDialog::OkButton), kDialogOk, 0},
        {"a press chooses its row", 5, 3, {1}, click(&LibrarySelectionDialog::OkButton), kDialogOk, 1},
        {"the last press counts", 5, 0, {4, 2}, click(&LibrarySelectionDialog::OkButton), kDialogOk, 2},
        {"a press on an empty list leaves nothing to choose",
         0,
         0,
         {kNone},
         click(&LibrarySelectionDialog::OkButton),
         kDialogCancel,
         -1},
        {"cancel", 5, 3, {1}, click(&LibrarySelectionDialog::CancelButton), kDialogCancel, -1},
        {"close", 5, 3, {1}, click(&LibrarySelectionDialog::CloseButton), kDialogCancel, -1},
        {"escape",
         5,
         3,
         {1},
         [](LibrarySelectionDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
         kDialogCancel,
         -1},
        {"close request by title",
         5,
         3,
         {1},
         [](LibrarySelectionDialog&) {
             // Reaches the dialog through the same lookup by title that any other window would
             // use, not through the dialog object.
             platform::sendMessage(platform::findWindow(kSelMacroTitle), platform::kMsgClose, 0, 0);
         },
         kDialogCancel,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's entries so this case's Macros call leaves exactly c.entries
        // in the library.
        QFile::remove(macros_.path());
        CSelMacroDlg dialog(Macros(c.entries), skin_.file());
        dialog.SetSelected(c.preset);
        const int result = Run(dialog, [&] {
            for (const int row : c.presses) {
                if (row == kNone) {
                    test::Press(dialog.List()->viewport(), QPoint(40, 40));
                    test::DeliverPosted();
                } else {
                    PressRow(dialog, row);
                }
            }
            c.leave(dialog);
        });
        EXPECT_EQ(result, c.result);
        // The selection is only defined for the caller after OK, so cancelled cases skip it.
        if (c.result == kDialogOk) {
            EXPECT_EQ(dialog.Selected(), c.selected);
        }
    }
}

TEST_F(SelectionDialogTest, EachListsItsLibraryInOrderWithThePresetSelectedAndInView)
{
    RecoilLibrary recoils(skin_.path("BulletSetting"), Text);
    // Writes the built-in recoil presets; the count check below expects eight of them.
    ASSERT_TRUE(recoils.WritePresetsIfMissing());
    recoils.LoadAll();
    const MacroLibrary& macros = Macros(40);
    ASSERT_EQ(recoils.count(), 8);
    ASSERT_EQ(macros.count(), 40);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<LibrarySelectionDialog>()> make;
        QStringList names;
        int preset;
        bool selected; // the preset is inside the list
        QString title;
        QRect label, otherLabel;
    };
    // Preset 33 of 40 needs the list to scroll to reach it. Preset 40 equals the count, one past
    // the last index 39, so no row becomes current and currentRow stays -1.
    const Case cases[] = {
        {"macros, far down the list", [&] { return std::make_unique<CSelMacroDlg>(macros, skin_.file()); },
         macros.names(), 33, true, kSelMacroTitle, kMacroLabel, kRecoilLabel},
        {"macros, preset past the end", [&] { return std::make_unique<CSelMacroDlg>(macros, skin_.file()); },
         macros.names(), 40, false, kSelMacroTitle, kMacroLabel, kRecoilLabel},
        {"recoil profiles", [&] { return std::make_unique<CSelPressureGunDlg>(recoils, skin_.file()); },
         recoils.names(), 5, true, kSelRecoilTitle, kRecoilLabel, kMacroLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<LibrarySelectionDialog> dialog = c.make();
        dialog->SetSelected(c.preset);
        dialog->show();
        CListBoxEx* list = dialog->List();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->geometry(), kList);
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        EXPECT_EQ(shown, c.names);
        if (c.selected) {
            EXPECT_EQ(list->currentRow(), c.preset);
            const QRect row = list->visualItemRect(list->item(c.preset));
            // The row's rect lies within the viewport's height, so the list has scrolled the
            // preset into view.
            EXPECT_TRUE(row.top() >= 0 && row.bottom() < list->viewport()->height()) << "the preset row is in view";
        } else {
            EXPECT_EQ(list->currentRow(), -1);
        }
        EXPECT_EQ(dialog->windowTitle(), c.title);
        // The dialog registers its title, so a lookup by that title finds this dialog's handle.
        EXPECT_EQ(platform::findWindow(c.title), dialog->handle());

        // The label is drawn in white on the background; the other dialog's label is not drawn.
        const QImage drawn = test::Render(dialog.get());
        // Scans every pixel of the rect for exact white. The background (16,17,20) and the button
        // images (40,40,40) are dark, so only drawn label text can be white.
        const auto whiteIn = [&](const QRect& rect) {
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (drawn.pixelColor(x, y) == Qt::white)
                        return true;
            return false;
        };
        EXPECT_TRUE(whiteIn(c.label));
        EXPECT_FALSE(whiteIn(c.otherLabel));
    }
}

} // namespace
} // namespace zq
