// The built tool on a real X server, driven with real pointer and key events: pages, the function menu with a group,
// the DPI menu, sliders, the colour picker, the effect menu and palette, the preferences with a language preview,
// apply and close, in both languages, checked in the settings file and in the companion's state file; keys typed
// outside the colour edits and after a rename; quit and close from the command-line client over an open dialog. A
// screenshot of every page and dialog lands in the build tree's screenshots/ folder.
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "tests/e2e/ToolOnXvfb.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/TestFolders.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MainBackdrops.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

namespace zq {
namespace {

using MainWindowEndToEnd = ToolOnXvfbInLanguage;

TEST_P(MainWindowEndToEnd, PagesMenusSlidersAndApplyReachTheFileAndTheCompanion)
{
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    const DataFiles files = DataFiles::ForCurrentUser();
    ASSERT_NO_FATAL_FAILURE(WriteLanguage(files));

    // The companion runs already, as it does once the user has logged in; the tool finds it by its title.
    ASSERT_TRUE(test::StartCompanion(hid_, QStringLiteral(ZQ_HID)));

    ASSERT_NO_FATAL_FAILURE(StartTool());

    // The button page, with the pointer on row 3 so its badge and spot light up.
    Point(On("MOUSE", "F3"));
    Screenshot("1-buttons");

    // Button 4: Multimedia > Next track, through the group's sub-list. Its row, numbered 6, is the last one: the menu
    // opens under it, or above it where the screen has no room below.
    const QRect f4 = skin_.Item("MOUSE", "F4").rect.toQRect().translated(main_.topLeft());
    Click(f4.center());
    const QRect menu = WindowWhere([&f4](const QRect& rect) {
        return rect.left() == f4.left() && (rect.top() == f4.bottom() + 1 || rect.bottom() == f4.top() - 1);
    });
    ASSERT_FALSE(menu.isNull()) << "the function menu did not open at the row";
    constexpr int kSlot = 24;
    Point(menu.topLeft() + QPoint(60, 8 * kSlot + kSlot / 2));
    // The sub-list opens beside the menu, moved up as far as it takes to stay on the screen.
    const QRect group = WindowWhere([&menu](const QRect& rect) { return rect.left() == menu.right() + 1; });
    ASSERT_FALSE(group.isNull()) << "the Multimedia group did not open";
    Point(group.topLeft() + QPoint(60, 3 * kSlot + kSlot / 2));
    Screenshot("2-function-menu");
    Click(group.topLeft() + QPoint(60, 3 * kSlot + kSlot / 2));

    // Sensitivity: stage 2 off and on again at 6400, polling down to 125 Hz.
    Click(On("MAIN", "8"));
    Screenshot("3-sensitivity");
    const QRect value = skin_.Item("SENSITIVITY", "12").rect.toQRect().translated(main_.topLeft());
    for (const int item : {0, 4}) {
        Click(value.center());
        const QRect dpi = WindowAt(value.bottomLeft() + QPoint(0, 1));
        ASSERT_FALSE(dpi.isNull()) << "the DPI menu did not open";
        if (item == 4)
            Screenshot("4-dpi-menu");
        Click(dpi.topLeft() + QPoint(40, item * kSlot + kSlot / 2));
    }
    const QRect polling = skin_.Item("SENSITIVITY", "5").rect.toQRect().translated(main_.topLeft());
    Click(QPoint(polling.left() + 2, polling.center().y()));

    // Stage 1's colour, picked from the spectrum of the colour picker.
    Click(On("SENSITIVITY", "21"));
    const QRect picker = DialogWindow(QSize(440, 250));
    ASSERT_FALSE(picker.isNull()) << "the colour picker did not open";
    const QRect spectrum = skin_.Item("COLOR_POS_PIC", "1").rect.toQRect().translated(picker.topLeft());
    Click(QPoint(spectrum.left() + spectrum.width() * 2 / 3, spectrum.bottom() - 20));
    Screenshot("5-colour-picker");
    Click(picker.topLeft() + skin_.Item("COLOR_POS", "2").rect.toQRect().center());

    // Lighting: breathing from the effect menu, a palette colour, the effect speed to its top.
    Click(On("MAIN", "9"));
    const QRect effect = skin_.Item("LIGHT", "6 ").rect.toQRect().translated(main_.topLeft());
    Click(effect.center());
    const QRect effects = WindowAt(effect.bottomLeft() + QPoint(0, 1));
    ASSERT_FALSE(effects.isNull()) << "the effect menu did not open";
    constexpr int kEffectSlot = 33;
    Point(effects.topLeft() + QPoint(60, 5 * kEffectSlot + kEffectSlot / 2));
    Screenshot("6-effect-menu");
    Click(effects.topLeft() + QPoint(60, 5 * kEffectSlot + kEffectSlot / 2));
    Click(On("LIGHT", "33"));
    const QRect speed = skin_.Item("LIGHT", "2").rect.toQRect().translated(main_.topLeft());
    Click(QPoint(speed.right() - 2, speed.center().y()));
    Point(On("LIGHT", "10"));
    Screenshot("7-lighting");
    // While the colours cycle, the edits and their label go, and the palette and the colour picture fade.
    Click(On("LIGHT", "7"));
    Screenshot("7-lighting-cycling");
    Click(On("LIGHT", "8"));

    Click(On("MAIN", "5"));
    const QString state = CompanionStateWith("button-4: 0xB3");
    EXPECT_TRUE(state.contains("button-4: 0xB3 next-track\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("dpi-stage-1: 6400")) << state.toStdString();
    EXPECT_TRUE(state.contains("polling-rate: 125 Hz\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("lighting-speed: 5\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("lighting-effect: 5")) << state.toStdString();

    ProfileSet stored;
    LoadConfiguration(stored, QString(), files.settings);
    const ProfileRecord& profile = stored.profiles[0];
    EXPECT_EQ(profile.ButtonAssigned[3].functionCode, 0xB3);
    EXPECT_EQ(profile.DPI_Value[1], 4);
    EXPECT_EQ(profile.POLLRATE_VALUE, 0);
    EXPECT_EQ(profile.light_speed, 5);
    EXPECT_EQ(profile.light_type, 5);
    EXPECT_EQ(profile.light_Color[0], ColorPalette[12]);
    EXPECT_NE(profile.DPI_Color[0], kDefaultDpiColors[0]) << "the picked colour was not stored";
    EXPECT_EQ(stored.lan_id, GetParam().lanId);

    // Preferences: the other language previews at once; English turns to Czech with OK, Czech stays with cancel.
    Click(On("MAIN", "1"));
    const QRect preferences = DialogWindow(QSize(440, 300));
    ASSERT_FALSE(preferences.isNull()) << "the preferences did not open";
    Screenshot("8-preferences");
    const QRect language = skin_.Item("OPTION_POS", "3").rect.toQRect().translated(preferences.topLeft());
    Click(language.center());
    const QRect languages = WindowAt(language.bottomLeft() + QPoint(0, 1));
    ASSERT_FALSE(languages.isNull()) << "the language list did not open";
    const int other = GetParam().lanId == 1 ? 0 : 1;
    Point(languages.topLeft() + QPoint(60, other * kEffectSlot + kEffectSlot / 2));
    Screenshot("9-language-list");
    Click(languages.topLeft() + QPoint(60, other * kEffectSlot + kEffectSlot / 2));
    Screenshot("10-language-preview");
    const bool keep = GetParam().lanId == 1;
    Click(preferences.topLeft() + skin_.Item("OPTION_POS", keep ? "2" : "1").rect.toQRect().center());

    // Apply and close: the language chosen with OK is what the next start reads.
    Click(On("MAIN", "4"));
    EXPECT_TRUE(ToolEnds());
    EXPECT_EQ(tool_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool_.exitCode(), 0);
    LoadConfiguration(stored, QString(), files.settings);
    EXPECT_EQ(stored.lan_id, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowEndToEnd, testing::Values(Language{1, "en"}, Language{0, "cs"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.tag); });

// The window's background picture changed with the Background button, its cancel and a reset, looked at on the
// screen: every see-through control shows the new picture behind it at once, on the page shown and on the others.
class NewBackground : public ToolOnXvfb {
protected:
    // A control by its skin line, and whether it lies on the mouse picture (cut from the backdrop with the mouse).
    struct Control {
        const char* section;
        const char* key;
        bool onMouse = false;
    };
    // What stood behind a control on the screen: pixels of the backdrop now, and pixels of the backdrop before that
    // are not the ones of now.
    struct Behind {
        int current = 0;
        int stale = 0;
    };

    // The page and mouse backdrops of the window with picture (empty: the default one), as the tool composes them once
    // it shows.
    Backdrops BackdropsWith(const QString& picture) const
    {
        QImage decoded;
        LoadPicture(picture.isEmpty() ? platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\BGDef.jpg"))
                                      : picture,
                    decoded);
        const BackdropLines lines{ReadSkinPictureLine(skin_, QStringLiteral("MAIN_PIC"), QStringLiteral("FRRAME")),
                                  ReadSkinPictureLine(skin_, QStringLiteral("MAIN_PIC"), QStringLiteral("FRRAME2")),
                                  ReadSkinPictureLine(skin_, QStringLiteral("MOUSE_PIC"), QStringLiteral("Mouse"))};
        const QString background = SkinImagePath(skin_.Value(QStringLiteral("MAINSCREEN"), QStringLiteral("Main")));
        return ComposeBackdrops(decoded, background, lines, DecodeBackdropPictures(lines), main_.size(),
                                kMainPictureRect, kDarkening);
    }
    QImage Grab() const
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, main_.x(), main_.y(), main_.width(), main_.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static bool Near(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    }
    // Where the main picture shows, each of the controls shows the picture of now behind it and nothing of the one
    // before.
    void ExpectTheNewPictureBehind(const std::vector<Control>& controls, const Backdrops& now,
                                   const Backdrops& before)
    {
        const QImage shot = Grab();
        for (const Control& control : controls) {
            const QRect rect = skin_.Item(control.section, control.key).rect.toQRect() & kMainPictureRect;
            const QImage& current = control.onMouse ? now.mouse : now.page;
            const QImage& previous = control.onMouse ? before.mouse : before.page;
            Behind behind;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const QRgb shown = shot.pixel(x, y);
                    if (Near(shown, current.pixel(x, y)))
                        ++behind.current;
                    else if (Near(shown, previous.pixel(x, y)))
                        ++behind.stale;
                }
            }
            EXPECT_GT(behind.current, 0) << control.section << '/' << control.key;
            EXPECT_EQ(behind.stale, 0) << control.section << '/' << control.key;
        }
    }
    // Chooses picture in the background dialog; an empty one cancels the dialog.
    void ChooseBackground(const QString& picture)
    {
        Click(On("LIGHT", "10"));
        ASSERT_FALSE(WindowWhere([&](const QRect& rect) { return rect != main_ && rect.width() > 300; }).isNull())
            << "the picture dialog did not open";
        if (picture.isEmpty()) {
            Key("Escape");
        } else {
            Type(picture.toUtf8().constData());
            Key("Return");
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return Windows().size() == 1; }, 5000)) << "the picture dialog stayed";
        // Away from every control, so none is drawn in its hover look.
        Point(main_.topLeft() + QPoint(600, 660));
    }

    // The controls one sees through, shown on every page, and on the lighting page, the sensitivity page and the button
    // page.
    const std::vector<Control> always_{{"MAIN", "7"},  {"MAIN", "8"}, {"MAIN", "9"}, {"MAIN", "10"},
                                       {"MAIN", "11"}, {"LIGHT", "9"}, {"LIGHT", "10"}};
    const std::vector<Control> lighting_{{"LIGHT", "1"}, {"LIGHT", "2"}, {"LIGHT", "6 "}, {"LIGHT", "7"},
                                         {"LIGHT", "21"}, {"LIGHT", "44"}};
    const std::vector<Control> sensitivity_{{"SENSITIVITY", "1"}, {"SENSITIVITY", "2"}, {"SENSITIVITY", "3"},
                                            {"SENSITIVITY", "4"}, {"SENSITIVITY", "5"}, {"SENSITIVITY", "61"},
                                            {"SENSITIVITY", "63"}};
    const std::vector<Control> buttons_{{"MOUSE", "F1", true}, {"MOUSE", "F4", true}, {"MOUSE", "N2", true},
                                        {"MOUSE", "N6", true}, {"MOUSE", "M3", true}, {"MOUSE", "M5", true}};
};

TEST_F(NewBackground, EverySeeThroughControlShowsTheNewPictureAtOnce)
{
    test::TestFolders folders;
    ASSERT_TRUE(platform::ensureConfigFolder());
    const QString chosen = folders.path("green.jpg");
    QImage green(kMainPictureRect.size(), QImage::Format_RGB32);
    green.fill(QColor(40, 210, 90));
    ASSERT_TRUE(green.save(chosen, "JPEG", 100));
    ASSERT_NO_FATAL_FAILURE(StartTool());
    const Backdrops standard = BackdropsWith(QString());
    const Backdrops picked = BackdropsWith(chosen);
    Click(On("MAIN", "9"));

    ASSERT_NO_FATAL_FAILURE(ChooseBackground(chosen));
    Screenshot("14-new-background");
    std::vector<Control> lightingPage = always_;
    lightingPage.insert(lightingPage.end(), lighting_.begin(), lighting_.end());
    ExpectTheNewPictureBehind(lightingPage, picked, standard);
    // The pages not shown when the picture changed show it as soon as they are.
    Click(On("MAIN", "8"));
    Point(main_.topLeft() + QPoint(600, 660));
    Screenshot("15-new-background-sensitivity");
    ExpectTheNewPictureBehind(sensitivity_, picked, standard);
    Click(On("MAIN", "7"));
    Point(main_.topLeft() + QPoint(600, 660));
    ExpectTheNewPictureBehind(buttons_, picked, standard);

    // A cancelled dialog brings the default picture back, and so does a reset.
    Click(On("MAIN", "9"));
    ASSERT_NO_FATAL_FAILURE(ChooseBackground(QString()));
    ExpectTheNewPictureBehind(lightingPage, standard, picked);
    ASSERT_NO_FATAL_FAILURE(ChooseBackground(chosen));
    ExpectTheNewPictureBehind(lightingPage, picked, standard);
    Click(On("LIGHT", "9"));
    const QRect warning = DialogWindow(QSize(440, 250));
    ASSERT_FALSE(warning.isNull()) << "the reset was not asked about";
    Click(warning.topLeft() + skin_.Item("WARN_POS", "3").rect.toQRect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Windows().size() == 1; }, 5000)) << "the warning stayed";
    Point(main_.topLeft() + QPoint(600, 660));
    Screenshot("16-background-after-reset");
    ExpectTheNewPictureBehind(lightingPage, standard, picked);
}

// The tool over a configuration whose current profile, Alpha, is lit steadily in one colour, beside Beta; keys are
// typed where a user types them, and what an apply then writes is read back.
class TypedKeys : public ToolOnXvfb {
protected:
    static constexpr ColorRef kColour = MakeColorRef(10, 120, 230);

    void SetUp() override
    {
        ToolOnXvfb::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(test::StartCompanion(hid_, QStringLiteral(ZQ_HID)));
    }
    // Writes the configuration; profile 1 is the active one, so an apply shows in the file.
    void WriteSettings()
    {
        ProfileSet set;
        LoadConfiguration(set, QString(), files_.settings);
        set.Current = 0;
        set.Active = 1;
        ProfileRecord& alpha = set.profiles[0];
        alpha.Profil_Name = QStringLiteral("Alpha");
        alpha.Enable_light = 1;
        alpha.light_type = 0;
        alpha.Cycle_enable = 0;
        alpha.light_bright = 3;
        alpha.light_Color.fill(kColour);
        set.profiles[1].Profil_Name = QStringLiteral("Beta");
        ASSERT_TRUE(SaveAll(files_.settings, set));
    }
    // Lets the colour edits' second pass, applies and reads back what the apply wrote.
    ProfileSet ApplyAndRead()
    {
        QTest::qWait(1500);
        Click(On("MAIN", "5"));
        ProfileSet stored;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            LoadConfiguration(stored, QString(), files_.settings);
            return stored.Active == 0;
        })) << "the apply did not write the settings file";
        return stored;
    }
    void CloseTool()
    {
        Click(On("MAIN", "3"));
        EXPECT_TRUE(ToolEnds());
        Stop(tool_);
    }
    // The seven lighting colours as written.
    static std::array<ColorRef, kLightColors> Colours()
    {
        std::array<ColorRef, kLightColors> colours;
        colours.fill(kColour);
        return colours;
    }
    QPoint NameLabel(int slot) const { return On("MAIN", QByteArray::number(51 + slot).constData()); }

    test::TestFolders folders_;
    DataFiles files_ = DataFiles::ForCurrentUser();
};

TEST_F(TypedKeys, KeysOutsideTheColourEditsNeverChangeTheLightingColours)
{
    // The lighting page is never shown: its colour edits hold nothing a key could have put there.
    struct Case {
        const char* what;
        std::function<void()> type;
        const char* name;
    };
    const Case cases[] = {
        {"Escape on the button page",
         [this] {
             Click(main_.topLeft() + QPoint(600, 630));
             Key("Escape");
         },
         "Alpha"},
        {"a rename",
         [this] {
             DoubleClick(NameLabel(0));
             Type("Omega");
             Key("Return");
         },
         "Omega"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(WriteSettings());
        ASSERT_NO_FATAL_FAILURE(StartTool());
        c.type();
        const ProfileSet stored = ApplyAndRead();
        EXPECT_EQ(stored.profiles[0].Profil_Name.toQString(), c.name);
        EXPECT_EQ(stored.profiles[0].light_Color, Colours());
        CloseTool();
    }
}

TEST_F(TypedKeys, AfterARenameEndsTheKeysGoToTheWindowAndNotToAColourEdit)
{
    // On the lighting page, where the colour edits are shown: the digits typed after the rename must not reach them.
    struct Case {
        const char* what;
        std::function<void()> rename;
    };
    const Case cases[] = {
        {"cancelled",
         [this] {
             DoubleClick(NameLabel(0));
             Type("Gamma");
             Key("Escape");
         }},
        {"refused with warning 16",
         [this] {
             DoubleClick(NameLabel(0));
             Type("Beta");
             Key("Return");
             const QRect warning = DialogWindow(QSize(440, 250));
             ASSERT_FALSE(warning.isNull()) << "warning 16 did not show";
             Click(warning.topLeft() + skin_.Item("WARN_POS", "2").rect.toQRect().center());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(WriteSettings());
        ASSERT_NO_FATAL_FAILURE(StartTool());
        Click(On("MAIN", "9"));
        ASSERT_NO_FATAL_FAILURE(c.rename());
        Screenshot("11-after-rename");
        Type("12");
        const ProfileSet stored = ApplyAndRead();
        EXPECT_EQ(stored.profiles[0].Profil_Name.toQString(), "Alpha");
        EXPECT_EQ(stored.profiles[0].light_Color, Colours());
        CloseTool();
    }
}

// A value above 255 typed into the red field is held to 255, and the field shows 255 as the colour takes it: on the
// screen the red field then looks as the green one, which holds 255 already, but for the text cursor.
TEST_F(TypedKeys, ARedAboveTheRangeShows255InItsFieldOnceTaken)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings());
    ProfileSet set;
    LoadConfiguration(set, QString(), files_.settings);
    set.profiles[0].light_Color.fill(MakeColorRef(0, 255, 0));
    ASSERT_TRUE(SaveAll(files_.settings, set));
    ASSERT_NO_FATAL_FAILURE(StartTool());
    Click(On("MAIN", "9"));
    const QRect red = skin_.Item("LIGHT", "3").rect.toQRect();
    const QRect green = skin_.Item("LIGHT", "4").rect.toQRect();
    ASSERT_EQ(red.size(), green.size());
    for (const char* typed : {"300", "299", "999"}) {
        SCOPED_TRACE(typed);
        Click(On("LIGHT", "3"));
        Key("ctrl+a");
        Type(typed);
        QTest::qWait(1500);
        Screenshot("17-red-held-to-255");
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, main_.x(), main_.y(), main_.width(), main_.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        // The columns where the two fields differ: none, or the cursor's.
        std::vector<int> columns;
        for (int y = 0; y < red.height(); ++y)
            for (int x = 0; x < red.width(); ++x)
                if (shot.pixel(red.topLeft() + QPoint(x, y)) != shot.pixel(green.topLeft() + QPoint(x, y)))
                    columns.push_back(x);
        if (!columns.empty()) {
            const auto [left, right] = std::minmax_element(columns.begin(), columns.end());
            EXPECT_LE(*right - *left, 2) << "the red field does not show 255";
        }
    }
    const ProfileSet stored = ApplyAndRead();
    EXPECT_EQ(stored.profiles[0].light_Color[0], MakeColorRef(255, 255, 0));
    CloseTool();
}

// A button pressed and left before the release does nothing: close leaves the tool running, apply writes nothing.
TEST_F(TypedKeys, AReleaseDraggedOffAButtonDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings());
    const QByteArray before = test::ReadBytes(files_.settings);
    ASSERT_NO_FATAL_FAILURE(StartTool());
    for (const char* key : {"3", "5"}) {
        SCOPED_TRACE(key);
        const QPoint on = On("MAIN", key);
        const QPoint off = main_.topLeft() + QPoint(600, 630);
        Xdotool({"mousemove", QString::number(on.x()), QString::number(on.y()), "mousedown", "1", "mousemove",
                 QString::number(off.x()), QString::number(off.y()), "mouseup", "1"});
        QTest::qWait(1000);
        EXPECT_EQ(tool_.state(), QProcess::Running);
        EXPECT_EQ(test::ReadBytes(files_.settings), before);
    }
    CloseTool();
}

// Escape, or another program taking the keyboard, closes an open function menu; nothing is picked.
TEST_F(TypedKeys, EscapeOrAnotherProgramTakingTheFocusClosesAMenuWithoutAPick)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings());
    ASSERT_NO_FATAL_FAILURE(StartTool());
    QWidget other; // a window of another program
    other.setWindowTitle(QStringLiteral("another program"));
    other.setGeometry(main_.right() - 120, main_.bottom() - 120, 100, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const QRect f2 = skin_.Item("MOUSE", "F2").rect.toQRect().translated(main_.topLeft());
    const QPoint under = f2.bottomLeft() + QPoint(0, 1);
    const auto menuOpen = [&] {
        for (const QRect& rect : Windows())
            if ((rect.topLeft() - under).manhattanLength() <= 1)
                return true;
        return false;
    };
    struct Case {
        const char* what;
        std::function<void()> dismiss;
    };
    const Case cases[] = {
        {"Escape", [this] { Key("Escape"); }},
        {"another program takes the focus",
         [&other] {
             Xdotool({"windowfocus", "--sync", QString::number(other.winId())});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(f2.center());
        ASSERT_TRUE(QTest::qWaitFor(menuOpen)) << "the function menu did not open";
        Screenshot("12-function-menu-open");
        c.dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); })) << "the menu stayed open";
        EXPECT_EQ(tool_.state(), QProcess::Running);
    }
    const ProfileSet stored = ApplyAndRead();
    ProfileSet defaults;
    EXPECT_EQ(stored.profiles[0].ButtonAssigned[1].functionCode, defaults.profiles[0].ButtonAssigned[1].functionCode);
    CloseTool();
}

// A profile name too long for its label is read whole from the label's tooltip.
TEST_F(TypedKeys, ALongProfileNameShowsWholeInItsTooltip)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings());
    ProfileSet set;
    LoadConfiguration(set, QString(), files_.settings);
    set.profiles[1].Profil_Name = QStringLiteral("Tournament night, long range");
    ASSERT_TRUE(SaveAll(files_.settings, set));
    ASSERT_NO_FATAL_FAILURE(StartTool());
    const std::size_t windows = Windows().size();
    Point(NameLabel(1));
    Point(NameLabel(1) + QPoint(2, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().size() > windows; }, 5000)) << "no tooltip showed";
    Screenshot("13-long-name-tooltip");
    CloseTool();
}

// The companion killed while the tool is open: a change applied then is put into effect all the same, by a companion
// the apply starts again, and no warning shows.
TEST_F(TypedKeys, ApplyAfterTheCompanionWasKilledStartsItAgainAndPutsTheChangeIntoEffect)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings());
    ASSERT_NO_FATAL_FAILURE(StartTool());
    Stop(hid_);
    ASSERT_TRUE(QTest::qWaitFor([] { return platform::findWindow(kCompanionTitle) == 0; }));
    struct EndRestarted {
        ~EndRestarted() { test::EndDetachedCompanion(); }
    } endRestarted;

    Click(On("MAIN", "8"));
    const QRect polling = skin_.Item("SENSITIVITY", "5").rect.toQRect().translated(main_.topLeft());
    Click(QPoint(polling.left() + 2, polling.center().y()));
    Click(On("MAIN", "5"));

    const QString state = CompanionStateWith("polling-rate: 125 Hz\n");
    EXPECT_TRUE(state.contains("active-slot: 0\nname: Alpha\n")) << state.toStdString();
    EXPECT_TRUE(state.contains("polling-rate: 125 Hz\n")) << state.toStdString();
    EXPECT_NE(platform::findWindow(kCompanionTitle), 0u) << "no companion answers";
    EXPECT_TRUE(
        WindowsOf({"search", "--onlyvisible", "--name", QLatin1Char('^') + kWarningTitle + QLatin1Char('$')}).empty())
        << "a warning showed";
    Screenshot("14-apply-after-companion-killed");
    CloseTool();
}

// Quit and close-all from another program end the tool while its colour picker, a modal dialog, is open.
TEST_F(TypedKeys, QuitAndCloseEndTheToolWithTheColourPickerOpen)
{
    for (const char* command : {"quit", "close"}) {
        SCOPED_TRACE(command);
        ASSERT_NO_FATAL_FAILURE(StartTool());
        Click(On("MAIN", "8"));
        Click(On("SENSITIVITY", "21"));
        ASSERT_FALSE(DialogWindow(QSize(440, 250)).isNull()) << "the colour picker did not open";
        QProcess ctl;
        ctl.start(QStringLiteral(ZQ_CTL), {"send", command});
        ASSERT_TRUE(ctl.waitForFinished(10000));
        EXPECT_EQ(ctl.exitCode(), 0);
        EXPECT_TRUE(ToolEnds()) << "the tool is still running";
        EXPECT_EQ(tool_.exitStatus(), QProcess::NormalExit);
        Stop(tool_);
    }
}

} // namespace
} // namespace zq
