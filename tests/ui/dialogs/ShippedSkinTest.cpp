/*
 * Checks the repository's skin files and the images built for them, once for each language
 * parameter. A warning dialog is built for each listed message number. It must have text, a
 * non-empty size, button pictures lying inside its bounds and a text area inside them too. The tip
 * bubble must build its size and shape without reporting an error. Each menu look's normal and
 * over pictures must match in size and be taller than two item slots, and a mask file must load
 * exactly when the look says it is masked.
 */
#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "session/SkinItem.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/WindowSkin.h"
#include "ui/dialogs/CTipDlg.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/skin/ImageLoading.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

// The skin files of the repository with the images the build drew for them, in both languages.
class ShippedSkinTest : public testing::TestWithParam<int> {
protected:
    ShippedSkinTest()
    {
        // Done before the skin file is opened and undone in the destructor, so the folder override
        // lasts exactly as long as one test.
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        skin_ = SkinFile(SkinFileForLanguage(GetParam()));
    }
    ~ShippedSkinTest() override { platform::setProgramFolderForTesting(QString()); }

    SkinFile skin_;
    int errors_ = 0;
    // Passed to dialogs as their error callback; each reported error raises errors_, so a test can
    // assert that none were reported.
    const ErrorBox countErrors_ = [this](QWidget*) { ++errors_; };
};

TEST_P(ShippedSkinTest, WarningDialogHasItsBackgroundButtonsAndEveryText)
{
    for (const int number : {11, 13, 14, 16, 17, 18, 19, kWarnSettingsNotSaved, kWarnMacrosNotSaved,
                             kWarnExportNotSaved, kWarnPictureUnreadable, kWarnNoDocumentViewer, kWarnRecoilsNotSaved,
                             kWarnEntryExportNotSaved, kWarnExchangeUnreadable, kWarnNotInEffect}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(skin_.Value("WARN_TEXT", QString::number(number)).isEmpty());
        CWarnDlg dialog(skin_);
        dialog.SetMessageNumber(number);
        dialog.show();
        ASSERT_FALSE(dialog.size().isEmpty());
        for (CPngListBtn* button : {dialog.CloseButton(), dialog.OkButton(), dialog.CancelButton()}) {
            EXPECT_FALSE(button->NormalImage().isNull()) << button->objectName().toStdString();
            EXPECT_TRUE(QRect(QPoint(0, 0), dialog.size()).contains(button->geometry()));
        }
        EXPECT_FALSE(dialog.OkButton()->Caption().isEmpty());
        const QRect text = skin_.Item("WARN_POS", "12").rect.toQRect();
        EXPECT_TRUE(QRect(QPoint(0, 0), dialog.size()).contains(text));
    }
}

TEST_P(ShippedSkinTest, BubbleAndMenusHaveTheirPictures)
{
    CTipDlg tip(skin_.FontFace(), countErrors_);
    EXPECT_FALSE(tip.size().isEmpty());
    EXPECT_FALSE(tip.mask().isEmpty());
    EXPECT_EQ(errors_, 0);

    // Menus taller than their pictures stretch them, which takes a picture taller than two slots.
    for (const MenuLook& look :
         {kFunctionMenuLook, kDpiMenuLook, kLightMenuLook, kRowMenuLook, kBulletMenuLook, kLanguageMenuLook}) {
        SCOPED_TRACE(look.baseName);
        QImage normal, over, mask;
        const QString base = QStringLiteral("Menu\\") + look.baseName;
        ASSERT_TRUE(LoadPicture(SkinImagePath(base + "_menu_normal.jpg"), normal));
        ASSERT_TRUE(LoadPicture(SkinImagePath(base + "_menu_over.jpg"), over));
        EXPECT_EQ(normal.size(), over.size());
        EXPECT_GT(normal.height(), 2 * look.itemHeight);
        EXPECT_EQ(LoadPicture(SkinImagePath(base + "_menu.bmp"), mask), look.masked);
    }
}

// Runs every test twice, with parameter 1 and then 0, the two values handed to
// SkinFileForLanguage.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedSkinTest, testing::Values(1, 0));

} // namespace
} // namespace zq
