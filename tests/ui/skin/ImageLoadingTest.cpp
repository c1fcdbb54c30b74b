/*
 * Checks the skin image loaders against pictures written to a scratch folder at run time.
 * LoadAlphaImage is expected to premultiply straight alpha by truncating, leave JPEG pixels
 * untouched, and on failure keep the target and zero the size, while LoadPicture empties its
 * target on failure. CopyBitmapRect is checked for edges and padding, and LoadStateImages for how
 * states fall back to the normal image under a program folder the fixture redirects and restores.
 */
#include "ui/skin/ImageLoading.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"
#include "ui/skin/StateImageSet.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace zq {
namespace {

// Bytes of one pixel as they lie in memory: blue, green, red, alpha.
struct Bgra {
    // Plain ints, so gtest and the printer below show the bytes as numbers, and a braced list of
    // four numbers builds an expected value.
    int b, g, r, a;
    friend bool operator==(const Bgra&, const Bgra&) = default;
};

Bgra PixelBytes(const QImage& image, int x, int y)
{
    // The offset x * 4 assumes four bytes per pixel, which holds for the ARGB32 formats these
    // tests read.
    const uchar* p = image.constScanLine(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::ostream& operator<<(std::ostream& out, const Bgra& p)
{
    return out << "(" << p.b << ", " << p.g << ", " << p.r << ", " << p.a << ")";
}

QImage Filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

TEST(PremultiplyTest, ChannelsAreScaledByAlphaWithTheRemainderDropped)
{
    struct Case {
        Bgra straight;
        Bgra premultiplied;
    };
    // Each channel becomes channel * alpha / 255 with the fraction cut off: 200 * 128 / 255 =
    // 100.39 gives 100, 50 * 128 / 255 = 25.09 gives 25, and alpha 0 clears every channel.
    const Case cases[] = {
        {{200, 100, 50, 128}, {100, 50, 25, 128}},
        {{200, 100, 50, 255}, {200, 100, 50, 255}},
        {{200, 100, 50, 0}, {0, 0, 0, 0}},
        {{255, 128, 0, 128}, {128, 64, 0, 128}},
        {{200, 200, 200, 200}, {156, 156, 156, 200}}, // 156.86: truncated, where rounding would give 157
    };
    test::TestFolders folders;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.straight));
        QImage source(1, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgba(c.straight.r, c.straight.g, c.straight.b, c.straight.a));
        const QString path = folders.path("pixel.png");
        ASSERT_TRUE(source.save(path));

        QImage loaded;
        QSize size;
        ASSERT_TRUE(LoadAlphaImage(path, loaded, &size));
        EXPECT_EQ(size, QSize(1, 1));
        EXPECT_EQ(loaded.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(PixelBytes(loaded, 0, 0), c.premultiplied);
    }
}

TEST(LoadAlphaImageTest, JpegPixelsStayAsDecoded)
{
    test::TestFolders folders;
    QImage source(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            source.setPixel(x, y, qRgb(x * 16, y * 30, 90));
    const QString path = folders.path("photo.jpg");
    ASSERT_TRUE(source.save(path, "JPEG"));

    QImage loaded;
    ASSERT_TRUE(LoadAlphaImage(path, loaded));
    // Equal to a plain QImage decode of the same file, so the loader adds no conversion for an
    // image without alpha; JPEG loss does not matter because both sides decode the same bytes.
    EXPECT_EQ(loaded, QImage(path));
    EXPECT_FALSE(loaded.hasAlphaChannel());
}

TEST(LoadAlphaImageTest, AFailedLoadLeavesTheTargetAsItWas)
{
    test::TestFolders folders;
    // Text in a .png file makes decoding fail, a second kind of failure next to the missing file.
    ASSERT_TRUE(test::WriteBytes(folders.path("broken.png"), "not a picture"));
    const QImage before = Filled(3, 3, qRgb(1, 2, 3));
    for (const QString& path : {folders.path("missing.png"), folders.path("broken.png")}) {
        QImage target = before;
        QSize size(5, 5);
        EXPECT_FALSE(LoadAlphaImage(path, target, &size));
        EXPECT_EQ(target, before);
        EXPECT_EQ(size, QSize(0, 0));
    }
}

TEST(LoadPictureTest, ReplacesTheOldImageAndEmptiesItOnFailure)
{
    test::TestFolders folders;
    const QString path = folders.path("back.bmp");
    ASSERT_TRUE(Filled(7, 4, qRgb(10, 20, 30), QImage::Format_RGB32).save(path));

    QImage target = Filled(2, 2, qRgb(255, 0, 0));
    QSize size;
    ASSERT_TRUE(LoadPicture(path, target, &size));
    EXPECT_EQ(size, QSize(7, 4));
    EXPECT_EQ(target.pixel(6, 3), qRgb(10, 20, 30));

    // Unlike LoadAlphaImage, a failed LoadPicture leaves a null image and not the previous
    // picture.
    EXPECT_FALSE(LoadPicture(folders.path("gone.bmp"), target, &size));
    EXPECT_TRUE(target.isNull());
    EXPECT_EQ(size, QSize(0, 0));
}

TEST(CopyBitmapRectTest, CopiesTheRectangleAndPadsWhatLiesOutside)
{
    QImage source(4, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, qRgba(x * 60, y * 60, 7, 255));

    QImage target;
    // The four numbers act as left, top, right and bottom with right and bottom excluded: 1, 2, 3,
    // 4 gives 2x2 starting at source pixel (1, 2).
    CopyBitmapRect(target, source, 1, 2, 3, 4);
    ASSERT_EQ(target.size(), QSize(2, 2));
    EXPECT_EQ(target.pixel(0, 0), source.pixel(1, 2));
    EXPECT_EQ(target.pixel(1, 1), source.pixel(2, 3));

    // Columns 3 to 5 and rows 3 to 4 of a 4x4 source: target pixel (2, 1) maps to source (5, 4),
    // which lies outside, so it is padded with alpha 0.
    CopyBitmapRect(target, source, 3, 3, 6, 5);
    ASSERT_EQ(target.size(), QSize(3, 2));
    EXPECT_EQ(target.pixel(0, 0), source.pixel(3, 3));
    EXPECT_EQ(qAlpha(target.pixel(2, 1)), 0);

    const QImage kept = target;
    CopyBitmapRect(target, QImage(), 0, 0, 2, 2);
    EXPECT_EQ(target, kept);
    // Right equal to left gives zero width, and the target becomes null instead of keeping its old
    // content.
    CopyBitmapRect(target, source, 2, 2, 2, 4);
    EXPECT_TRUE(target.isNull());
}

// A program folder of its own with the files a test puts into skins/.
class StateImagesTest : public testing::Test {
protected:
    // LoadStateImages looks under the program folder, so each test gets the scratch root; the
    // destructor hands back an empty path.
    StateImagesTest() { platform::setProgramFolderForTesting(folders_.root()); }
    ~StateImagesTest() override { platform::setProgramFolderForTesting(QString()); }

    void writeImage(const QString& name, QRgb colour)
    {
        const QString path = folders_.path("skins/" + name);
        test::WriteBytes(path, {});
        ASSERT_TRUE(Filled(6, 3, colour).save(path));
    }

    test::TestFolders folders_;
    // Handed to a set through set.mask: LoadStateImages fills it when a mask file exists and
    // clears the pointer otherwise.
    QImage mask_;
};

TEST_F(StateImagesTest, OnlyTheNormalImageGivesFourNormalStatesAndNoMask)
{
    writeImage("Ok_normal.png", qRgb(1, 1, 1));
    StateImageSet set;
    set.mask = &mask_;
    QSize size;
    LoadStateImages(set, "Ok", false, &size);
    EXPECT_EQ(size, QSize(6, 3));
    for (const QImage* state : {&set.normal, &set.over, &set.down, &set.disable})
        EXPECT_EQ(state->pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_EQ(set.mask, nullptr);
}

TEST_F(StateImagesTest, EachMissingStateFallsBackToNormalNotToItsNeighbour)
{
    writeImage("Ok_normal.png", qRgb(1, 1, 1));
    writeImage("ok_OVER.png", qRgb(2, 2, 2)); // letter case does not matter
    writeImage("Ok_disable.png", qRgb(4, 4, 4));
    writeImage("Ok_mask.bmp", qRgb(0, 0, 0));
    StateImageSet set;
    set.mask = &mask_;
    LoadStateImages(set, "Ok", false);
    EXPECT_EQ(set.over.pixel(0, 0), qRgb(2, 2, 2));
    // down has no file, so it takes normal's colour even though over was found.
    EXPECT_EQ(set.down.pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_EQ(set.disable.pixel(0, 0), qRgb(4, 4, 4));
    ASSERT_EQ(set.mask, &mask_);
    EXPECT_EQ(mask_.size(), QSize(6, 3));

    StateImageSet single;
    // With the single-image argument true, over and disable take the normal image although their
    // own files exist.
    LoadStateImages(single, "Ok", true);
    EXPECT_EQ(single.over.pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_EQ(single.disable.pixel(0, 0), qRgb(1, 1, 1));
}

// Images are decoded once and shared; a file that changes is decoded again, and a change to one state's image leaves
// the others as they were.
TEST_F(StateImagesTest, ReloadsSeeChangedFilesAndStatesStayIndependent)
{
    writeImage("Ok_normal.png", qRgb(1, 1, 1));
    StateImageSet first;
    LoadStateImages(first, "Ok", false);
    // Writing into over leaves normal and down unchanged, so the states do not share pixel storage
    // once one of them is changed.
    first.over.setPixel(0, 0, qRgb(9, 9, 9));
    EXPECT_EQ(first.normal.pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_EQ(first.down.pixel(0, 0), qRgb(1, 1, 1));

    writeImage("Ok_normal.png", qRgb(5, 5, 5));
    StateImageSet second;
    LoadStateImages(second, "Ok", false);
    EXPECT_EQ(second.normal.pixel(0, 0), qRgb(5, 5, 5));
    EXPECT_EQ(second.over.pixel(0, 0), qRgb(5, 5, 5));
    EXPECT_EQ(first.normal.pixel(0, 0), qRgb(1, 1, 1));

    // With the file gone the load gives nothing; a decoded image kept from before is not handed
    // out.
    ASSERT_TRUE(QFile::remove(folders_.path("skins/Ok_normal.png")));
    StateImageSet gone;
    LoadStateImages(gone, "Ok", false);
    EXPECT_TRUE(gone.normal.isNull());
}

TEST_F(StateImagesTest, AMissingNormalImageLeavesEveryStateEmpty)
{
    StateImageSet set;
    QSize size(1, 1);
    LoadStateImages(set, "Nothing", false, &size);
    EXPECT_TRUE(set.normal.isNull() && set.over.isNull() && set.down.isNull() && set.disable.isNull());
    EXPECT_EQ(size, QSize(0, 0));
}

} // namespace
} // namespace zq
