/*
 * Tests how skinned buttons paint by rendering each one into an image and reading pixel colours
 * back. Every button gets solid state images in distinct colours, so the centre pixel shows which
 * image was drawn. Apply puts a button into a Look through its public operations and real input.
 * The fixture's make builds each button under a recording parent. The remaining tests cover
 * caption colours, blending over a cut of the backdrop, icon placement, picture mode, the
 * list-button marker and the swatch tint arithmetic.
 */
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CBitmapBtn.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngListBtn.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace zq {
namespace {

// Each state image has its own colour, so a single pixel tells which image the button painted.
const QColor kNormal(200, 0, 0);
const QColor kOver(0, 200, 0);
const QColor kDown(0, 0, 200);
const QColor kDisable(90, 90, 90);
const QSize kSize(120, 36);

// The enumerators index the names array in Name, so the two orders must match.
enum Look { Idle, Hover, Pressed, Checked, Disabled, DisabledChecked, DisabledHover, CheckedPressed };

const char* Name(Look look)
{
    static const char* names[] = {
        "idle", "hover", "pressed", "checked", "disabled", "disabled+checked", "disabled+hover", "checked+pressed"};
    // There is no range check: look must be one of the eight enumerators.
    return names[look];
}

// Puts the button into the look through its public operations and real input.
void Apply(CBitmapBtn& button, Look look)
{
    // Each look sets only the states it names, so combined looks such as DisabledChecked apply
    // several steps in turn, with disabling last.
    if (look == Checked || look == DisabledChecked || look == CheckedPressed)
        button.SetCheck(true);
    if (look == Hover || look == DisabledHover)
        button.SetHover(true);
    if (look == Pressed || look == CheckedPressed)
        test::Press(&button);
    if (look == Disabled || look == DisabledChecked || look == DisabledHover)
        button.setEnabled(false);
}

QColor CentreOf(CBitmapBtn& button)
{
    // For kSize this reads pixel (60, 18), well inside any frame or edge.
    return test::Render(&button).pixelColor(kSize.width() / 2, kSize.height() / 2);
}

// True when some pixel inside rect has exactly the colour: the solid core of a glyph.
bool HasPixel(const QImage& image, const QRect& rect, const QColor& colour)
{
    // The bounds are inclusive. QColor::rgb() forces alpha to 255, so only red, green and blue are
    // compared.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

class ButtonPaintTest : public testing::Test {
protected:
    template <class Button> Button* make()
    {
        // The images and the rectangle all span the full kSize area.
        auto* button = new Button(&parent_);
        button->resize(kSize);
        button->SetImages(test::Solid(kSize, kNormal), test::Solid(kSize, kOver), test::Solid(kSize, kDown),
                          test::Solid(kSize, kDisable), QRect(QPoint(0, 0), kSize));
        return button;
    }

    // Buttons made in a test become children of parent_. The loops delete each one so every case
    // starts from a fresh button.
    test::RecordingParent parent_;
};

TEST_F(ButtonPaintTest, PngListButtonStateImages)
{
    struct Case {
        Look look;
        QColor image;
    };
    // On this button, pressed and checked both show the down image, and disabled wins over
    // checked.
    const Case cases[] = {
        {Idle, kNormal},
        {Hover, kOver},
        {Pressed, kDown},
        {Checked, kDown},
        {CheckedPressed, kDown},
        {Disabled, kDisable},
        {DisabledChecked, kDisable},
    };
    for (const Case& c : cases) {
        auto* button = make<CPngListBtn>();
        Apply(*button, c.look);
        EXPECT_EQ(CentreOf(*button), c.image) << Name(c.look);
        delete button;
    }
    auto* alt = make<CPngListBtn>();
    // With the alternative checked look, a checked button shows the disable image instead of the
    // down image.
    alt->SetAltCheckedLook(true);
    alt->SetCheck(true);
    EXPECT_EQ(CentreOf(*alt), kDisable);
}

TEST_F(ButtonPaintTest, PngListButtonCaptionColours)
{
    struct Case {
        Look look;
        bool alt;
        QColor text;
    };
    // Only normal and hover are passed to SetTextColors, yet pressed and checked draw white and
    // disabled draws grey. With the alternative look, checked takes the hover colour.
    const QColor normal(250, 250, 0), hover(0, 250, 250), pressed(255, 255, 255), disabled(123, 123, 123);
    const Case cases[] = {
        {Idle, false, normal},     {Hover, false, hover},  {Pressed, false, pressed},
        {Checked, false, pressed}, {Checked, true, hover}, {Disabled, false, disabled},
    };
    for (const Case& c : cases) {
        auto* button = make<CPngListBtn>();
        button->SetTextColors(normal, hover);
        button->SetFontHeight(26);
        button->SetBold();
        button->SetCaption("MMM", 0);
        button->SetAltCheckedLook(c.alt);
        Apply(*button, c.look);
        // A bold "MMM" at height 26 has a solid core of exact-colour pixels. Its antialiased edges
        // alone would not match.
        EXPECT_TRUE(HasPixel(test::Render(button), QRect(QPoint(0, 0), kSize), c.text)) << Name(c.look) << c.alt;
        delete button;
    }
}

TEST_F(ButtonPaintTest, PngListButtonBlendsOverItsCutOfTheBackdrop)
{
    QImage backdrop(300, 200, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(QColor(0, 0, 100));
    // Backdrop pixel (110, 58) lands at button pixel (60, 18), because the cut starts at (50, 40).
    backdrop.setPixelColor(50 + 60, 40 + 18, QColor(100, 0, 0));
    auto* button = new CPngListBtn(&parent_);
    button->resize(kSize);
    button->CutBackground(backdrop, QRect(QPoint(50, 40), kSize));
    QImage half(kSize, QImage::Format_ARGB32_Premultiplied);
    half.fill(QColor(255, 255, 255, 128)); // stored premultiplied: 128, 128, 128, 128
    half.setPixelColor(0, 0, Qt::transparent);
    button->SetImages(half, half, half, half, QRect(QPoint(0, 0), kSize));

    const QImage shown = test::Render(button);
    const QColor centre = shown.pixelColor(60, 18);
    // Premultiplied source over backdrop: 128 + 100 × (255 − 128) / 255 ≈ 128 + 49.8 for red. Blue
    // stays near 128 because the marked backdrop pixel has no blue.
    EXPECT_NEAR(centre.red(), 128 + 100 * 127 / 255, 1);
    EXPECT_NEAR(centre.blue(), 128, 1);
    // The fully transparent corner lets the backdrop through unchanged.
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 0, 100));
}

TEST_F(ButtonPaintTest, PngListButtonIconSitsAtItsRectangleAndTheCaptionAfterIt)
{
    auto* button = make<CPngListBtn>();
    const QImage iconNormal = test::Solid(QSize(30, 30), QColor(0, 255, 0));
    const QImage iconOver = test::Solid(QSize(30, 30), QColor(255, 255, 0));
    // The 30×30 icon is confined to the 20×20 rectangle at the origin. The pressed icon is null.
    button->SetIcons(&iconNormal, &iconOver, nullptr, QRect(0, 0, 20, 20));
    EXPECT_EQ(test::Render(button).pixelColor(10, 10), QColor(0, 255, 0));
    // Just right of the icon rectangle, the normal state image shows.
    EXPECT_EQ(test::Render(button).pixelColor(25, 10), kNormal);
    button->SetHover(true);
    // On hover the over icon reaches (19, 19), the last pixel inside its rectangle.
    EXPECT_EQ(test::Render(button).pixelColor(19, 19), QColor(255, 255, 0));
}

TEST_F(ButtonPaintTest, PictureModeFramesThePictureForHoverAndShowsItOnBlackWhenIdle)
{
    test::TestFolders folders;
    const QString picture = folders.path("profile.png");
    ASSERT_TRUE(test::Solid(QSize(10, 10), QColor(0, 200, 0)).save(picture));
    auto* button = make<CPngListBtn>();
    button->SetPicture(picture, true);

    QImage shown = test::Render(button);
    // When idle, the corner shows black around the picture. When hovered, a frame colour appears
    // there, checked within 2 per channel, while the centre keeps the picture.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(0, 0, 0));
    EXPECT_EQ(shown.pixelColor(60, 18), QColor(0, 200, 0));
    button->SetHover(true);
    shown = test::Render(button);
    const QColor frame = shown.pixelColor(1, 1);
    EXPECT_NEAR(frame.red(), 255, 2);
    EXPECT_NEAR(frame.green(), 103, 2);
    EXPECT_NEAR(frame.blue(), 97, 2);
    EXPECT_EQ(shown.pixelColor(60, 18), QColor(0, 200, 0));
}

TEST_F(ButtonPaintTest, BaseButtonStateImages)
{
    struct Case {
        Look look;
        QColor image;
    };
    // Pressed shows the normal image; checked wins over pressed; disabled wins over everything.
    const Case cases[] = {
        {Idle, kNormal},         {Hover, kOver},       {Pressed, kNormal},          {Checked, kDown},
        {CheckedPressed, kDown}, {Disabled, kDisable}, {DisabledChecked, kDisable}, {DisabledHover, kDisable},
    };
    // A fresh button per case keeps states from one look from leaking into the next.
    for (const Case& c : cases) {
        auto* button = make<CBitmapBtn>();
        Apply(*button, c.look);
        EXPECT_EQ(CentreOf(*button), c.image) << Name(c.look);
        delete button;
    }
}

TEST_F(ButtonPaintTest, ListButtonStateImagesAndMarker)
{
    struct Case {
        Look look;
        QColor image;
    };
    // Hover is looked at before disabled.
    const Case cases[] = {
        {Idle, kNormal},  {Hover, kOver},       {Pressed, kDown},
        {Checked, kDown}, {Disabled, kDisable}, {DisabledHover, kOver},
    };
    for (const Case& c : cases) {
        auto* button = make<CBitmapListBtn>();
        Apply(*button, c.look);
        EXPECT_EQ(CentreOf(*button), c.image) << Name(c.look);
        delete button;
    }

    // The marker's black pixels leave the state image visible, as its top-left corner at (100, 7)
    // shows. Its white pixel (6, 8) appears at (106, 15).
    auto* slot = make<CBitmapListBtn>();
    QImage marker(13, 17, QImage::Format_RGB32);
    marker.fill(Qt::black);
    marker.setPixelColor(6, 8, Qt::white);
    slot->SetMarker(marker, 100, 7);
    const QImage shown = test::Render(slot);
    EXPECT_EQ(shown.pixelColor(100, 7), kNormal);
    EXPECT_EQ(shown.pixelColor(106, 15), QColor(Qt::white));
}

TEST(SwatchTintTest, GreyLevelScalesTheColourAndBecomesAlpha)
{
    struct Case {
        int level;
        QRgb colour;
        int r, g, b, a;
    };
    // Each channel is expected as colour × level / 255, truncated, with alpha equal to level. For
    // example, 128 × 200 / 255 = 100.39 gives 100.
    const Case cases[] = {
        {128, qRgb(255, 0, 0), 128, 0, 0, 128},
        {255, qRgb(10, 20, 30), 10, 20, 30, 255},
        {0, qRgb(255, 255, 255), 0, 0, 0, 0},
        {200, qRgb(255, 128, 64), 200, 100, 50, 200}, // 100.39 and 50.19 truncated
    };
    for (const Case& c : cases) {
        QImage grey(1, 1, QImage::Format_ARGB32_Premultiplied);
        grey.fill(qRgba(c.level, c.level, c.level, c.level));
        const QImage tinted = CColorBtn2::TintImage(grey, qRed(c.colour), qGreen(c.colour), qBlue(c.colour));
        // The raw premultiplied value is read, because pixelColor would unpremultiply it and
        // change the numbers.
        const QRgb p = reinterpret_cast<const QRgb*>(tinted.constScanLine(0))[0];
        EXPECT_EQ(qRed(p), c.r) << c.level;
        EXPECT_EQ(qGreen(p), c.g) << c.level;
        EXPECT_EQ(qBlue(p), c.b) << c.level;
        EXPECT_EQ(qAlpha(p), c.a) << c.level;
    }
}

TEST_F(ButtonPaintTest, SwatchShowsTheTintedSelectedOrDisabledImage)
{
    auto* swatch = new CColorBtn2(&parent_);
    swatch->resize(20, 20);
    QImage plain(20, 20, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::white);
    QImage second = plain;
    // Only the selected image has grey level 128 at the centre, so selection halves the tinted
    // blue there.
    second.setPixelColor(10, 10, QColor(255, 255, 255, 128)); // grey level 128
    swatch->SetSourceImages(plain, second, test::Solid(QSize(20, 20), kDisable));
    swatch->SetTint(0, 0, 255);
    // White tinted by (0, 0, 255) gives full blue for the unselected image.
    EXPECT_EQ(test::Render(swatch).pixelColor(10, 10), QColor(0, 0, 255));
    swatch->SetSelected(true);
    EXPECT_NEAR(test::Render(swatch).pixelColor(10, 10).blue(), 128, 1);
    swatch->setEnabled(false);
    // Disabled shows the disable image regardless of tint or selection.
    EXPECT_EQ(test::Render(swatch).pixelColor(10, 10), kDisable);
    swatch->SetDisableSuppressed(true);
    // Once disabling is suppressed, the disabled swatch again shows its tinted selected image.
    EXPECT_NEAR(test::Render(swatch).pixelColor(10, 10).blue(), 128, 1);
}

} // namespace
} // namespace zq
