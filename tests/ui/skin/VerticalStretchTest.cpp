#include "ui/skin/VerticalStretch.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace zq {
namespace {

// A picture whose row r is coloured r, so a stretched result reads back as a list of source rows.
QImage NumberedRows(int height)
{
    QImage picture(5, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(y, 0, 0, 255));
    return picture;
}

std::vector<int> SourceRows(const QImage& image)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        rows.push_back(qRed(image.pixel(2, y)));
    return rows;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> rows;
    for (int r = first; r <= last; ++r)
        rows.push_back(r);
    return rows;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> rows;
    for (const auto& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

TEST(VerticalStretchTest, TallerKeepsTopAndBottomBandsAndRepeatsTheMiddle)
{
    // 100 rows from 60 with bands of 24: rows 0..23, the middle band 24..35 over rows 24..75, then rows 36..59.
    // The tail (rows 24..59) is laid last so that it ends at row 100: the band restarts at row 64.
    const QImage result = StretchVertically(NumberedRows(60), 100, 24);
    ASSERT_EQ(result.size(), QSize(5, 100));
    std::vector<int> repeated;
    for (int y = 24; y < 64; ++y)
        repeated.push_back(24 + (y - 24) % 12);
    EXPECT_EQ(SourceRows(result), Join({Range(0, 23), repeated, Range(24, 35), Range(36, 59)}));
}

TEST(VerticalStretchTest, ShorterCases)
{
    struct Case {
        int height, band;
        std::vector<int> rows;
    };
    const Case cases[] = {
        // The top of the picture, then its last band rows at height - band.
        {10, 4, Join({Range(0, 5), Range(26, 29)})},
        // A band as tall as the result: the top half, then the picture's last half at half the height.
        {6, 8, Join({Range(0, 2), Range(27, 29)})},
        {7, 7, Join({Range(0, 2), Range(27, 29), {6}})},
        {30, 4, Range(0, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(SourceRows(StretchVertically(NumberedRows(30), c.height, c.band)), c.rows);
    }
}

TEST(VerticalStretchTest, PictureWithoutAMiddleBandIsScaledAndNothingGivesNothing)
{
    EXPECT_EQ(StretchVertically(NumberedRows(40), 90, 20).height(), 90);
    EXPECT_TRUE(StretchVertically(QImage(), 90, 20).isNull());
    EXPECT_TRUE(StretchVertically(NumberedRows(40), 0, 20).isNull());
}

} // namespace
} // namespace zq
