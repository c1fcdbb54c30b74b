#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "macro/ui/LibrarySelectionDialog.h"
#include "platform/WindowDirectory.h"
#include "tests/support/CompanionProcess.h"
#include "tests/support/DisplayLimits.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/ButtonsPage.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/SensitivityPage.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

namespace zq {
namespace {

using test::MainWindowFixture;

class MainWindowCommandsTest : public MainWindowFixture {
protected:
    // Opens row b's function menu and picks the item at position (and sub-position inside a group).
    void Assign(int row, int position, int subPosition = -1)
    {
        Click(QStringLiteral("MOUSE/F%1").arg(row + 1));
        PickFromMenu(position, subPosition);
    }
    std::uint8_t Code(int button) { return current().ButtonAssigned[static_cast<std::size_t>(button)].functionCode; }
};

TEST_F(MainWindowCommandsTest, FunctionMenuOpensUnderItsRowWithTheTopLevelFunctionsAndThreeGroups)
{
    CPeltaDlg& w = Open();
    // The first row's menu opens under it; the last row's, near the screen's bottom, above it, so it stays whole.
    const QRect screen = w.screen()->geometry();
    Click("MOUSE/F1");
    ASSERT_NE(window().OpenMenu(), nullptr);
    CPngListBtn* first = Control<CPngListBtn>("MOUSE/F1");
    EXPECT_EQ(window().OpenMenu()->pos(), first->mapToGlobal(QPoint(0, first->height())));
    ClickAt(&w, QPoint(400, 650));
    Click("MOUSE/F6");
    ASSERT_NE(window().OpenMenu(), nullptr);
    CPngListBtn* last = Control<CPngListBtn>("MOUSE/F6");
    ASSERT_GT(last->mapToGlobal(QPoint(0, last->height())).y() + window().OpenMenu()->height(), screen.bottom());
    EXPECT_EQ(window().OpenMenu()->geometry().bottom(), last->mapToGlobal(QPoint(0, 0)).y() - 1);
    EXPECT_TRUE(screen.contains(window().OpenMenu()->geometry().adjusted(0, 0, -18, 0)));

    ClickAt(&w, QPoint(400, 650));
    Click("MOUSE/F4");
    CBtnMenu* menu = window().OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ItemCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(menu->Item(i).id, 0xA0 + i);
    EXPECT_EQ(menu->Item(8).children.size(), 11u);
    EXPECT_EQ(menu->Item(9).children.size(), 8u);
    EXPECT_EQ(menu->Item(10).children.size(), 7u);
    EXPECT_EQ(menu->Item(1).text.toQString(), "Right click");
    EXPECT_EQ(w.buttonsPage().ButtonBeingAssigned(), 3);

    // The click that closes a menu opens none, even on the button that opened it.
    Click("MOUSE/F4");
    EXPECT_EQ(window().OpenMenu(), nullptr);
    Click("MOUSE/F4");
    EXPECT_NE(window().OpenMenu(), nullptr);
    // A click on the window's own surface closes it as well.
    ClickAt(&w, QPoint(400, 650));
    EXPECT_EQ(window().OpenMenu(), nullptr);
}

TEST_F(MainWindowCommandsTest, GroupPicksStoreTheSubItemsCodeAndClearTheEntry)
{
    Open();
    ButtonAssignment& button4 = current().ButtonAssigned[3];
    button4.events.events[0] = {0x15, 0, 1};
    button4.eventCount = 1;
    button4.repeatType = 2;
    Assign(3, 8, 3); // Multimedia > Next track
    EXPECT_EQ(Code(3), 0xB3);
    EXPECT_EQ(button4.eventCount, 0);
    EXPECT_EQ(button4.events, MacroEventBlock());
    EXPECT_EQ(button4.repeatType, 0);
    EXPECT_EQ(button4.libraryIndex, 0);
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F4")->Caption(), "Next track");

    Assign(5, 9, 7); // DPI and profiles > Profile cycle
    EXPECT_EQ(Code(5), 0xC7);
    Assign(4, 11); // Disable
    EXPECT_EQ(Code(4), 0xAB);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(MainWindowCommandsTest, TheLastPrimaryClickIsKeptWithWarning11)
{
    Open();
    Assign(0, 1); // right click for button 1, the only primary click
    EXPECT_EQ(warnings(), std::vector<int>{kWarnLastPrimaryClick});
    EXPECT_EQ(Code(0), 0xA0);
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F1")->Caption(), "Left click");

    // With a second primary click elsewhere, button 1 may change.
    Assign(1, 0);
    Assign(0, 1);
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(Code(1), 0xA0);
    EXPECT_EQ(Code(0), 0xA1);
}

TEST_F(MainWindowCommandsTest, AFifthMacroOrRecoilButtonIsRefusedWithWarning17)
{
    CPeltaDlg& w = Open();
    for (const int section : {0, 1})
        ASSERT_TRUE(w.live().macros().WriteMacro(section, true, "Macro", 0, 0, MacroEventBlock()));
    w.live().ReloadMacros();
    for (int b = 1; b <= 4; ++b) {
        current().ButtonAssigned[static_cast<std::size_t>(b)].functionCode = b % 2 ? 0xA6 : 0xA7;
        current().ButtonAssigned[static_cast<std::size_t>(b)].libraryIndex = 0;
    }
    const auto choose = [this](int row, int position) {
        return WithModal<LibrarySelectionDialog>([&] { Assign(row, position); },
                                                 [](LibrarySelectionDialog& dialog) { dialog.done(kDialogOk); });
    };
    EXPECT_FALSE(choose(5, 7)) << "a recoil profile for button 6: no selection";
    EXPECT_EQ(warnings(), std::vector<int>{kWarnTooManyMacroButtons});
    EXPECT_EQ(Code(5), 0xA3);
    EXPECT_FALSE(choose(5, 6)) << "a macro for button 6";
    EXPECT_EQ(warnings().size(), 2u);
    // Button 2 already plays a macro, and button 3 a recoil profile: each may choose again, a macro for both.
    for (const int row : {1, 2}) {
        current().ButtonAssigned[static_cast<std::size_t>(row)].libraryIndex = 1;
        EXPECT_TRUE(choose(row, 6)) << row;
        EXPECT_EQ(Code(row), 0xA6);
        EXPECT_EQ(current().ButtonAssigned[static_cast<std::size_t>(row)].libraryIndex, row == 1 ? 1 : 0)
            << "the macro the button played is preselected, else the first";
    }
    EXPECT_EQ(warnings().size(), 2u);
    // A plain function for a library button is always allowed and frees a place.
    Assign(1, 2);
    EXPECT_EQ(Code(1), 0xA2);
    EXPECT_EQ(warnings().size(), 2u);
}

TEST_F(MainWindowCommandsTest, PicksThatNoMenuOfTheWindowMadeChangeNothing)
{
    CPeltaDlg& w = Open();
    const ProfileRecord before = current();
    // No row was opened yet: a pick of a function, or of a DPI value, has nowhere to go.
    w.buttonsPage().OnFunctionPick(0xA1, 0);
    w.sensitivityPage().OnDpiPick(0);
    // A code the function menu does not hold is not stored either.
    Click("MOUSE/F2");
    w.buttonsPage().OnFunctionPick(0x7F, 0);
    w.buttonsPage().OnFunctionPick(0xA8, 0xC1);
    // A pick that arrives after the menu was closed without one goes nowhere.
    Click("MOUSE/F2");
    Click("MOUSE/F2");
    ASSERT_NE(window().OpenMenu(), nullptr);
    CBitmapListBtn* slot = window().OpenMenu()->Slots().at(1);
    ClickAt(slot, slot->rect().center());
    QTest::keyClick(&w, Qt::Key_Escape);
    Settle();
    ASSERT_EQ(window().OpenMenu(), nullptr);
    EXPECT_EQ(current(), before);
}

// Each menu's pick goes back to the part that opened it: a pick from the DPI menu changes the stage it was opened
// for, and nothing the other menus set.
TEST_F(MainWindowCommandsTest, APickGoesToThePartThatOpenedTheMenu)
{
    Open();
    ProfileRecord expected = current();
    ASSERT_NE(expected.DPI_Value[1], 0);
    ShowPage(kPageSensitivity);
    Click("SENSITIVITY/12");
    ASSERT_NE(window().OpenMenu(), nullptr);
    PickFromMenu(0);
    EXPECT_EQ(window().OpenMenu(), nullptr);
    expected.DPI_Value[1] = 0;
    EXPECT_EQ(current(), expected);
}

// Each slider, clicked at its ends, posts 0x446 and the value lands in its field.
TEST_F(MainWindowCommandsTest, SlidersPostTheirValuesIntoTheProfile)
{
    CPeltaDlg& w = Open();
    struct Case {
        int page;
        const char* name;
        int ProfileRecord::*field;
        int minimum;
        int maximum;
    };
    const Case cases[] = {
        {kPageSensitivity, "SENSITIVITY/2", &ProfileRecord::Mouse_Speed, 1, 10},
        {kPageSensitivity, "SENSITIVITY/3", &ProfileRecord::Scroll_Speed, 1, 10},
        {kPageSensitivity, "SENSITIVITY/4", &ProfileRecord::DBClick_Speed, 1, 10},
        {kPageSensitivity, "SENSITIVITY/5", &ProfileRecord::POLLRATE_VALUE, 0, 3},
        {kPageSensitivity, "SENSITIVITY/1", &ProfileRecord::DPI_Cur, 0, 3},
        {kPageLighting, "LIGHT/2", &ProfileRecord::light_speed, 1, 5},
        {kPageLighting, "LIGHT/1", &ProfileRecord::light_bright, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(c.page);
        auto* slider = Control<CPngHSliderBar>(c.name);
        ClickAt(slider, QPoint(slider->width() - 1, slider->height() / 2));
        Settle();
        EXPECT_EQ(current().*c.field, c.maximum);
        EXPECT_EQ(slider->Value(), c.maximum);
        ClickAt(slider, QPoint(0, slider->height() / 2));
        Settle();
        EXPECT_EQ(current().*c.field, c.minimum);
        EXPECT_EQ(slider->Value(), c.minimum);
    }
    // Brightness 0 is the lighting switched off, which takes the effect button and the speed with it.
    EXPECT_EQ(current().Enable_light, 0);
    EXPECT_FALSE(Control("LIGHT/6 ")->isEnabled());
    EXPECT_FALSE(Control("LIGHT/2")->isEnabled());
    // The DPI slider moved the shown stage with it.
    EXPECT_EQ(w.sensitivityPage().ShownStage(), 0);

    // A report beyond the range, as message 0x446 to the slider can make, is kept inside it.
    platform::sendMessage(w.sensitivityPage().Slider(kSliderPointerSpeed)->handle(), kMsgSliderValue, 99, 0);
    Settle();
    EXPECT_EQ(current().Mouse_Speed, 10);
}

TEST_F(MainWindowCommandsTest, SwitchesFlipTheirFieldAndShowTheirPartner)
{
    Open();
    ShowPage(kPageSensitivity);
    auto* scroll = Control<CPngHSliderBar>("SENSITIVITY/3");
    const int speed = scroll->Value();

    Click("SENSITIVITY/63");
    EXPECT_EQ(current().scroll_page, 1);
    EXPECT_FALSE(Control("SENSITIVITY/63")->isVisible());
    EXPECT_TRUE(Control("SENSITIVITY/64 ")->isVisible());
    EXPECT_FALSE(scroll->isEnabled()) << "page scrolling makes the scroll speed meaningless";
    EXPECT_EQ(scroll->Value(), speed);
    Click("SENSITIVITY/64 ");
    EXPECT_EQ(current().scroll_page, 0);
    EXPECT_TRUE(scroll->isEnabled());
    EXPECT_TRUE(Control("SENSITIVITY/63")->isVisible());

    Click("SENSITIVITY/61");
    EXPECT_EQ(current().mouse_enhance, 1);
    EXPECT_TRUE(Control("SENSITIVITY/62")->isVisible());
    Click("SENSITIVITY/62");
    EXPECT_EQ(current().mouse_enhance, 0);
    EXPECT_TRUE(Control("SENSITIVITY/61")->isVisible());
}

TEST_F(MainWindowCommandsTest, AStageSwitchedOffReadsXAndItsColourStopsReacting)
{
    if (!test::PointerCanBeMoved())
        GTEST_SKIP() << test::kPointerCannotBeMoved;
    CPeltaDlg& w = Open();
    ShowPage(kPageSensitivity);
    SensitivityPage& page = w.sensitivityPage();
    const int stage = page.ShownStage();
    ASSERT_EQ(stage, 1);

    QTest::mouseMove(&w, page.ColourRect(stage).center());
    Settle();
    EXPECT_EQ(page.HoveredStage(), stage);

    // Only the shown stage's value opens the DPI menu, under the value's place.
    ClickAt(&w, page.ValueRect(2).center());
    EXPECT_EQ(window().OpenMenu(), nullptr);
    ClickAt(&w, page.ValueRect(stage).center());
    CBtnMenu* menu = window().OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ItemCount(), 5);
    EXPECT_EQ(menu->Item(0).text.toQString(), "X");
    EXPECT_EQ(menu->Item(4).text.toQString(), "6400");
    EXPECT_EQ(menu->pos(), w.mapToGlobal(page.ValueRect(stage).bottomLeft() + QPoint(0, 1)));

    PickFromMenu(0);
    EXPECT_EQ(current().DPI_Value[1], 0);
    EXPECT_EQ(page.HoveredStage(), -1);
    QTest::mouseMove(&w, page.ColourRect(stage).center() + QPoint(1, 0));
    Settle();
    EXPECT_EQ(page.HoveredStage(), -1) << "a stage that is off does not react";

    ClickAt(&w, page.ValueRect(stage).center());
    PickFromMenu(1);
    EXPECT_EQ(current().DPI_Value[1], 1);
    QTest::mouseMove(&w, page.ColourRect(stage).center());
    Settle();
    EXPECT_EQ(page.HoveredStage(), stage);
}

TEST_F(MainWindowCommandsTest, RowBadgeAndSpotLightUpWhileThePointerIsOnTheirRow)
{
    if (!test::PointerCanBeMoved())
        GTEST_SKIP() << test::kPointerCannotBeMoved;
    CPeltaDlg& w = Open();
    ButtonsPage& page = w.buttonsPage();
    CPngListBtn* row3 = Control<CPngListBtn>("MOUSE/F3");
    QCursor::setPos(row3->mapToGlobal(row3->rect().center()));
    clock_.advance(kRowHoverIntervalMs);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(page.Badge(row)->IsHovered(), row == 2) << row;
        EXPECT_EQ(page.Spot(row)->IsHovered(), row == 2) << row;
    }
    // The spot on the mouse picture belongs to its row as well.
    CPngListBtn* spot5 = page.Spot(4);
    QCursor::setPos(spot5->mapToGlobal(spot5->rect().center()));
    clock_.advance(kRowHoverIntervalMs);
    EXPECT_FALSE(page.Badge(2)->IsHovered());
    EXPECT_TRUE(page.Badge(4)->IsHovered());
    // Off the button page the timer does not run.
    ShowPage(kPageSensitivity);
    EXPECT_FALSE(w.buttonsPage().IsTimerRunning(kTimerRowHover));
}

// The function menu of row 2 lies over the rows below it: the pointer on the menu is on no row, not on the row
// hidden underneath.
TEST_F(MainWindowCommandsTest, RowsUnderAnOpenMenuDoNotLightUp)
{
    if (!test::PointerCanBeMoved())
        GTEST_SKIP() << test::kPointerCannotBeMoved;
    CPeltaDlg& w = Open();
    ButtonsPage& page = w.buttonsPage();
    Click("MOUSE/F2");
    CBtnMenu* menu = window().OpenMenu();
    ASSERT_NE(menu, nullptr);
    // On a desktop the menu opens without taking the activation from the window; here the window takes it back.
    w.activateWindow();
    Settle();
    ASSERT_TRUE(w.isActiveWindow());
    const auto lit = [&page] {
        std::vector<int> rows;
        for (int row = 0; row < 6; ++row)
            if (page.Badge(row)->IsHovered() || page.Spot(row)->IsHovered())
                rows.push_back(row);
        return rows;
    };
    for (const char* covered : {"MOUSE/F4", "MOUSE/F6"}) {
        CPngListBtn* row = Control<CPngListBtn>(covered);
        const QPoint centre = row->mapToGlobal(row->rect().center());
        ASSERT_TRUE(menu->geometry().contains(centre)) << covered << " is not under the menu";
        QCursor::setPos(centre);
        clock_.advance(kRowHoverIntervalMs);
        EXPECT_EQ(lit(), std::vector<int>{}) << covered;
    }
    // A row the menu leaves free still follows the pointer, and the menu stays open.
    CPngListBtn* row1 = Control<CPngListBtn>("MOUSE/F1");
    QCursor::setPos(row1->mapToGlobal(row1->rect().center()));
    clock_.advance(kRowHoverIntervalMs);
    EXPECT_EQ(lit(), std::vector<int>{0});
    EXPECT_EQ(window().OpenMenu(), menu);
}

TEST_F(MainWindowCommandsTest, CloseButtonsEndTheRunWithoutWritingAndApplyAndCloseWithOk)
{
    struct Case {
        const char* button;
        int result;
        bool written;
    };
    const Case cases[] = {
        {"MAIN/3", kResultCancel, false}, {"MAIN/6", kResultCancel, false}, {"MAIN/4", kResultOk, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CPeltaDlg& w = Open();
        const QString settings = w.live().files().settings;
        current().Mouse_Speed = 9;
        Click(c.button);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), c.result);
        ProfileSet stored;
        LoadConfiguration(stored, QString(), settings);
        EXPECT_EQ(stored.profiles[0].Mouse_Speed == 9, c.written);
    }
    // A command whose id has every bit set closes as the close button does.
    CPeltaDlg& w = Open();
    platform::sendMessage(w.handle(), kMsgCommand, MakeWParam(0xFFFF, kNotifyClicked), 0);
    EXPECT_EQ(w.result(), kResultCancel);
}

TEST_F(MainWindowCommandsTest, ApplyThatCannotWriteSaysSoAndKeepsTheWindowAndItsEdits)
{
    CPeltaDlg& w = Open();
    current().Mouse_Speed = 9;
    // The configuration folder turns into a file: nothing can be written below it any more.
    const QString folder = QFileInfo(w.live().files().settings).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(test::WriteBytes(folder, "not a folder"));

    // Both files of the apply are named, in the order it writes them.
    Click("MAIN/5");
    EXPECT_EQ(warnings(), (std::vector<int>{kWarnMacrosNotSaved, kWarnSettingsNotSaved}));
    Click("MAIN/4");
    EXPECT_EQ(warnings().size(), 4u);
    EXPECT_TRUE(w.isVisible()) << "closing would lose the edits";
    EXPECT_EQ(current().Mouse_Speed, 9);
}

// An in-process companion that counts the applies it is told of.
class CountingCompanion : public platform::MessageTarget {
public:
    CountingCompanion() { platform::registerWindow(kCompanionTitle, this, platform::Reach::InProcess); }
    ~CountingCompanion() override { retireHandle(); }
    platform::LResult onMessage(quint32 msg, platform::WParam, platform::LParam) override
    {
        applies += msg == kMsgSettingsWritten;
        return 1;
    }
    int applies = 0;
};

TEST_F(MainWindowCommandsTest, ApplyWithAnUnwritableMacroLibraryNamesItAndStillPutsTheSettingsIntoEffect)
{
    for (const bool thenClose : {false, true}) {
        SCOPED_TRACE(thenClose ? "apply and close" : "apply");
        CPeltaDlg& w = Open();
        const DataFiles& files = w.live().files();
        // A folder where the macro library should be: that file alone cannot be written.
        QFile::remove(files.macros);
        ASSERT_TRUE(QDir().mkpath(files.macros));
        CountingCompanion companion;
        const std::size_t warningsBefore = warnings().size();
        current().Mouse_Speed = thenClose ? 7 : 9;

        Click(thenClose ? "MAIN/4" : "MAIN/5");
        EXPECT_EQ(std::vector<int>(warnings().begin() + static_cast<std::ptrdiff_t>(warningsBefore), warnings().end()),
                  std::vector<int>{kWarnMacrosNotSaved});
        EXPECT_EQ(ReadConfiguration(files.settings).profiles[0].Mouse_Speed, thenClose ? 7 : 9);
        EXPECT_EQ(companion.applies, 1) << "the settings that were written are put into effect";
        EXPECT_EQ(w.isVisible(), !thenClose);
        if (thenClose) {
            EXPECT_EQ(w.result(), kResultOk);
        }
        ASSERT_TRUE(QDir(files.macros).removeRecursively());
    }
}

// The companion the window started at its start is gone at the apply. The window starts it again from the same program
// and tells it; when that program cannot be started, the settings are in the file but not in effect, and the user is
// told so. Apply and close still closes: nothing would be lost.
TEST_F(MainWindowCommandsTest, ApplyStartsAGoneCompanionAgainOrSaysTheSettingsAreNotInEffect)
{
    struct Case {
        const char* name;
        QString program;
        bool restarted;
    };
    const Case cases[] = {{"restarted", QStringLiteral(ZQ_FAKE_COMPANION), true},
                          {"cannot start", folders_.path("no-companion/hid"), false}};
    for (const Case& c : cases) {
        for (const bool thenClose : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (thenClose ? ", apply and close" : ", apply"));
            companion_ = c.program;
            CPeltaDlg& w = Open();
            // The start waits for the companion a second only; on a busy machine it may answer later.
            if (c.restarted) {
                ASSERT_TRUE(platform::waitForWindow(kCompanionTitle, 10000));
            }
            test::EndDetachedCompanion();
            ASSERT_EQ(platform::findWindow(kCompanionTitle), 0u);
            const std::size_t warningsBefore = warnings().size();
            current().Mouse_Speed = thenClose ? 7 : 9;

            Click(thenClose ? "MAIN/4" : "MAIN/5");
            const std::vector<int> shown(warnings().begin() + static_cast<std::ptrdiff_t>(warningsBefore),
                                         warnings().end());
            EXPECT_EQ(shown, c.restarted ? std::vector<int>{} : std::vector<int>{kWarnNotInEffect});
            EXPECT_EQ(platform::findWindow(kCompanionTitle) != 0, c.restarted);
            EXPECT_EQ(ReadConfiguration(w.live().files().settings).profiles[0].Mouse_Speed, thenClose ? 7 : 9);
            EXPECT_EQ(w.isVisible(), !thenClose);
            test::EndDetachedCompanion();
        }
    }
}

TEST_F(MainWindowCommandsTest, ResetAsksFirstThenRestoresTheProfileAndTheDefaultPicture)
{
    CPeltaDlg& w = Open();
    const QString photo = folders_.path("photo.jpg");
    QImage(64, 64, QImage::Format_RGB32).save(photo, "JPEG");
    profiles().BGFilesPath = photo;
    w.SetMainPicture(photo);
    current().Mouse_Speed = 9;
    current().ButtonAssigned[2].functionCode = 0xB0;

    AnswerWarnings(kDialogCancel);
    Click("LIGHT/9");
    EXPECT_EQ(warnings(), std::vector<int>{kWarnConfirmReset});
    EXPECT_EQ(current().Mouse_Speed, 9);

    AnswerWarnings(kDialogOk);
    Click("LIGHT/9");
    EXPECT_EQ(warnings().size(), 2u);
    EXPECT_EQ(current().Mouse_Speed, 5);
    EXPECT_EQ(current().ButtonAssigned[2].functionCode, 0xA2);
    EXPECT_EQ(Control<CPngListBtn>("MOUSE/F3")->Caption(), "Middle click");
    EXPECT_TRUE(w.live().profiles().BGFilesPath.isEmpty());
    EXPECT_TRUE(w.surface().MainPicturePath().endsWith("BGDef.jpg"));
    EXPECT_EQ(Control<CPngListBtn>("MAIN/51")->Caption(), "Profile 1") << "the reset name gets its default again";
}

TEST_F(MainWindowCommandsTest, LibraryTabsShowOneListAtATime)
{
    CPeltaDlg& w = Open();
    // The recoil presets are there from the first start; the macro library is empty.
    EXPECT_FALSE(Control("macroList")->isVisible());
    EXPECT_FALSE(Control("recoilList")->isVisible());
    Click("MAIN/11");
    EXPECT_TRUE(Control("recoilList")->isVisible());
    EXPECT_TRUE(Control<CPngListBtn>("MAIN/11")->IsChecked());
    EXPECT_FALSE(Control<CPngListBtn>("MAIN/10")->IsChecked());
    ASSERT_TRUE(w.live().macros().WriteMacro(0, true, "Reload", 0, 0, MacroEventBlock()));
    w.live().ReloadMacros();
    Click("MAIN/10");
    EXPECT_TRUE(Control("macroList")->isVisible());
    EXPECT_FALSE(Control("recoilList")->isVisible());
}

} // namespace
} // namespace zq
