/*
 * For each language (1 and 0), checks the skin files shipped in the program folder against both
 * selection dialogs. In each dialog, the list, the label and the three buttons must lie inside the
 * window and must not overlap one another. Every button must have an image and a caption that fits
 * its width, and the label text must fit on one unshortened line at font height 19.
 */
#include "macro/MacroLibrary.h"
#include "macro/ui/CSelMacroDlg.h"
#include "macro/ui/CSelPressureGunDlg.h"
#include "platform/ProgramFolder.h"
#include "recoil/RecoilLibrary.h"
#include "session/SkinFile.h"
#include "session/SkinItem.h"
#include "tests/support/TestFolders.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/skin/SkinText.h"

#include <gtest/gtest.h>

#include <memory>

namespace zq {
namespace {

QString Text(int number)
{
    return QStringLiteral("text %1").arg(number);
}

// The skin files of the repository with the images the build drew for them, in both languages: every part of the
// selection dialogs lies inside the window, apart from the others, and shows its text whole.
class ShippedSelectionSkinTest : public testing::TestWithParam<int> {
protected:
    ShippedSelectionSkinTest()
    {
        // Set before the SkinFile is built, so the skin and its images come from the repository
        // folder; the destructor clears it for later tests.
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        skin_ = SkinFile(SkinFileForLanguage(GetParam()));
    }
    ~ShippedSelectionSkinTest() override { platform::setProgramFolderForTesting(QString()); }

    test::TestFolders folders_;
    SkinFile skin_;
};

TEST_P(ShippedSelectionSkinTest, NothingIsCutOffOrCovered)
{
    const MacroLibrary macros(folders_.path("MacroSetting"), Text);
    const RecoilLibrary recoils(folders_.path("BulletSetting"), Text);
    struct Case {
        const char* name;
        std::unique_ptr<LibrarySelectionDialog> dialog;
        const char* label;
    };
    Case cases[] = {
        {"macro", std::make_unique<CSelMacroDlg>(macros, skin_), "11"},
        {"recoil", std::make_unique<CSelPressureGunDlg>(recoils, skin_), "13"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibrarySelectionDialog& dialog = *c.dialog;
        dialog.show();
        const QRect window(QPoint(0, 0), dialog.size());
        // A window of zero size means the background image was not found.
        ASSERT_FALSE(window.isEmpty()) << "the background picture gives the size";

        const QRect list = dialog.List()->geometry();
        EXPECT_TRUE(window.contains(list));
        // Keys "11" and "13" of SEL_MACRO_POS hold each dialog's label rect and text.
        const SkinLine line = ParseSkinLineWhole(skin_.Value("SEL_MACRO_POS", c.label));
        const QRect label = line.rect.toQRect();
        EXPECT_TRUE(window.contains(label));
        EXPECT_FALSE(label.intersects(list));
        for (CPngListBtn* button : {dialog.CloseButton(), dialog.OkButton(), dialog.CancelButton()}) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->NormalImage().isNull());
            EXPECT_TRUE(window.contains(button->geometry()));
            EXPECT_FALSE(button->geometry().intersects(list));
            EXPECT_FALSE(button->geometry().intersects(label));
            const QFontMetrics metrics(SkinFont(skin_.FontFace(), button->FontHeight()));
            // The caption, measured in the button's own font height, must not be wider than the
            // button.
            EXPECT_LE(metrics.horizontalAdvance(button->Caption()), button->width());
        }

        const QString text = line.text;
        EXPECT_FALSE(text.isEmpty());
        // Laying the text out with word breaks and an end ellipsis into the label's size must give
        // back exactly the text as one line; wrapping gives more lines, and shortening changes the
        // text.
        EXPECT_EQ(LayoutTextLines(SkinFont(skin_.FontFace(), 19), label.size(),
                                  TextFlag::WordBreak | TextFlag::EndEllipsis, text),
                  QStringList{text})
            << "one line, not shortened";
        EXPECT_GE(label.height(), QFontMetrics(SkinFont(skin_.FontFace(), 19)).height());
    }
}

// Each value goes to SkinFileForLanguage, so both shipped skins are checked.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedSelectionSkinTest, testing::Values(1, 0));

} // namespace
} // namespace zq
