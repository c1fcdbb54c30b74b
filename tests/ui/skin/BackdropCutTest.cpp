#include "ui/skin/BackdropCut.h"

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

// A window lays its controls out while its backdrops are still being composed: a cut must show the finished backdrop,
// not what the backdrop held when the control was made.
TEST(BackdropCutTest, ACutMadeBeforeItsBackdropIsComposedShowsTheFinishedBackdrop)
{
    QImage page;
    QImage mouse = Filled(qRgb(1, 1, 1));
    BackdropCut first;
    BackdropCut second;
    BackdropCut third;
    first.Set(page, QRect(0, 0, 4, 4));
    second.Set(mouse, QRect(30, 20, 10, 10));
    third.Set(page, QRect(36, 26, 8, 8)); // reaches past the corner
    EXPECT_TRUE(first.Image().isNull()) << "nothing to cut from yet";

    page = Filled(qRgb(0, 128, 255));
    QImage finished = Filled(qRgb(50, 60, 70));
    finished.setPixel(35, 25, qRgb(255, 255, 255));
    mouse = finished;

    ASSERT_EQ(first.Image().size(), QSize(4, 4));
    EXPECT_EQ(first.Image().pixel(3, 3), qRgb(0, 128, 255));
    ASSERT_EQ(second.Image().size(), QSize(10, 10));
    EXPECT_EQ(second.Image().pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(second.Image().pixel(0, 0), qRgb(50, 60, 70));
    ASSERT_EQ(third.Image().size(), QSize(8, 8));
    EXPECT_EQ(third.Image().pixel(0, 0), qRgb(0, 128, 255));
    EXPECT_EQ(third.Image().pixel(7, 7), 0u) << "outside the backdrop is transparent";
}

TEST(BackdropCutTest, ACutFollowsEveryChangeOfItsBackdropAndOfItsRectangle)
{
    QImage backdrop = Filled(qRgb(10, 20, 30));
    BackdropCut cut;
    cut.Set(backdrop, QRect(5, 5, 10, 8));
    ASSERT_EQ(cut.Image().size(), QSize(10, 8));
    EXPECT_EQ(cut.Image().pixel(0, 0), qRgb(10, 20, 30));

    backdrop = Filled(qRgb(200, 0, 0)); // a new picture
    EXPECT_EQ(cut.Image().pixel(0, 0), qRgb(200, 0, 0));
    backdrop.setPixel(5, 5, qRgb(0, 0, 9)); // painted over in place
    EXPECT_EQ(cut.Image().pixel(0, 0), qRgb(0, 0, 9));

    cut.Set(backdrop, QRect(0, 0, 2, 3)); // the control moved
    EXPECT_EQ(cut.Image().size(), QSize(2, 3));
    EXPECT_EQ(cut.Image().pixel(0, 0), qRgb(200, 0, 0));

    backdrop = QImage(); // emptied: the last cut stays
    EXPECT_EQ(cut.Image().size(), QSize(2, 3));
}

} // namespace
} // namespace zq
