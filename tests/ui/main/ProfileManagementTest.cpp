/*
 * Drives the main window through its profile list and its import and export commands, then checks
 * the profile set, the saved settings file and the warnings raised. Each test opens the window
 * from MainWindowFixture and clicks or double-clicks controls by name. File dialogs are answered
 * through dialogs_, which records every question so its filter, folder and save mode can be
 * checked. A test that loops over cases records the warning count first, so each case is judged
 * only by the warnings it raised itself.
 */
#include "core/ConfigurationStore.h"
#include "platform/UserFolders.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/LightingPage.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/ProfileList.h"
#include "ui/skin/MainBackdrops.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

namespace zq {
namespace {

using test::MainWindowFixture;

class ProfileManagementTest : public MainWindowFixture {
protected:
    // Returns a reference, so edits made through set() change the set the fixture holds rather
    // than a copy.
    ProfileSet& set() { return profiles(); }
    QString Name(int slot) { return set().profiles[static_cast<std::size_t>(slot)].Profil_Name.toQString(); }
    // A slot's picture and label controls are named by offsetting the slot number; for example,
    // slot 2 gives "MAIN/14" and "MAIN/53".
    static QString Picture(int slot) { return QStringLiteral("MAIN/%1").arg(12 + slot); }
    static QString Label(int slot) { return QStringLiteral("MAIN/%1").arg(51 + slot); }

    // A small JPG file of one colour.
    QString WritePicture(const QString& name, QRgb colour)
    {
        // A single colour keeps the picture recognisable after lossy JPG encoding. EXPECT rather
        // than ASSERT still returns the path, so the caller goes on.
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folders_.path(name);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }

    test::ScriptedFileDialogs dialogs_;
};

TEST_F(ProfileManagementTest, PictureClickSwitchesProfileUnlessItOnlyClosedAMenu)
{
    Open();
    ASSERT_EQ(set().Current, 0);
    Click(Picture(2));
    EXPECT_EQ(set().Current, 2);
    // Current follows the selected picture, while Active stays on the profile last applied.
    EXPECT_EQ(set().Active, 0) << "only an apply makes a profile active";
    EXPECT_TRUE(Control<CPngListBtn>(Picture(2))->IsChecked());
    EXPECT_FALSE(Control<CPngListBtn>(Picture(0))->IsChecked());

    // A double-click on a control outside the profile list counts as its first click only: the menu stays open.
    DoubleClick("MOUSE/F1");
    // The double-click opened the function menu, so the next click on a profile picture only
    // closes that menu and must leave Current at 2.
    ASSERT_NE(window().OpenMenu(), nullptr);
    Click(Picture(4));
    EXPECT_EQ(window().OpenMenu(), nullptr);
    EXPECT_EQ(set().Current, 2);

    // A double-click on another profile's picture switches with its first click, then asks for the picture.
    const QString chosen = WritePicture("own.jpg", qRgb(10, 200, 30));
    // The queued answer is used by the next file dialog. The later double-click at 475 has none
    // queued and behaves as a cancelled dialog.
    dialogs_.Answer(chosen);
    DoubleClick(Picture(3));
    EXPECT_EQ(set().Current, 3);
    ASSERT_EQ(dialogs_.questions().size(), 1u);
    EXPECT_EQ(dialogs_.questions()[0].filter, "JPG File(*.jpg)");
    EXPECT_EQ(dialogs_.questions()[0].folder, platform::picturesFolder());
    EXPECT_FALSE(dialogs_.questions()[0].save);
    EXPECT_EQ(current().SYNCFilesPath.toQString(), chosen);
    EXPECT_EQ(Control<CPngListBtn>(Picture(3))->PicturePath(), chosen);
    // A cancelled picture dialog keeps the picture.
    DoubleClick(Picture(3));
    EXPECT_EQ(current().SYNCFilesPath.toQString(), chosen);
}

TEST_F(ProfileManagementTest, APictureThatCannotBeReadIsRefusedWithAWarningAndThePreviousOneStays)
{
    Open();
    const QString chosen = WritePicture("own.jpg", qRgb(10, 200, 30));
    dialogs_.Answer(chosen);
    DoubleClick(Picture(0));
    ASSERT_EQ(current().SYNCFilesPath.toQString(), chosen);

    struct Case {
        const char* file;
        QByteArray bytes;
    };
    // Each file has a picture's name but cannot be read as one: two carry format header bytes
    // followed by filler or text, and one is empty.
    const Case cases[] = {
        {"garbage.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, '\x5a')},
        {"garbage.jpg", QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray("not a picture")},
        {"empty.jpg", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folders_.path(QString::fromLatin1(c.file));
        ASSERT_TRUE(test::WriteBytes(path, c.bytes));
        const std::size_t warningsBefore = warnings().size();
        dialogs_.Answer(path);
        DoubleClick(Picture(0));
        // Takes the warnings raised after warningsBefore, so only this case's warnings are
        // compared; exactly one unreadable-picture warning is expected.
        EXPECT_EQ(std::vector<int>(warnings().begin() + static_cast<std::ptrdiff_t>(warningsBefore), warnings().end()),
                  std::vector<int>{kWarnPictureUnreadable});
        EXPECT_EQ(current().SYNCFilesPath.toQString(), chosen);
        EXPECT_EQ(Control<CPngListBtn>(Picture(0))->PicturePath(), chosen);
    }
}

TEST_F(ProfileManagementTest, RenameInPlaceCommitsCancelsAndRefusesAnotherProfilesName)
{
    Open();
    Click(Picture(1));
    ASSERT_EQ(set().Current, 1);
    // Sixty characters exceed the edit's limit; setText keeps the first 49, which the "cut to 49"
    // case expects.
    const QString longName(60, u'x');
    constexpr int kTab = 0;
    constexpr int kBackground = -1;
    struct Case {
        const char* what;
        QString typed;
        int finish; // a key, kTab for a click on a page tab, kBackground for a click on the window's surface
        QString expected;
        std::vector<int> warnings;
    };
    const Case cases[] = {
        {"own name", "Beta", Qt::Key_Return, "Beta", {}},
        {"another profile's name", "Alpha", Qt::Key_Return, "Beta", {kWarnDuplicateProfileName}},
        {"Escape", "Gamma", Qt::Key_Escape, "Beta", {}},
        {"Enter", "Gamma", Qt::Key_Enter, "Gamma", {}},
        {"names differ in case", "alpha", Qt::Key_Return, "alpha", {}},
        {"another command commits, cut to 49", longName, kTab, longName.left(49), {}},
        {"a click on the window commits", "Delta", kBackground, "Delta", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set().profiles[0].Profil_Name = QStringLiteral("Alpha");
        set().profiles[1].Profil_Name = QStringLiteral("Beta");
        // The names are reset before every case, so each expected value depends only on its own
        // case; Refresh makes the labels show the reset names.
        window().profileList().Refresh();
        const std::size_t warningsBefore = warnings().size();

        DoubleClick(Label(1));
        CClrEdit* edit = window().profileList().RenameEdit();
        ASSERT_TRUE(edit->isVisible());
        EXPECT_FALSE(Control(Label(1))->isVisible());
        // The rename edit takes the label's exact geometry and hides the label while it is open.
        EXPECT_EQ(edit->geometry(), Control(Label(1))->geometry());
        EXPECT_EQ(edit->selectedText(), "Beta");
        EXPECT_TRUE(window().profileList().RenameInProgress());

        // Names are compared case-sensitively, which is why "alpha" is accepted beside "Alpha"
        // while "Alpha" itself is refused with a warning.
        edit->setText(c.typed); // the edit holds at most 49 characters, as typing would leave it
        if (c.finish == kTab)
            Click("MAIN/8");
        else if (c.finish == kBackground)
            ClickAt(&window(), QPoint(400, 650));
        else
            QTest::keyClick(edit, static_cast<Qt::Key>(c.finish));
        Settle();

        EXPECT_FALSE(edit->isVisible());
        EXPECT_FALSE(window().profileList().RenameInProgress());
        EXPECT_TRUE(Control(Label(1))->isVisible());
        EXPECT_EQ(Name(1), c.expected);
        EXPECT_EQ(Name(0), "Alpha");
        EXPECT_EQ(Control<CPngListBtn>(Label(1))->Caption(), c.expected);
        EXPECT_EQ(std::vector<int>(warnings().begin() + static_cast<std::ptrdiff_t>(warningsBefore), warnings().end()),
                  c.warnings);
    }
    // Only the current profile's name can be renamed.
    DoubleClick(Label(0));
    EXPECT_FALSE(window().profileList().RenameInProgress());
}

TEST_F(ProfileManagementTest, LightingValuesAreNotRewrittenWhileARenameRuns)
{
    Open();
    ShowPage(kPageLighting);
    CClrEdit* red = window().lightingPage().Edit(0);
    const QString shown = red->text();
    DoubleClick(Label(0));
    ASSERT_TRUE(window().profileList().RenameInProgress());
    // While the rename is open, redrawing must not overwrite the value typed into the colour edit.
    // Once the rename is cancelled, the shown value returns.
    red->setText(QStringLiteral("77"));
    Drawn();
    EXPECT_EQ(red->text(), "77");
    QTest::keyClick(window().profileList().RenameEdit(), Qt::Key_Escape);
    Drawn();
    EXPECT_EQ(red->text(), shown);
}

TEST_F(ProfileManagementTest, AfterARenameEndsTheKeyboardIsTheWindowsAndNoEditHasASelection)
{
    // On the lighting page, where the colour edits are shown beside the rename edit.
    struct Case {
        const char* what;
        QString typed;
        Qt::Key key;
        std::vector<int> warnings;
    };
    const Case cases[] = {
        {"cancelled", QStringLiteral("Gamma"), Qt::Key_Escape, {}},
        {"another profile's name", QStringLiteral("Beta"), Qt::Key_Return, {kWarnDuplicateProfileName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        set().profiles[0].Profil_Name = QStringLiteral("Alpha");
        set().profiles[1].Profil_Name = QStringLiteral("Beta");
        current().light_type = 0;
        current().Cycle_enable = 0;
        window().FullRefresh();
        ShowPage(kPageLighting);
        Drawn();
        const auto colours = current().light_Color;
        LightingPage& lighting = window().lightingPage();
        ASSERT_TRUE(lighting.Edit(0)->isVisible());

        DoubleClick(Label(0));
        CClrEdit* edit = window().profileList().RenameEdit();
        ASSERT_TRUE(edit->hasFocus());
        edit->setText(c.typed);
        QTest::keyClick(edit, c.key);
        Settle();
        EXPECT_EQ(warnings(), c.warnings);
        EXPECT_EQ(Name(0), "Alpha");

        // The window itself must hold the focus once the rename ends; otherwise the digits typed
        // below could land in a colour edit.
        EXPECT_EQ(window().focusWidget(), &window());
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_FALSE(lighting.Edit(channel)->hasSelectedText()) << channel;
        // Digits typed next reach no colour.
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), QStringLiteral("12"));
        // Advances the fixture's clock so that anything timed on it has run before the colours are
        // compared.
        clock_.advance(1000);
        EXPECT_EQ(current().light_Color, colours);
        // Each case opens a fresh window, so one case's focus and edits cannot carry into the
        // next.
        window_.reset();
    }
}

TEST_F(ProfileManagementTest, ImportNamesTheProfileUniquelySavesItAndDropsOtherUnappliedEdits)
{
    Open();
    const QString settings = window().live().files().settings;
    // Saved names: Game and Game(1) beside the slot the file goes into.
    set().profiles[0].Profil_Name = QStringLiteral("Game");
    set().profiles[1].Profil_Name = QStringLiteral("Game(1)");
    // Writes both names to the settings file before the import, so the import sees them as taken.
    ASSERT_TRUE(SaveAll(settings, set()));
    Click(Picture(2));
    ASSERT_EQ(set().Current, 2);
    // An unapplied edit of another profile.
    set().profiles[0].Mouse_Speed = 9;

    ProfileRecord exchanged = current();
    exchanged.Profil_Name = QStringLiteral("Anything");
    exchanged.light_bright = 2;
    const QString file = folders_.path("Game.ini");
    // The file's own profile name "Anything" is ignored. The imported name comes from the file
    // name "Game", made unique with the next free number: Game and Game(1) are taken, so the
    // result is Game(2).
    ASSERT_TRUE(SaveProfile(file, exchanged, 0, true));

    dialogs_.Answer(file);
    Click("MAIN/41");
    ASSERT_EQ(dialogs_.questions().size(), 1u);
    EXPECT_EQ(dialogs_.questions()[0].filter, "Configure File(*.ini)");
    EXPECT_FALSE(dialogs_.questions()[0].save);
    EXPECT_EQ(dialogs_.questions()[0].folder, platform::desktopFolder());

    EXPECT_EQ(set().Current, 2);
    EXPECT_EQ(Name(2), "Game(2)");
    EXPECT_EQ(current().light_bright, 2);
    // The import reloads the saved settings, so the unapplied speed of 9 on profile 0 is dropped
    // in favour of the saved value.
    EXPECT_EQ(set().profiles[0].Mouse_Speed, 5) << "the reload drops the unapplied edit";
    EXPECT_EQ(Name(0), "Game");
    EXPECT_EQ(Control<CPngListBtn>(Label(2))->Caption(), "Game(2)");
    EXPECT_TRUE(warnings().empty());

    const ProfileSet saved = ReadConfiguration(settings);
    EXPECT_EQ(saved.profiles[2].Profil_Name.toQString(), "Game(2)");
    EXPECT_EQ(saved.profiles[2].light_bright, 2);

    // A cancelled import changes nothing.
    Click("MAIN/41");
    EXPECT_EQ(Name(2), "Game(2)");
}

TEST_F(ProfileManagementTest, ExportWritesTheCurrentProfileWithItsUnappliedEdits)
{
    Open();
    Click(Picture(1));
    current().Mouse_Speed = 8;
    current().Profil_Name = QStringLiteral("Unsaved");
    const QString file = folders_.path("out.ini");
    dialogs_.Answer(file);
    // Export writes the current profile as it is in memory, unapplied name and speed included.
    Click("MAIN/42");
    ASSERT_EQ(dialogs_.questions().size(), 1u);
    EXPECT_TRUE(dialogs_.questions()[0].save);
    EXPECT_EQ(dialogs_.questions()[0].filter, "Configure File(*.ini)");

    ProfileRecord exported;
    LoadProfile(file, exported, 0, true);
    EXPECT_EQ(exported.Mouse_Speed, 8);
    EXPECT_EQ(exported.Profil_Name.toQString(), "Unsaved");
    // The settings file still holds profile 1's saved speed, so only the chosen file was written.
    EXPECT_NE(ReadConfiguration(window().live().files().settings).profiles[1].Mouse_Speed, 8)
        << "nothing but the chosen file is written";
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ProfileManagementTest, AnExportThatCannotBeWrittenSaysSo)
{
    Open();
    const QString blocker = folders_.path("blocker");
    ASSERT_TRUE(test::WriteBytes(blocker, "a file, not a folder"));
    const QString folder = folders_.path("a folder.ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* what;
        QString target;
    };
    // Each target fails for a different reason: a folder already has the file's name, or a regular
    // file stands where a folder would be needed.
    const Case cases[] = {
        {"a folder of that name", folder},
        {"below a file", blocker + QStringLiteral("/out.ini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t warningsBefore = warnings().size();
        const ProfileSet before = set();
        dialogs_.Answer(c.target);
        Click("MAIN/42");
        EXPECT_EQ(std::vector<int>(warnings().begin() + static_cast<std::ptrdiff_t>(warningsBefore), warnings().end()),
                  std::vector<int>{kWarnExportNotSaved});
        EXPECT_EQ(set(), before);
    }
    // The failed exports must not have removed the folder or overwritten the blocking file.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(test::ReadBytes(blocker), "a file, not a folder");
}

TEST_F(ProfileManagementTest, AFailedImportSaysSoAndKeepsEveryUnappliedEdit)
{
    Open();
    const QString settings = window().live().files().settings;
    Click(Picture(2));
    current().Mouse_Speed = 9;
    set().profiles[4].Profil_Name = QStringLiteral("Unsaved");
    const ProfileSet before = set();

    ProfileRecord exchanged;
    exchanged.light_bright = 2;
    const QString file = folders_.path("Game.ini");
    ASSERT_TRUE(SaveProfile(file, exchanged, 0, true));
    // A folder where the settings file should be: the import cannot write it.
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QDir().mkpath(settings));

    dialogs_.Answer(file);
    Click("MAIN/41");
    EXPECT_EQ(warnings(), std::vector<int>{kWarnSettingsNotSaved});
    // On failure the set keeps every unapplied edit, as the comparison with the copy taken before
    // the import shows; the captions still show the unsaved names.
    EXPECT_EQ(set(), before);
    EXPECT_EQ(Control<CPngListBtn>(Label(4))->Caption(), "Unsaved");
    EXPECT_EQ(Control<CPngListBtn>(Label(2))->Caption(), Name(2));
}

TEST_F(ProfileManagementTest, AFileThatHoldsNoProfileIsRefusedWithItsNameAndChangesNothing)
{
    Open();
    const QString settings = window().live().files().settings;
    current().Mouse_Speed = 9;
    const ProfileSet before = set();
    const QByteArray onDisk = test::ReadBytes(settings);
    const QString file = folders_.path("notes.ini");
    // The file is valid INI but has no profile section, so it is refused as unreadable and the
    // detail names the file with native separators.
    ASSERT_TRUE(test::WriteBytes(file, "[MacroProfile]\nName=Not a profile\n"));

    dialogs_.Answer(file);
    Click("MAIN/41");
    EXPECT_EQ(warnings(), std::vector<int>{kWarnExchangeUnreadable});
    EXPECT_EQ(warningDetails(), std::vector<QString>{QDir::toNativeSeparators(file)});
    EXPECT_EQ(set(), before);
    // The settings file bytes must be identical, so a refused import writes nothing.
    EXPECT_EQ(test::ReadBytes(settings), onDisk);
}

TEST_F(ProfileManagementTest, BackgroundPictureIsShownAndACancelRestoresTheDefault)
{
    Open();
    ShowPage(kPageLighting);
    const QImage standard = Drawn().copy(kMainPictureRect);
    const QString chosen = WritePicture("back.jpg", qRgb(250, 0, 0));

    dialogs_.Answer(chosen);
    Click("LIGHT/10");
    EXPECT_EQ(set().BGFilesPath.toQString(), chosen);
    EXPECT_NE(Drawn().copy(kMainPictureRect), standard);

    // Unlike a profile picture, cancelling here clears the background path and the default picture
    // is drawn again.
    Click("LIGHT/10"); // cancelled
    EXPECT_TRUE(set().BGFilesPath.isEmpty());
    EXPECT_EQ(Drawn().copy(kMainPictureRect), standard);
}

} // namespace
} // namespace zq
