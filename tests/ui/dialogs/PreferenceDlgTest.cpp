#include "core/CompanionProtocol.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "session/SkinItem.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/CPreference.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/dialogs/LanguageChoice.h"
#include "ui/skin/ImageLoading.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zq {
namespace {

// Whether a drop-down menu is on screen, whoever holds it.
bool AMenuIsShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<CBtnMenu*>(widget) && widget->isVisible())
            return true;
    return false;
}

// The shipped skin files of both languages; the dialog gets the English one unless a case says otherwise, as the main
// window hands it over for lan_id 1.
class PreferenceDlgTest : public testing::Test {
protected:
    PreferenceDlgTest() { platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER)); }
    ~PreferenceDlgTest() override { platform::setProgramFolderForTesting(QString()); }

    static QString En() { return SkinFileForLanguage(1); }
    static QString Cs() { return SkinFileForLanguage(0); }

    // Opens the language list and picks the item with this id, as a click on its slot does.
    static void Pick(CPreference& dialog, int id)
    {
        SendClick(dialog, dialog.LanguageButton());
        CBtnMenu* menu = dialog.LanguageMenu();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->ItemCount(); ++i) {
            if (menu->Item(i).id != id)
                continue;
            test::Click(menu->Slots()[static_cast<std::size_t>(i)]);
            test::DeliverPosted();
            return;
        }
        ADD_FAILURE() << "the list holds no item " << id;
    }
    static void SendClick(CPreference& dialog, CPngListBtn* button)
    {
        platform::sendMessage(dialog.handle(), kMsgCommand, MakeWParam(0, kNotifyClicked),
                              static_cast<platform::LParam>(button->handle()));
    }
    // The title line of the painted surface, which says "Preferences" in the dialog's language.
    static QImage TitleArea(CPreference& dialog)
    {
        return test::Render(&dialog).copy(dialog.Skin().Item("OPTION_POS_TEXT", "1").rect.toQRect());
    }
};

TEST_F(PreferenceDlgTest, TheListOpensUnderTheLanguageButtonWithBothLanguages)
{
    const SkinFile english(En());
    CPreference dialog(english);
    dialog.SetLanguage(0);
    dialog.show();
    QImage main4;
    ASSERT_TRUE(LoadPicture(SkinImagePath("Main4.jpg"), main4));
    EXPECT_EQ(dialog.size(), main4.size());
    EXPECT_EQ(dialog.windowTitle(), kPreferenceTitle);
    EXPECT_EQ(platform::findWindow(kPreferenceTitle), dialog.handle());
    CPngListBtn* language = dialog.LanguageButton();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->Caption(), english.Text(128));
    EXPECT_EQ(language->Alignment(), 0);

    test::Click(language);
    CBtnMenu* menu = dialog.LanguageMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), language->mapToGlobal(QPoint(0, language->height())));
    ASSERT_EQ(menu->ItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(menu->Item(i).id, 128 + i);
        EXPECT_EQ(menu->Item(i).text.toQString(), english.Text(128 + i));
        EXPECT_FALSE(menu->Item(i).text.toQString().isEmpty());
    }

    // A pick of the second item reaches the dialog as English.
    test::Click(menu->Slots()[1]);
    test::DeliverPosted();
    EXPECT_EQ(dialog.Language(), 1);
    EXPECT_EQ(language->Caption(), english.Text(129));
}

TEST_F(PreferenceDlgTest, AnOpenListClosesOnASurfaceClickACommandAndTheDialogsEnd)
{
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<CPreference>&)> act;
    };
    const Case cases[] = {
        {"surface click", [](auto& dialog) { test::Click(dialog.get(), QPoint(10, dialog->height() - 10)); }},
        {"cancel", [](auto& dialog) { SendClick(*dialog, dialog->CancelButton()); }},
        {"destruction", [](auto& dialog) { dialog.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = std::make_unique<CPreference>(SkinFile(En()));
        dialog->show();
        SendClick(*dialog, dialog->LanguageButton());
        ASSERT_TRUE(AMenuIsShown());
        c.act(dialog);
        EXPECT_FALSE(AMenuIsShown());
    }
    EXPECT_EQ(platform::findWindow(kPreferenceTitle), 0u);
}

TEST_F(PreferenceDlgTest, AChoiceSwitchesTheSkinFileAndReskinsTheDialogAtOnce)
{
    struct Case {
        int from;
        int id;
        QString file;
        const char* cancelCaption;
    };
    const Case cases[] = {
        {1, 128, Cs(), "Zrušit"},
        {0, 129, En(), "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPreference dialog(SkinFile(SkinFileForLanguage(c.from)));
        dialog.SetLanguage(c.from);
        dialog.show();
        const QImage titleBefore = TitleArea(dialog);
        CPngListBtn* const cancel = dialog.CancelButton();
        int previews = 0;
        QString fileSeenByPreview;
        dialog.SetPreviewHandler([&](const SkinFile& skin) {
            ++previews;
            fileSeenByPreview = skin.Path();
        });
        Pick(dialog, c.id);
        EXPECT_EQ(dialog.LanguageMenu(), nullptr);
        EXPECT_EQ(dialog.Language(), c.id - 128);
        EXPECT_EQ(dialog.Skin().Path(), c.file);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(fileSeenByPreview, c.file);
        EXPECT_EQ(dialog.CancelButton(), cancel); // re-skinned, not made anew
        EXPECT_EQ(cancel->Caption(), QString::fromUtf8(c.cancelCaption));
        EXPECT_EQ(dialog.LanguageButton()->Caption(), dialog.Skin().Text(c.id));
        EXPECT_NE(TitleArea(dialog), titleBefore);
    }
}

TEST_F(PreferenceDlgTest, APickOfTheLanguageInUseChangesNothing)
{
    // A private copy of the English file as the dialog's: any reload would give the dialog the English file of the
    // program folder instead.
    QTemporaryDir dir;
    const QString copy = dir.filePath("skin_En.ini");
    ASSERT_TRUE(QFile::copy(En(), copy));
    CPreference dialog{SkinFile(copy)};
    dialog.show();
    int previews = 0;
    dialog.SetPreviewHandler([&](const SkinFile&) { ++previews; });
    const QImage before = test::Render(&dialog);

    Pick(dialog, 129);
    EXPECT_EQ(dialog.LanguageMenu(), nullptr);
    EXPECT_EQ(dialog.Language(), 1);
    EXPECT_EQ(dialog.Skin().Path(), copy);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(test::Render(&dialog), before);
}

// The list holds the two languages with files; the rule also takes the other language numbers, and no other id.
TEST(LanguageChoiceTest, APickSwitchesToAnotherLanguageOnly)
{
    struct Case {
        int id;
        int current;
        std::optional<int> to;
    };
    const Case cases[] = {
        {128, 1, 0},
        {129, 0, 1},
        {129, 1, std::nullopt},
        {143, 1, 15}, // the last language index
        {127, 1, std::nullopt},
        {144, 1, std::nullopt},
        {0, 1, std::nullopt},
        {0xFFFF, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageToSwitchTo(c.id, c.current), c.to) << c.id;
}

// The last language index has no file of its own and speaks Czech.
TEST_F(PreferenceDlgTest, ALanguageWithoutItsOwnFileGetsTheCzechOne)
{
    EXPECT_EQ(SkinFileForLanguage(15), Cs());
}

TEST_F(PreferenceDlgTest, OnlyOkAnswersOneAndTheChosenLanguageStandsEitherWay)
{
    struct Case {
        int pick; // 0: none
        const char* leave;
        int result;
        int language;
        QString file;
    };
    const Case cases[] = {
        {128, "ok", kDialogOk, 0, Cs()},        {128, "cancel", kDialogCancel, 0, Cs()},
        {128, "close", kDialogCancel, 0, Cs()}, {0, "ok", kDialogOk, 1, En()},
        {0, "cancel", kDialogCancel, 1, En()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leave) + " after " + std::to_string(c.pick));
        CPreference dialog{SkinFile(En())};
        const std::string leave = c.leave;
        QTimer::singleShot(0, &dialog, [&] {
            if (c.pick)
                Pick(dialog, c.pick);
            if (leave == "close") // what the main window does when everything is to close
                platform::sendMessage(platform::findWindow(kPreferenceTitle), platform::kMsgClose, 0, 0);
            else
                test::Click(leave == "ok" ? dialog.OkButton() : dialog.CancelButton());
            if (dialog.isVisible()) // still running: end it, so a fault fails the case instead of hanging it
                dialog.done(-1);
        });
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_EQ(dialog.Language(), c.language);
        EXPECT_EQ(dialog.Skin().Path(), c.file);
    }
}

TEST_F(PreferenceDlgTest, TheOsdSwitchPassedOnByTheMainWindowShowsNothing)
{
    CPreference dialog{SkinFile(En())};
    dialog.show();
    const QImage before = test::Render(&dialog);
    ASSERT_TRUE(platform::postMessage(platform::findWindow(kPreferenceTitle), kMsgOsdSwitch, 1, 0));
    test::DeliverPosted();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.LanguageMenu(), nullptr);
    EXPECT_EQ(test::Render(&dialog), before);
    EXPECT_EQ(dialog.Language(), 1);
    EXPECT_EQ(dialog.Skin().Path(), En());
}

} // namespace
} // namespace zq
