/*
 * Drives the colour picker from the main window's sensitivity page. Clicking a stage's colour
 * opens the picker modally, and a zero-delay timer queued before the click runs the test's actions
 * inside it. The main test picks twice from the spectrum, then leaves by OK, Cancel or the close
 * button. It expects only OK to store the picked colour in that stage and redraw it, and no other
 * stage may take that colour. A stage whose DPI value is zero must open no picker.
 */
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/CColorDlg.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/SensitivityPage.h"

#include <QTimer>

#include <functional>

namespace zq {
namespace {

class DpiColourPickTest : public test::MainWindowFixture {
protected:
    // Clicks the colour of a stage; if that opens the picker, `inPicker` acts on it while it runs modally. Returns
    // whether the picker opened.
    bool ClickColour(int stage, const std::function<void(CColorDlg&)>& inPicker)
    {
        bool opened = false;
        // Queued before the click so that it runs inside the picker's modal loop; if no picker is
        // visible, the click opened none and opened stays false.
        QTimer::singleShot(0, window_.get(), [&] {
            CColorDlg* picker = window_->findChild<CColorDlg*>();
            if (!picker || !picker->isVisible())
                return;
            opened = true;
            inPicker(*picker);
        });
        ClickAt(window_.get(), window().sensitivityPage().ColourRect(stage).center());
        Settle();
        return opened;
    }

    // Picks from the middle of the spectrum's left part, well inside the picture; the picked colour.
    ColorRef PickFromSpectrum(CColorDlg& picker)
    {
        // An offset of 60,60 from the picture's top-left lands on the spectrum, and the dialog's
        // current colour after the click is the pick.
        ClickAt(&picker, picker.PictureRect().topLeft() + QPoint(60, 60));
        return picker.Color();
    }
};

TEST_F(DpiColourPickTest, OkStoresThePickedColourAndEveryOtherWayOutKeepsTheStagesColour)
{
    struct Case {
        const char* name;
        // A pointer to a member function that selects which of the picker's buttons ends the run.
        CPngListBtn* (CColorDlg::*leaveBy)() const;
        bool stored;
    };
    const Case cases[] = {
        {"ok", &CColorDlg::OkButton, true},
        {"cancel", &CColorDlg::CancelButton, false},
        {"close", &CColorDlg::CloseButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPeltaDlg& w = Open();
        ShowPage(kPageSensitivity);
        const int stage = 2;
        const ColorRef before = MakeColorRef(10, 20, 30);
        // Value 3 gives the caption "3200 DPI: " checked below; the known colour 10,20,30 tells a
        // stored pick apart from an unchanged stage.
        current().DPI_Value[stage] = 3;
        current().DPI_Color[stage] = before;

        QString caption;
        ColorRef shownFirst = 0;
        ColorRef picked = 0;
        const bool opened = ClickColour(stage, [&](CColorDlg& picker) {
            caption = picker.Caption();
            shownFirst = picker.Color();
            picked = PickFromSpectrum(picker);
            PickFromSpectrum(picker); // several picks before leaving
            CPngListBtn* button = (picker.*c.leaveBy)();
            ClickAt(button, button->rect().center());
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(caption, "3200 DPI: ");
        // The picker must open on the stage's current colour.
        EXPECT_EQ(shownFirst, before);
        ASSERT_NE(picked, before);
        ASSERT_NE(picked, 0u) << "a spot of the spectrum, not the black of nothing drawn";

        const ColorRef expected = c.stored ? picked : before;
        EXPECT_EQ(current().DPI_Color[stage], expected);
        // Besides the stored value, the page must draw the expected colour at the centre of the
        // stage's swatch.
        EXPECT_EQ(Drawn().pixelColor(w.sensitivityPage().ColourRect(stage).center()), ColorFromColorRef(expected));
        for (const int other : {0, 1, 3})
            EXPECT_NE(current().DPI_Color[other], picked) << other;
    }
}

TEST_F(DpiColourPickTest, AStageThatIsOffOpensNoPicker)
{
    Open();
    ShowPage(kPageSensitivity);
    const int stage = 0;
    // A value of zero turns the stage off, so ClickColour must return false and the callback that
    // would close with OK never runs.
    current().DPI_Value[stage] = 0;
    const ColorRef before = current().DPI_Color[stage];
    EXPECT_FALSE(ClickColour(stage, [](CColorDlg& picker) { picker.done(kDialogOk); }));
    EXPECT_EQ(current().DPI_Color[stage], before);
}

} // namespace
} // namespace zq
