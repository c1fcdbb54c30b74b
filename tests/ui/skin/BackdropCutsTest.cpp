#include "ui/skin/MainBackdrops.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zq {
namespace {

QImage Filled(QRgb colour)
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(BackdropCutsTest, CutsMadeAtOnceUnlessHeld)
{
    QImage backdrop = Filled(qRgb(10, 20, 30));
    QImage target;
    CutFromBackdrop(target, backdrop, QRect(5, 5, 10, 8));
    backdrop = Filled(qRgb(200, 0, 0));
    ASSERT_EQ(target.size(), QSize(10, 8));
    EXPECT_EQ(target.pixel(0, 0), qRgb(10, 20, 30));
}

// A window lays its controls out while its backdrops are still being composed: the cuts must take the finished
// backdrops, not what the backdrop held when the control asked.
TEST(BackdropCutsTest, HeldCutsTakeTheBackdropAsItIsAtRelease)
{
    QImage page;
    QImage mouse = Filled(qRgb(1, 1, 1));
    QImage first;
    QImage second;
    QImage third = Filled(qRgb(9, 9, 9));

    HoldBackdropCuts();
    CutFromBackdrop(first, page, QRect(0, 0, 4, 4));
    CutFromBackdrop(second, mouse, QRect(30, 20, 10, 10));
    CutFromBackdrop(third, page, QRect(36, 26, 8, 8)); // reaches past the corner
    EXPECT_TRUE(first.isNull()) << "nothing is cut while held";
    EXPECT_EQ(third.pixel(0, 0), qRgb(9, 9, 9));

    page = Filled(qRgb(0, 128, 255));
    QImage finished = Filled(qRgb(50, 60, 70));
    finished.setPixel(35, 25, qRgb(255, 255, 255));
    mouse = finished;
    ReleaseBackdropCuts();

    ASSERT_EQ(first.size(), QSize(4, 4));
    EXPECT_EQ(first.pixel(3, 3), qRgb(0, 128, 255));
    ASSERT_EQ(second.size(), QSize(10, 10));
    EXPECT_EQ(second.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(second.pixel(0, 0), qRgb(50, 60, 70));
    ASSERT_EQ(third.size(), QSize(8, 8));
    EXPECT_EQ(third.pixel(0, 0), qRgb(0, 128, 255));
    EXPECT_EQ(third.pixel(7, 7), 0u) << "outside the backdrop is transparent";

    // Released means at once again, and the old notes are gone.
    page = Filled(qRgb(7, 7, 7));
    CutFromBackdrop(first, page, QRect(0, 0, 2, 2));
    EXPECT_EQ(first.pixel(0, 0), qRgb(7, 7, 7));
    ReleaseBackdropCuts();
    EXPECT_EQ(first.size(), QSize(2, 2)) << "a released note is not made again";
}

} // namespace
} // namespace zq
