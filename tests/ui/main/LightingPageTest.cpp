/*
 * Tests the lighting page of the main window: which tools each effect offers, the brightness and
 * speed sliders, the palette swatches, the colour picture and the seven-colour slot choice. It
 * also covers the three colour edits that become the colour one second after the last key release.
 * Each test opens the window, writes lighting fields into the current profile and refreshes. It
 * then drives the page with clicks, keys, slider messages and the fixture's clock, and checks the
 * profile fields, which controls are shown or enabled, the cursor and the drawn pixels. Tests with
 * several cases reset window_ at the end of each, so the next case opens a new window.
 */
#include "ui/main/LightingPage.h"
#include "core/ConfigurationStore.h"
#include "session/SkinFile.h"
#include "tests/support/DisplayLimits.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/ProfileList.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

namespace zq {
namespace {

using test::MainWindowFixture;

// Effect numbers as stored in light_type, which are also positions in the effect menu; effects 3
// and 4 appear by number in the cases.
constexpr int kEffectSteady = 0;
constexpr int kEffectSevenColour = 1;
constexpr int kEffectSpectrum = 2;
constexpr int kEffectBreathing = 5;
constexpr int kEffectReactive = 6;

class LightingPageTest : public MainWindowFixture {
protected:
    LightingPage& page() { return window().lightingPage(); }
    // A report of the value, as the slider makes when it is dragged or sent message 0x446 itself.
    void Report(int slider, int value)
    {
        // The message goes straight to the slider's handle, so values no drag could give, such as
        // negatives, reach the page's handler.
        platform::sendMessage(page().Slider(slider)->handle(), kMsgSliderValue, value, 0);
        Settle();
    }

    // Opens the window on the lighting page with the given effect, lit, and colour cycling as given.
    void OpenWith(int effect, int cycle = 0)
    {
        Open();
        // Lit at brightness 3, with every lighting colour (10, 20, 30), so any colour change can
        // be seen.
        current().Enable_light = 1;
        current().light_bright = 3;
        current().light_type = effect;
        current().Cycle_enable = cycle;
        current().light_Color.fill(MakeColorRef(10, 20, 30));
        // FullRefresh comes before the page is shown so its controls start from these fields.
        window().FullRefresh();
        ShowPage(kPageLighting);
    }
    void ChooseEffect(int effect)
    {
        Click(QStringLiteral("LIGHT/6 "));
        // The effect is picked by its menu position, which carries the id kEffectPickFirst +
        // effect.
        PickFromMenu(effect);
    }
    // Swatch 0 is control LIGHT/21, so swatch 7 is LIGHT/28.
    void ClickSwatch(int index) { Click(QStringLiteral("LIGHT/%1").arg(21 + index)); }
    QRect ColourPicture() const { return window().Skin().Item(kSectionLightPic, QStringLiteral("1")).rect.toQRect(); }
    QRect EditsLabel() const { return window().Skin().Item(kSectionLightText, QStringLiteral("7")).rect.toQRect(); }
    // Counts pixels with a grey level above 200 over the area, edges included. Tests compare the
    // count with 20 to tell whether the edits' label text was drawn.
    static int BrightPixelsIn(const QImage& image, const QRect& area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) > 200;
        return count;
    }
    QRect Slot(int slot) const
    {
        // Slot 0 is skin item 51 of the lighting section, so slot 4 is item 55.
        return window().Skin().Item(kSectionLight, QString::number(51 + slot)).rect.toQRect();
    }
    bool AllLightColoursAre(ColorRef colour)
    {
        return std::all_of(current().light_Color.begin(), current().light_Color.end(),
                           [colour](ColorRef c) { return c == colour; });
    }
    void TypeInto(int channel, const QString& text)
    {
        CClrEdit* edit = page().Edit(channel);
        edit->setFocus();
        // Selecting all first makes the typed text replace the value shown rather than add to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(LightingPageTest, EffectMenuListsTheSevenEffectsUnderItsButton)
{
    OpenWith(kEffectSteady);
    auto* button = Control<CPngListBtn>("LIGHT/6 ");
    Click("LIGHT/6 ");
    CBtnMenu* menu = window().OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ItemCount(), 7);
    for (int effect = 0; effect < 7; ++effect) {
        EXPECT_EQ(menu->Item(effect).id, kEffectPickFirst + effect);
        EXPECT_EQ(menu->Item(effect).text.toQString(), window().Skin().Text(kEffectPickFirst + effect));
    }
    // The menu opens at the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
    // The click that closes the menu opens no new one.
    Click("LIGHT/6 ");
    EXPECT_EQ(window().OpenMenu(), nullptr);
}

TEST_F(LightingPageTest, EachEffectDecidesWhichToolsAreOffered)
{
    // The cursor checks need real pointer moves, so the test is skipped where the pointer cannot
    // be moved.
    if (!test::PointerCanBeMoved())
        GTEST_SKIP() << test::kPointerCannotBeMoved;
    struct Case {
        int effect;
        int cycle;
        int mode;
        bool brightness;
        bool edits;
        bool cycleOn;
        bool cycleOff;
        bool paletteTakes;
    };
    // Steady and breathing offer the edits and palette only while not cycling; with cycling on
    // they show the off button instead. Seven-colour (mode 2) and the mode 3 effects 2 to 4 offer
    // neither brightness nor colour tools. Reactive (mode 0) keeps brightness, edits and palette
    // whether cycling is on or off, and shows no cycle button.
    const Case cases[] = {
        {kEffectSteady, 0, 1, true, true, true, false, true},
        {kEffectSteady, 1, 1, true, false, false, true, false},
        {kEffectBreathing, 0, 1, true, true, true, false, true},
        {kEffectBreathing, 1, 1, true, false, false, true, false},
        {kEffectSevenColour, 0, 2, false, false, false, false, false},
        {kEffectSpectrum, 0, 3, false, false, false, false, false},
        {3, 0, 3, false, false, false, false, false},
        {4, 1, 3, false, false, false, false, false},
        {kEffectReactive, 0, 0, true, true, false, false, true},
        {kEffectReactive, 1, 0, true, true, false, false, true},
    };
    OpenWith(kEffectSteady);
    const QPoint pictureSpot = ColourPicture().center();
    // The picture as drawn when it gives colour, taken once from a steady page as the reference
    // for the faded check.
    const QRgb litPicture = Drawn().pixel(pictureSpot);
    window_.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " cycle " << c.cycle);
        // Start from a different effect, so the menu pick is what sets everything.
        OpenWith(c.effect == kEffectSteady ? kEffectSpectrum : kEffectSteady, c.cycle);
        ChooseEffect(c.effect);
        EXPECT_EQ(current().light_type, c.effect);
        EXPECT_EQ(Control<CPngListBtn>("LIGHT/6 ")->Caption(), window().Skin().Text(kEffectPickFirst + c.effect));
        EXPECT_EQ(page().Mode(), c.mode);
        EXPECT_EQ(Control("LIGHT/1")->isEnabled(), c.brightness);
        EXPECT_EQ(Control("LIGHT/3")->isVisible(), c.edits);
        EXPECT_EQ(Control("LIGHT/7")->isVisible(), c.cycleOn);
        EXPECT_EQ(Control("LIGHT/8")->isVisible(), c.cycleOff);
        // What does nothing does not look as if it did: the edits' label goes with them, and the palette and the
        // colour picture fade and take no picker cursor while they give no colour.
        const QImage drawn = Drawn();
        EXPECT_EQ(BrightPixelsIn(drawn, EditsLabel()) > 20, c.edits);
        // The picture matches the lit reference only when the palette gives colour; otherwise it
        // is drawn faded.
        EXPECT_EQ(drawn.pixel(pictureSpot) == litPicture, c.paletteTakes);
        EXPECT_EQ(page().Swatch(7)->isEnabled(), c.paletteTakes);
        QTest::mouseMove(&window(), pictureSpot);
        EXPECT_EQ(window().cursor().shape() == Qt::CrossCursor, c.paletteTakes);
        // A move to where the pointer already is would not reach the next window.
        QTest::mouseMove(&window(), QPoint(1, 1));
        ClickSwatch(7);
        // Swatch 7 changes every lighting colour only where the palette takes.
        EXPECT_EQ(AllLightColoursAre(ColorPalette[7]), c.paletteTakes);
        window_.reset();
    }
}

TEST_F(LightingPageTest, BrightnessZeroTurnsTheLightingOffAndAnyOtherValueBackOn)
{
    OpenWith(kEffectSevenColour);
    EXPECT_EQ(page().Mode(), 2);
    // Brightness 0 turns lighting off and page mode 0, even for seven-colour.
    Report(kSliderBrightness, 0);
    EXPECT_EQ(current().Enable_light, 0);
    EXPECT_EQ(current().light_bright, 0);
    EXPECT_EQ(page().Mode(), 0);
    EXPECT_FALSE(Control("LIGHT/6 ")->isEnabled());
    EXPECT_FALSE(Control("LIGHT/2")->isEnabled());
    // Lighting off takes colours from the palette whatever the effect.
    ClickSwatch(3);
    EXPECT_TRUE(AllLightColoursAre(ColorPalette[3]));

    // light_type is still seven-colour, so the mode returns to 2.
    Report(kSliderBrightness, 3);
    EXPECT_EQ(current().Enable_light, 1);
    EXPECT_EQ(current().light_bright, 3);
    EXPECT_EQ(Control<CPngHSliderBar>("LIGHT/1")->Value(), 3);
    EXPECT_EQ(page().Mode(), 2);
    EXPECT_TRUE(Control("LIGHT/6 ")->isEnabled());
    EXPECT_TRUE(Control("LIGHT/2")->isEnabled());
}

TEST_F(LightingPageTest, CyclingBlocksTheColourToolsUntilItIsTurnedOff)
{
    OpenWith(kEffectSteady, 1);
    const QPoint inPicture = ColourPicture().center();
    ClickSwatch(5);
    ClickAt(&window(), inPicture);
    // With cycling on, neither the swatch nor the picture changes a colour.
    EXPECT_TRUE(AllLightColoursAre(MakeColorRef(10, 20, 30)));

    // LIGHT/8 turns cycling off and LIGHT/7 turns it on; each swaps which of the two is visible.
    Click("LIGHT/8");
    EXPECT_EQ(current().Cycle_enable, 0);
    EXPECT_TRUE(Control("LIGHT/3")->isVisible());
    EXPECT_TRUE(Control("LIGHT/7")->isVisible());
    EXPECT_FALSE(Control("LIGHT/8")->isVisible());
    ClickSwatch(5);
    EXPECT_TRUE(AllLightColoursAre(ColorPalette[5]));

    Click("LIGHT/7");
    EXPECT_EQ(current().Cycle_enable, 1);
    EXPECT_FALSE(Control("LIGHT/3")->isVisible());
}

TEST_F(LightingPageTest, ColourPictureGivesTheColourShownUnderThePointer)
{
    OpenWith(kEffectReactive);
    const QRect picture = ColourPicture();
    // A third of the way across and 10 pixels above the bottom edge; the assert below makes sure
    // this spot's colour differs from the centre's.
    const QPoint spot(picture.left() + picture.width() / 3, picture.bottom() - 10);
    const QRgb shown = Drawn().pixel(spot);
    ASSERT_NE(shown, Drawn().pixel(picture.center())) << "pick a spot whose colour tells it apart";
    ClickAt(&window(), spot);
    // The pixel's red, green and blue become every lighting colour.
    EXPECT_TRUE(AllLightColoursAre(MakeColorRef(qRed(shown), qGreen(shown), qBlue(shown))));
    // The preview and the edits follow at the next paint.
    Drawn();
    // The edits show the taken colour's red and blue.
    EXPECT_EQ(page().Edit(0)->text(), QString::number(qRed(shown)));
    EXPECT_EQ(page().Edit(2)->text(), QString::number(qBlue(shown)));
}

TEST_F(LightingPageTest, PickerCursorOnlyOverTheColourPictureOfTheLightingPage)
{
    if (!test::PointerCanBeMoved())
        GTEST_SKIP() << test::kPointerCannotBeMoved;
    OpenWith(kEffectSteady);
    const QPoint inPicture = ColourPicture().center();
    QTest::mouseMove(&window(), inPicture);
    EXPECT_EQ(window().cursor().shape(), Qt::CrossCursor);
    // Five pixels up and left of the picture's corner the cursor is an arrow again.
    QTest::mouseMove(&window(), ColourPicture().topLeft() - QPoint(5, 5));
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
    ShowPage(kPageButtons);
    QTest::mouseMove(&window(), inPicture);
    // The same point on the buttons page gives no picker cursor.
    EXPECT_NE(window().cursor().shape(), Qt::CrossCursor);
}

TEST_F(LightingPageTest, SevenColourEffectOnlyTakesTheSlotChoice)
{
    OpenWith(kEffectSevenColour);
    ClickSwatch(2);
    ClickAt(&window(), ColourPicture().center());
    // Seven-colour ignores swatches and the picture: the colours stay as opened.
    EXPECT_TRUE(AllLightColoursAre(MakeColorRef(10, 20, 30)));

    ClickAt(&window(), Slot(4).center());
    EXPECT_EQ(current().light_bright_colorID, 4);
    Drawn();
    // The edits show the chosen slot's colour.
    const ColorRef slot = current().light_Cycle[4];
    // ColorRef keeps red in the low byte and blue in bits 16 to 23, as the masks read them.
    EXPECT_EQ(page().Edit(0)->text(), QString::number(slot & 0xFF));
    EXPECT_EQ(page().Edit(2)->text(), QString::number((slot >> 16) & 0xFF));

    // Outside mode 2 the slot area is plain background.
    window_.reset();
    OpenWith(kEffectSteady);
    ClickAt(&window(), Slot(4).center());
    // The click at the slot spot on a steady page leaves the slot choice unset.
    EXPECT_NE(current().light_bright_colorID, 4);
}

TEST_F(LightingPageTest, EditsBecomeTheColourOneSecondAfterTheLastKeyRelease)
{
    OpenWith(kEffectSteady);
    // Red gets 300, green gets letters, and then, 600 ms later, blue gets 7.
    TypeInto(0, QStringLiteral("300"));
    TypeInto(1, QStringLiteral("abc"));
    clock_.advance(600);
    TypeInto(2, QStringLiteral("7"));
    // The last release restarted the wait.
    clock_.advance(600);
    // At 1200 ms the last release was 600 ms ago, so nothing is taken yet.
    EXPECT_TRUE(AllLightColoursAre(MakeColorRef(10, 20, 30)));
    EXPECT_TRUE(page().IsTimerRunning(kTimerColourEdits));
    clock_.advance(400);
    // At 1600 ms, one second after the last release, 300 is held to 255 and the letters give 0.
    EXPECT_TRUE(AllLightColoursAre(MakeColorRef(255, 0, 7)));
    EXPECT_FALSE(page().IsTimerRunning(kTimerColourEdits));
    // The fields show the colour taken as it is taken, before anything paints: text set while the window paints is
    // drawn only in part.
    EXPECT_EQ(page().Edit(0)->text(), "255");
    EXPECT_EQ(page().Edit(1)->text(), "0");
    Drawn();
    EXPECT_EQ(page().Edit(0)->text(), "255");
    EXPECT_EQ(page().Edit(1)->text(), "0");
    EXPECT_EQ(page().Edit(2)->text(), "7");
}

TEST_F(LightingPageTest, TypingElsewhereLeavesColoursOfEffectsWithoutEditsAlone)
{
    // Hidden edits still hold numbers (the slot colour, or the first lighting colour); typing a profile name must not
    // make them every lighting colour.
    struct Case {
        int effect;
        bool lit;
    };
    // Seven-colour lit, seven-colour off, and spectrum off: none shows edits in use.
    const Case cases[] = {{kEffectSevenColour, true}, {kEffectSevenColour, false}, {kEffectSpectrum, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << (c.lit ? " lit" : " off"));
        OpenWith(c.effect);
        if (!c.lit)
            Report(kSliderBrightness, 0);
        for (int slot = 0; slot < kLightColors; ++slot)
            current().light_Color[static_cast<std::size_t>(slot)] = MakeColorRef(slot, 2 * slot, 3 * slot);
        const auto colours = current().light_Color;
        Drawn();
        ProfileList& profiles = window().profileList();
        // A double click on MAIN/51 starts renaming a profile; the typed x goes into the rename
        // edit.
        DoubleClick(QStringLiteral("MAIN/51"));
        ASSERT_TRUE(profiles.RenameInProgress());
        QTest::keyClicks(profiles.RenameEdit(), QStringLiteral("x"));
        // Typing elsewhere still starts the edits' timer, so the colours are checked once its
        // second has passed.
        EXPECT_TRUE(page().IsTimerRunning(kTimerColourEdits));
        clock_.advance(1000);
        EXPECT_EQ(current().light_Color, colours);
        window_.reset();
    }
}

TEST_F(LightingPageTest, AKeyOutsideTheColourEditsLeavesTheColoursAsTheyAre)
{
    // Two profiles lit steadily, an effect whose edits are in use; profile 1 is shown on the button page while the
    // edits show nothing of it: the lighting page was never drawn, or drawn for profile 0.
    const ColorRef drawn = MakeColorRef(90, 80, 70);
    const ColorRef kept = MakeColorRef(10, 20, 30);
    for (const bool drawnBefore : {false, true}) {
        SCOPED_TRACE(drawnBefore ? "drawn for profile 0" : "never drawn");
        Open();
        ProfileSet& set = profiles();
        for (const int slot : {0, 1}) {
            ProfileRecord& profile = set.profiles[static_cast<std::size_t>(slot)];
            profile.Enable_light = 1;
            profile.light_bright = 3;
            profile.light_type = kEffectSteady;
            profile.Cycle_enable = 0;
            // Profile 0 gets the colour the edits may show and profile 1 the one that must stay.
            profile.light_Color.fill(slot == 0 ? drawn : kept);
        }
        window().FullRefresh();
        if (drawnBefore) {
            ShowPage(kPageLighting);
            Drawn();
            ShowPage(kPageButtons);
        }
        // MAIN/13 switches to profile 1, as the assert confirms.
        Click(QStringLiteral("MAIN/13"));
        ASSERT_EQ(set.Current, 1);

        // Escape goes to the window, not an edit, yet it starts the timer; when it runs out,
        // profile 1 keeps its colours.
        QTest::keyClick(&window(), Qt::Key_Escape);
        EXPECT_TRUE(page().IsTimerRunning(kTimerColourEdits));
        clock_.advance(1000);
        EXPECT_TRUE(AllLightColoursAre(kept));
        window_.reset();
    }
}

TEST_F(LightingPageTest, OnlyAClickPutsTheKeyboardIntoAColourEdit)
{
    OpenWith(kEffectSteady);
    Drawn();
    const auto inAnEdit = [this] {
        for (int channel = 0; channel < 3; ++channel)
            if (page().Edit(channel)->hasFocus())
                return true;
        return false;
    };
    // Typed digits would otherwise become a colour the user never meant to change.
    QApplication::setActiveWindow(nullptr);
    // Deactivating and reactivating the window must not hand focus to an edit.
    QApplication::setActiveWindow(&window());
    Settle();
    EXPECT_FALSE(inAnEdit()) << "window activated again";
    // Tab goes to whichever widget has focus, or to the window if none does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_Tab);
    EXPECT_FALSE(inAnEdit()) << "Tab";
    // A click inside the green edit is what gives it focus.
    ClickAt(page().Edit(1), page().Edit(1)->rect().center());
    EXPECT_TRUE(page().Edit(1)->hasFocus());
}

TEST_F(LightingPageTest, ATypedColourIsTakenBeforeTheNextCommandActs)
{
    // Red is typed; the next action comes before the edits' second is over.
    struct Case {
        const char* what;
        std::function<void()> next;
        bool written;
    };
    // Apply (MAIN/5) and apply-and-close (MAIN/4) write the settings file. A page switch, a
    // profile switch or a repaint followed by the wait only take the colour into the profile.
    const Case cases[] = {
        {"apply", [this] { Click(QStringLiteral("MAIN/5")); }, true},
        {"apply and close", [this] { Click(QStringLiteral("MAIN/4")); }, true},
        {"page switch", [this] { ShowPage(kPageSensitivity); }, false},
        {"profile switch", [this] { Click(QStringLiteral("MAIN/13")); }, false},
        {"a repaint first",
         [this] {
             Drawn();
             clock_.advance(1000);
         },
         false},
    };
    // Green and blue keep the opened 20 and 30, so typing 200 in red gives (200, 20, 30).
    const ColorRef typed = MakeColorRef(200, 20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWith(kEffectSteady);
        ProfileSet& set = profiles();
        // Profile 1 gets its own colour so a late write into it would show.
        set.profiles[1].light_Color.fill(MakeColorRef(1, 2, 3));
        Drawn();
        TypeInto(0, QStringLiteral("200"));
        c.next();
        EXPECT_EQ(set.profiles[0].light_Color[0], typed);
        // The first and seventh entries both hold the typed colour, so it went to every lighting
        // colour.
        EXPECT_EQ(set.profiles[0].light_Color[6], typed);
        if (c.written) {
            EXPECT_EQ(ReadConfiguration(window().live().files().settings).profiles[0].light_Color[0], typed);
        }
        // Nothing is left over for another profile.
        clock_.advance(1000);
        EXPECT_EQ(set.profiles[1].light_Color[0], MakeColorRef(1, 2, 3));
        window_.reset();
    }
}

TEST_F(LightingPageTest, LightingSwitchedOffWithAnyEffectIsSwitchedOnFromTheBrightnessSlider)
{
    for (int effect = 0; effect < 7; ++effect) {
        SCOPED_TRACE(effect);
        // As a file holds it: lighting off, brightness 0, any effect.
        ProfileSet stored;
        // The stored settings are read, profile 0 is changed and saved, and Open then loads the
        // window from that file.
        LoadConfiguration(stored, QString(), DataFiles::ForCurrentUser().settings);
        stored.profiles[0].Enable_light = 0;
        stored.profiles[0].light_bright = 0;
        stored.profiles[0].light_type = effect;
        ASSERT_TRUE(SaveAll(DataFiles::ForCurrentUser().settings, stored));
        Open();
        ShowPage(kPageLighting);
        ASSERT_EQ(current().Enable_light, 0);
        ASSERT_EQ(current().light_type, effect);

        auto* brightness = Control<CPngHSliderBar>("LIGHT/1");
        EXPECT_TRUE(brightness->isEnabled());
        // A click two pixels from the right end of the slider gives brightness 5, the top of its
        // range.
        ClickAt(brightness, QPoint(brightness->width() - 2, brightness->height() / 2));
        Settle();
        EXPECT_EQ(current().Enable_light, 1);
        EXPECT_EQ(current().light_bright, 5);
        // Once on, every effect can be chosen and the speed set.
        EXPECT_TRUE(Control("LIGHT/6 ")->isEnabled());
        EXPECT_TRUE(Control("LIGHT/2")->isEnabled());
        window_.reset();
    }
}

TEST_F(LightingPageTest, SliderReportsBeyondTheRangeAreHeldToIt)
{
    OpenWith(kEffectSteady);
    constexpr int kHuge = std::numeric_limits<int>::max();
    struct Case {
        int slider;
        int reported;
        int stored;
    };
    // Brightness is held to 0 to 5 and speed to 1 to 5, including the largest and most negative
    // int.
    const Case cases[] = {
        {kSliderBrightness, 9, 5}, {kSliderBrightness, kHuge, 5}, {kSliderBrightness, -4, 0},
        {kSliderLightSpeed, 0, 1}, {kSliderLightSpeed, 99, 5},    {kSliderLightSpeed, -kHuge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slider << " " << c.reported);
        Report(c.slider, c.reported);
        const int field = c.slider == kSliderBrightness ? current().light_bright : current().light_speed;
        EXPECT_EQ(field, c.stored);
        // The slider is set back to the held value, not the reported one.
        EXPECT_EQ(page().Slider(c.slider)->Value(), c.stored);
    }
    // Held the same way, a brightness above the range switches the lighting on again.
    Report(kSliderBrightness, 12);
    EXPECT_EQ(current().light_bright, 5);
    EXPECT_EQ(current().Enable_light, 1);
}

TEST_F(LightingPageTest, EffectPicksBeyondTheMenuAreIgnored)
{
    OpenWith(kEffectSteady);
    // The menu holds seven effects; its handler takes no code beyond them.
    for (const int code : {0x47, kEffectPickLast})
        page().OnEffectPick(code);
    EXPECT_EQ(current().light_type, kEffectSteady);
    EXPECT_EQ(Control<CPngListBtn>("LIGHT/6 ")->Caption(), window().Skin().Text(kEffectPickFirst));
}

} // namespace
} // namespace zq
