/*
 * Tests the tip bubble against a temporary skin folder that holds a 40×34 blue picture and, when a
 * test writes one, a mask. A mask whose top 28 rows are black gives the window its size and shape.
 * A missing mask leaves it rectangular without any error, while an all-white mask is reported once
 * through the error callback. The bubble must draw white text over an accent fill. Through the
 * ValueBubble interface it shows as a pop-up whose transient parent is the slider's window, and it
 * moves while shown.
 */
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/WindowSkin.h"
#include "ui/dialogs/CTipDlg.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace zq {
namespace {

class TipDlgTest : public testing::Test {
protected:
    // Every test gets the picture; tip.bmp exists only after a test calls writeMask.
    TipDlgTest() { skin_.writeImage("skins/tip.jpg", test::Solid(QSize(40, 34), Qt::blue)); }

    void writeMask(bool empty)
    {
        QImage mask(40, 34, QImage::Format_RGB32);
        mask.fill(Qt::white);
        // Black marks the shape: rows 0 to 27 across the full width give the region 0,0,40,28, and
        // the white bottom six rows are cut away; with empty set, nothing is black.
        if (!empty)
            for (int y = 0; y < 28; ++y)
                for (int x = 0; x < 40; ++x)
                    mask.setPixel(x, y, qRgb(0, 0, 0));
        skin_.writeImage("skins/tip.bmp", mask);
    }

    test::SkinFolder skin_;
    int errors_ = 0;
    const ErrorBox countErrors_ = [this](QWidget*) { ++errors_; };
};

TEST_F(TipDlgTest, TakesSizeAndShapeFromItsMaskAndShowsZeroUntilTold)
{
    writeMask(false);
    CTipDlg tip(SkinFile::kFallbackFontFace, countErrors_);
    EXPECT_EQ(tip.size(), QSize(40, 34));
    EXPECT_EQ(tip.mask(), QRegion(0, 0, 40, 28));
    EXPECT_EQ(tip.Text(), "0");
    EXPECT_FALSE(tip.IsShown());

    // The accent fill covers the tip picture; the text is white.
    QImage shot = test::Render(&tip);
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(255, 103, 97));
    const auto whitePixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(Qt::white);
        return count;
    };
    // The white pixel count measures how much text is drawn: "10" has two glyphs against one for
    // "0", so its count must be larger.
    const int zero = whitePixels(shot);
    EXPECT_GT(zero, 0);
    tip.SetText("10");
    EXPECT_GT(whitePixels(test::Render(&tip)), zero);
    EXPECT_EQ(errors_, 0);
}

TEST_F(TipDlgTest, AnUnusableShapeIsAnErrorButAMissingOneIsNot)
{
    {
        CTipDlg rectangular(SkinFile::kFallbackFontFace, countErrors_);
        // No tip.bmp has been written in this fixture yet, so the mask stays empty and no error is
        // counted.
        EXPECT_TRUE(rectangular.mask().isEmpty());
        EXPECT_EQ(errors_, 0);
    }
    writeMask(true);
    CTipDlg refused(SkinFile::kFallbackFontFace, countErrors_);
    // The all-white mask is the unusable case: one error, and the window stays rectangular.
    EXPECT_EQ(errors_, 1);
    EXPECT_TRUE(refused.mask().isEmpty());
}

TEST_F(TipDlgTest, AsTheSlidersBubbleItIsAPopUpOfTheSlidersWindow)
{
    writeMask(false);
    // A raw pointer is kept so the test can still read the widget's position after ownership moves
    // to the ValueBubble pointer.
    auto made = std::make_unique<CTipDlg>(SkinFile::kFallbackFontFace, countErrors_);
    CTipDlg* tip = made.get();
    std::unique_ptr<ValueBubble> bubble = std::move(made);

    // The bubble is a pop-up of the window its slider lies in, so the window system keeps it beside that window.
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    QWidget slider(&window);
    window.show();
    bubble->ShowAt(slider, QPoint(30, 40));
    EXPECT_TRUE(bubble->IsShown());
    // The point passed to ShowAt is expected back unchanged as the tip's position.
    EXPECT_EQ(tip->pos(), QPoint(30, 40));
    ASSERT_NE(tip->windowHandle(), nullptr);
    EXPECT_EQ(tip->windowHandle()->transientParent(), window.windowHandle());

    // Shown again at another place while it shows, as the thumb moves.
    bubble->ShowAt(slider, QPoint(60, 45));
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_EQ(tip->pos(), QPoint(60, 45));
    bubble->HideBubble();
    EXPECT_FALSE(bubble->IsShown());
}

} // namespace
} // namespace zq
