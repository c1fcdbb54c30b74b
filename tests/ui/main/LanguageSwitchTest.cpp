#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "session/SkinFile.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/CPreference.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/MainWindowIds.h"

#include <QTimer>

#include <functional>

namespace zq {
namespace {

using test::MainWindowFixture;

constexpr int kCzech = 0;
constexpr int kEnglish = 1;

class LanguageSwitchTest : public MainWindowFixture {
protected:
    ProfileSet& set() { return profiles(); }
    QString Name(int slot) { return set().profiles[static_cast<std::size_t>(slot)].Profil_Name.toQString(); }

    // Opens the preferences with the window's button and runs during inside them, once they are up.
    void WithPreferences(const std::function<void(CPreference&)>& during)
    {
        bool ran = false;
        QTimer::singleShot(0, &window(), [&] {
            CPreference* preferences = window().findChild<CPreference*>();
            ASSERT_NE(preferences, nullptr);
            ran = true;
            during(*preferences);
            // Whatever happened above, the dialog must not outlive the test's turn.
            if (preferences->isVisible())
                preferences->done(kDialogCancel);
        });
        Click(QStringLiteral("MAIN/1"));
        EXPECT_TRUE(ran);
    }
    // Opens the language list and picks the language from it.
    void Pick(CPreference& preferences, int language)
    {
        CPngListBtn* button = preferences.LanguageButton();
        ClickAt(button, button->rect().center());
        CBtnMenu* menu = preferences.LanguageMenu();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->ItemCount(); ++i) {
            if (menu->Item(i).id != 128 + language)
                continue;
            CBitmapListBtn* slot = menu->Slots().at(static_cast<std::size_t>(i));
            ClickAt(slot, slot->rect().center());
            Settle();
            return;
        }
        ADD_FAILURE() << "no item for language " << language;
    }

    // Every skinned button of the window whose skin line has a caption shows that caption, and the rows show the
    // function names, all from the window's skin file.
    void ExpectEveryCaptionFromTheCurrentSkin()
    {
        int checked = 0;
        for (CPngListBtn* button : window().findChildren<CPngListBtn*>()) {
            const QStringList name = button->objectName().split(u'/');
            if (name.size() != 2)
                continue;
            const QString text = ParseSkinLineWhole(window().Skin().Value(name[0], name[1])).text;
            if (text.isEmpty())
                continue;
            EXPECT_EQ(button->Caption(), text) << button->objectName().toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 20);
        EXPECT_EQ(Control<CPngListBtn>("MOUSE/F1")->Caption(), window().Skin().Text(0xA0));
        EXPECT_EQ(Control<CPngListBtn>("LIGHT/6 ")->Caption(),
                  window().Skin().Text(kEffectPickFirst + current().light_type));
    }
};

TEST_F(LanguageSwitchTest, APickPreviewsAtOnceAndOkKeepsItForTheNextStart)
{
    Open();
    set().profiles[2].Profil_Name = QStringLiteral("Arena");
    WithPreferences([&](CPreference& preferences) {
        Pick(preferences, kCzech);
        // The preview: the window already reads the Czech file.
        EXPECT_EQ(window().Skin().Path(), SkinFileForLanguage(kCzech));
        ExpectEveryCaptionFromTheCurrentSkin();
        ClickAt(preferences.OkButton(), preferences.OkButton()->rect().center());
    });
    EXPECT_EQ(set().lan_id, kCzech);
    EXPECT_EQ(window().Skin().Path(), SkinFileForLanguage(kCzech));
    ExpectEveryCaptionFromTheCurrentSkin();
    EXPECT_EQ(Control<CPngListBtn>("MAIN/7")->Caption(), "Tlačítka");
    // The names the profiles got at the start are theirs now: a language switch leaves them.
    EXPECT_EQ(Name(0), "Profile 1");
    EXPECT_EQ(Control<CPngListBtn>("MAIN/51")->Caption(), "Profile 1");
    EXPECT_EQ(Name(2), "Arena");

    // Stored by the next apply, so the next start comes up in Czech.
    Click(QStringLiteral("MAIN/4"));
    window_.reset();
    Open();
    EXPECT_EQ(set().lan_id, kCzech);
    EXPECT_EQ(window().Skin().Path(), SkinFileForLanguage(kCzech));
    EXPECT_EQ(Control<CPngListBtn>("MAIN/7")->Caption(), "Tlačítka");
    EXPECT_EQ(Name(0), "Profile 1");
}

// A switch gives only the current profile, and only when it has no name, the new language's default name; a stored
// name is never rewritten, whatever language it came from.
TEST_F(LanguageSwitchTest, OnlyAnUnnamedCurrentProfileGetsTheNewLanguagesDefaultName)
{
    Open();
    const QString settings = window().live().files().settings;
    Click(QStringLiteral("MAIN/5")); // stores "Profile 1" .. "Profile 6"
    ASSERT_EQ(ReadConfiguration(settings).profiles[5].Profil_Name.toQString(), "Profile 6");
    Click(QStringLiteral("MAIN/13"));
    ASSERT_EQ(set().Current, 1);
    set().profiles[1].Profil_Name.clear();
    set().profiles[3].Profil_Name.clear();

    WithPreferences([&](CPreference& preferences) {
        Pick(preferences, kCzech);
        ClickAt(preferences.OkButton(), preferences.OkButton()->rect().center());
    });
    ASSERT_EQ(set().lan_id, kCzech);
    EXPECT_EQ(Name(1), "Profil 2");
    EXPECT_EQ(Control<CPngListBtn>("MAIN/52")->Caption(), "Profil 2");
    EXPECT_EQ(Name(3), "") << "only the current profile is given a name";
    for (const int slot : {0, 2, 4, 5})
        EXPECT_EQ(Name(slot), QStringLiteral("Profile %1").arg(slot + 1)) << slot;

    Click(QStringLiteral("MAIN/5"));
    const ProfileSet stored = ReadConfiguration(settings);
    EXPECT_EQ(stored.profiles[5].Profil_Name.toQString(), "Profile 6");
    EXPECT_EQ(stored.profiles[0].Profil_Name.toQString(), "Profile 1");
}

TEST_F(LanguageSwitchTest, CancelAndCloseReturnToTheStoredLanguage)
{
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "close request" : "cancel");
        Open();
        WithPreferences([&](CPreference& preferences) {
            Pick(preferences, kCzech);
            ASSERT_EQ(Control<CPngListBtn>("MAIN/7")->Caption(), "Tlačítka");
            if (close)
                platform::sendMessage(preferences.handle(), platform::kMsgClose, 0, 0);
            else
                ClickAt(preferences.CancelButton(), preferences.CancelButton()->rect().center());
        });
        EXPECT_EQ(set().lan_id, kEnglish);
        EXPECT_EQ(window().Skin().Path(), SkinFileForLanguage(kEnglish));
        ExpectEveryCaptionFromTheCurrentSkin();
        EXPECT_EQ(Name(0), "Profile 1");
        window_.reset();
    }
}

TEST_F(LanguageSwitchTest, OkWithoutAPickChangesNothing)
{
    Open();
    WithPreferences([&](CPreference& preferences) {
        EXPECT_EQ(preferences.Language(), kEnglish);
        ClickAt(preferences.OkButton(), preferences.OkButton()->rect().center());
    });
    EXPECT_EQ(set().lan_id, kEnglish);
    EXPECT_EQ(window().Skin().Path(), SkinFileForLanguage(kEnglish));
    EXPECT_EQ(Name(0), "Profile 1");
}

} // namespace
} // namespace zq
