/*
 * Checks MaskToRegion, which turns a mask image into the region of its pixels that are not exactly
 * white and gives no value at all for a null image. The cases cover the white threshold, other
 * pixel formats and a large random mask whose runs span several batches.
 */
#include "ui/skin/MaskRegion.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>

namespace zq {
namespace {

QImage WhiteMask(int w, int h)
{
    QImage mask(w, h, QImage::Format_RGB32);
    mask.fill(qRgb(255, 255, 255));
    return mask;
}

// True when the region holds exactly the pixels that are not pure white.
::testing::AssertionResult CoversExactlyTheNonWhitePixels(const QRegion& region, const QImage& mask)
{
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            // Only the low 24 colour bits are compared, so alpha has no say in what counts as
            // white.
            const bool inside = (mask.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            if (region.contains(QPoint(x, y)) != inside)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y;
        }
    // An empty region has an empty bounding rectangle, hence the isEmpty test.
    if (!mask.rect().contains(region.boundingRect()) && !region.isEmpty())
        return ::testing::AssertionFailure() << "region reaches outside the mask";
    return ::testing::AssertionSuccess();
}

TEST(MaskToRegionTest, WhiteLeftHalfGivesTheRightHalf)
{
    QImage mask = WhiteMask(10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 5; x < 10; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    const auto region = MaskToRegion(mask);
    ASSERT_TRUE(region);
    EXPECT_EQ(*region, QRegion(5, 0, 5, 6));
}

TEST(MaskToRegionTest, OnlyExactWhiteLiesOutside)
{
    struct Case {
        QRgb pixel;
        bool inside;
    };
    const Case cases[] = {
        {qRgb(0, 0, 0), true},
        {qRgb(255, 255, 254), true},
        {qRgb(254, 255, 255), true},
        {qRgb(255, 255, 255), false},
    };
    for (const Case& c : cases) {
        QImage mask = WhiteMask(9, 7);
        mask.setPixel(4, 3, c.pixel);
        const auto region = MaskToRegion(mask);
        ASSERT_TRUE(region);
        EXPECT_EQ(*region, c.inside ? QRegion(4, 3, 1, 1) : QRegion()) << std::hex << c.pixel;
    }
}

TEST(MaskToRegionTest, EmptyMaskGivesNoneAndAWhiteMaskAnEmptyRegion)
{
    // A null image gives no value, unlike an all-white mask, which gives a value holding an empty
    // region.
    EXPECT_FALSE(MaskToRegion(QImage()));
    const auto region = MaskToRegion(WhiteMask(40, 30));
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->isEmpty());
}

TEST(MaskToRegionTest, OtherPixelFormatsAreReadByTheirColour)
{
    QImage mask(8, 2, QImage::Format_Mono);
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    // Index 0 is white, so fill(0) whitens everything and the two pixels set to index 1 are the
    // only black ones.
    mask.fill(0);
    mask.setPixel(2, 1, 1);
    mask.setPixel(3, 1, 1);
    const auto region = MaskToRegion(mask);
    ASSERT_TRUE(region);
    EXPECT_EQ(*region, QRegion(2, 1, 2, 1));
}

// Far more runs than one batch holds, with repeated and changing rows, so batch joins and row merging both show.
TEST(MaskToRegionTest, ManyRunsAcrossBatchesGiveTheExactShape)
{
    // Fixed seed, so the same mask is built on every run.
    std::mt19937 random(7);
    QImage mask = WhiteMask(300, 120);
    for (int y = 0; y < mask.height(); ++y) {
        // Rows not divisible by 3 copy the row above, so groups of three identical rows let
        // rectangles merge downwards.
        const bool repeatRow = y > 0 && y % 3 != 0;
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb pixel =
                repeatRow ? mask.pixel(x, y - 1) : ((random() % 3 == 0) ? qRgb(255, 255, 255) : qRgb(0, 40, 0));
            mask.setPixel(x, y, pixel);
        }
    }
    const auto region = MaskToRegion(mask);
    ASSERT_TRUE(region);
    EXPECT_TRUE(CoversExactlyTheNonWhitePixels(*region, mask));
    EXPECT_GT(region->rectCount(), kMaskRegionBatch);
}

} // namespace
} // namespace zq
