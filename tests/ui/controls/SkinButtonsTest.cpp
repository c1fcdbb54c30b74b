/*
 * Checks the skin makers for list buttons and colour swatches against a skin folder that each test
 * writes. A skin line names an image set, a place, a size and a caption, and the made control must
 * take that geometry and text and paint the named images. The button fixture's error box only
 * counts reports, so a test can assert how many shapes were refused. The group tests check that
 * selecting by handle marks one member, and that a swatch's tint passes along its followers.
 */
#include "ui/controls/SkinButtons.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/WindowSkin.h"

#include <gtest/gtest.h>

#include <array>

namespace zq {
namespace {

// A skin folder with the shared btnPng set, an Apply icon set and a plain button set, over a flat backdrop.
class MakeSkinButtonTest : public testing::Test {
protected:
    MakeSkinButtonTest() : backdrop_(400, 300, QImage::Format_ARGB32_Premultiplied)
    {
        backdrop_.fill(QColor(5, 6, 7));
        // Every face is 100 x 30 like the skin lines below, so a pixel such as (95, 25) lies on
        // the face and clear of a 16 x 16 icon at the top left.
        const QSize face(100, 30);
        // The shared set has a normal and an over image but no down image, which the checked-state
        // assertion relies on.
        skin_.writeImage("skins/btnPng_normal.png", test::Solid(face, QColor(40, 40, 40)));
        skin_.writeImage("skins/btnPng_over.png", test::Solid(face, QColor(60, 60, 60)));
        skin_.writeImage("skins/Apply_normal.png", test::Solid(QSize(16, 16), QColor(0, 255, 0)));
        skin_.writeImage("skins/Apply_over.png", test::Solid(QSize(16, 16), QColor(255, 255, 0)));
        skin_.writeImage("skins/Plain_normal.png", test::Solid(face, QColor(0, 0, 90)));
    }

    test::SkinFolder skin_;
    test::RecordingParent parent_;
    QImage backdrop_;
    // Read after each make; only countErrors_ raises it.
    int errors_ = 0;
    // Counts the reports of shapes that cannot be made instead of showing a box.
    const ErrorBox countErrors_ = [this](QWidget*) { ++errors_; };
};

TEST_F(MakeSkinButtonTest, BtnPngNameUsesTheSharedSetAndTheIconSetAfterTheUnderscore)
{
    // The fields after the key read name, x, y, width, height and caption, as the asserted
    // geometry and caption show.
    skin_.writeSkin("[MAIN]\n5=btnPng_Apply,20,30,100,30,Apply,\n");
    CPngListBtn* button = nullptr;
    MakeSkinButton(button, &parent_, skin_.file(), "MAIN", "5", true, kMainWindowButtonStyle, backdrop_, false,
                   countErrors_);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), "MAIN/5");
    EXPECT_EQ(button->geometry(), QRect(20, 30, 100, 30));
    EXPECT_EQ(button->Caption(), "Apply");
    EXPECT_EQ(button->TooltipText(), "Apply");
    EXPECT_FALSE(button->TooltipActive());
    // With kMainWindowButtonStyle the button gets this font height and text colour; the test pins
    // both values.
    EXPECT_EQ(button->FontHeight(), 21);
    EXPECT_EQ(button->NormalTextColor(), QColor(208, 208, 208));
    EXPECT_EQ(button->IconRect(), QRect(0, 0, 16, 16));

    QImage shown = test::Render(button);
    // (8, 8) is the middle of the icon rectangle, so it shows the Apply image, while (95, 25)
    // shows the btnPng face; hovering swaps both to their over images.
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(95, 25), QColor(40, 40, 40));
    button->SetHover(true);
    shown = test::Render(button);
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(255, 255, 0));
    EXPECT_EQ(shown.pixelColor(95, 25), QColor(60, 60, 60));
    // The missing down image falls back to the normal one.
    button->SetCheck(true);
    EXPECT_EQ(test::Render(button).pixelColor(95, 25), QColor(40, 40, 40));
}

TEST_F(MakeSkinButtonTest, LaterCallsReskinInPlaceAndSkippedCreationMakesNothing)
{
    skin_.writeSkin("[MAIN]\n1=Plain,10,10,100,30,Old,\n");
    CPngListBtn* button = nullptr;
    MakeSkinButton(button, &parent_, skin_.file(), "MAIN", "1", false, kEditorButtonStyle, backdrop_, false,
                   countErrors_);
    CPngListBtn* const first = button;

    skin_.writeSkin("[MAIN]\n1=Plain,50,60,100,30,New,\n");
    // With the pointer already set and the last flag true, the call keeps the same object and
    // takes the new place and caption from the rewritten line.
    MakeSkinButton(button, &parent_, skin_.file(), "MAIN", "1", false, kEditorButtonStyle, backdrop_, true,
                   countErrors_);
    EXPECT_EQ(button, first);
    EXPECT_EQ(button->geometry(), QRect(50, 60, 100, 30));
    EXPECT_EQ(button->Caption(), "New");
    EXPECT_EQ(test::Render(button).pixelColor(3, 3), QColor(0, 0, 90));

    // With a null pointer and that flag true, nothing is made.
    CPngListBtn* never = nullptr;
    MakeSkinButton(never, &parent_, skin_.file(), "MAIN", "1", false, kEditorButtonStyle, backdrop_, true,
                   countErrors_);
    EXPECT_EQ(never, nullptr);
}

TEST_F(MakeSkinButtonTest, MaskShapesTheButtonAndAnUnusableMaskReportsError)
{
    QImage mask(100, 30, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // The left half is black and the right half white; the expected mask (0, 0, 50, 30) shows that
    // the black pixels are the ones kept.
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 30; ++y)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    skin_.writeImage("skins/Plain_mask.bmp", mask);
    QImage white(100, 30, QImage::Format_RGB32);
    white.fill(Qt::white);
    skin_.writeImage("skins/Blank_normal.png", test::Solid(QSize(100, 30), Qt::gray));
    // An all-white mask keeps no pixel, so this button must report once and keep an empty mask.
    skin_.writeImage("skins/Blank_mask.bmp", white);
    skin_.writeSkin("[MAIN]\n1=Plain,0,0,100,30,,\n2=Blank,0,40,100,30,,\n");

    CPngListBtn* shaped = nullptr;
    MakeSkinButton(shaped, &parent_, skin_.file(), "MAIN", "1", false, kMainWindowButtonStyle, backdrop_, false,
                   countErrors_);
    EXPECT_EQ(shaped->mask(), QRegion(0, 0, 50, 30));
    EXPECT_EQ(errors_, 0);

    CPngListBtn* refused = nullptr;
    MakeSkinButton(refused, &parent_, skin_.file(), "MAIN", "2", false, kMainWindowButtonStyle, backdrop_, false,
                   countErrors_);
    EXPECT_EQ(errors_, 1);
    EXPECT_TRUE(refused->mask().isEmpty());
}

class GroupTest : public testing::Test {
protected:
    GroupTest()
    {
        for (auto& button : buttons_)
            button = new CPngListBtn(&parent_);
        for (auto& swatch : swatches_)
            swatch = new CColorBtn2(&parent_);
    }

    test::RecordingParent parent_;
    std::array<CPngListBtn*, 3> buttons_{};
    std::array<CColorBtn2*, 3> swatches_{};
};

TEST_F(GroupTest, SelectInGroupChecksOnlyTheOneAndIgnoresStrangers)
{
    EXPECT_EQ(SelectInGroup(buttons_, buttons_[1]->handle()), 1);
    EXPECT_FALSE(buttons_[0]->IsChecked());
    EXPECT_TRUE(buttons_[1]->IsChecked());

    buttons_[2]->SetCheck(true); // a second checked one, to see that a stranger changes nothing at all
    CPngListBtn stranger(&parent_);
    // A handle outside the group returns -1 and leaves even the two checked buttons as they were.
    EXPECT_EQ(SelectInGroup(buttons_, stranger.handle()), -1);
    EXPECT_FALSE(buttons_[0]->IsChecked());
    EXPECT_TRUE(buttons_[1]->IsChecked());
    EXPECT_TRUE(buttons_[2]->IsChecked());

    EXPECT_EQ(SelectInGroup(buttons_, buttons_[2]->handle()), 2);
    EXPECT_FALSE(buttons_[1]->IsChecked());
}

TEST_F(GroupTest, SelectSwatchAndTintFollowers)
{
    // SelectSwatch takes the handle first and the group second, the other way round from
    // SelectInGroup.
    EXPECT_EQ(SelectSwatch(swatches_[2]->handle(), swatches_), 2);
    EXPECT_TRUE(swatches_[2]->IsSelected());
    // The parent's handle matches no swatch, so the earlier selection stands.
    EXPECT_EQ(SelectSwatch(parent_.handle(), swatches_), -1);
    EXPECT_TRUE(swatches_[2]->IsSelected());

    swatches_[0]->SetFollower(swatches_[1]);
    swatches_[1]->SetFollower(swatches_[0]); // a loop must not hang
    // The colour reaches swatch 1 through the follower link and stops, although swatch 1 points
    // back at swatch 0.
    SetSwatchColor(10, 20, 30, swatches_[0]);
    EXPECT_EQ(swatches_[0]->Tint(), qRgb(10, 20, 30));
    EXPECT_EQ(swatches_[1]->Tint(), qRgb(10, 20, 30));
    // A swatch outside the chain keeps the white tint asserted here.
    EXPECT_EQ(swatches_[2]->Tint(), qRgb(255, 255, 255));
}

TEST(MakeSwatchTest, SwatchTakesItsGreyImagesAndBackdropFromTheSkin)
{
    test::SkinFolder skin;
    QImage grey(20, 20, QImage::Format_ARGB32);
    grey.fill(Qt::transparent);
    // Only white pixels take the tint: after a red colour the white dot at (10, 10) shows red,
    // while transparent pixels show the backdrop's (0, 0, 50).
    grey.setPixelColor(10, 10, Qt::white);
    skin.writeImage("skins/sw_normal.png", grey);
    QImage second = grey;
    // The second grey image adds a dot at (5, 5), which turns red only once the swatch is
    // selected, so selection switches to the normal2 image.
    second.setPixelColor(5, 5, Qt::white);
    skin.writeImage("skins/sw_normal2.png", second);
    skin.writeSkin("[LIGHT]\n21=sw,30,40,20,20,,\n");
    QImage backdrop(200, 200, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(QColor(0, 0, 50));

    test::RecordingParent parent;
    CColorBtn2* swatch = nullptr;
    MakeSwatch(swatch, &parent, skin.file(), "LIGHT", "21", backdrop, false);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->geometry(), QRect(30, 40, 20, 20));
    SetSwatchColor(255, 0, 0, swatch);
    QImage shown = test::Render(swatch);
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 50));
    swatch->SetSelected(true);
    EXPECT_EQ(test::Render(swatch).pixelColor(5, 5), QColor(255, 0, 0));
}

} // namespace
} // namespace zq
