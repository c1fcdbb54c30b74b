/*
 * Checks that ImageWarmUp, started with picture paths and the control image list, fills the shared
 * image cache with exactly what the loaders would decode themselves. The fixture writes sixty
 * distinct semi-transparent images into both skin folders of a scratch program folder and clears
 * the cache afterwards, so no test sees another's images.
 */
#include "ui/skin/ImageWarmUp.h"

#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/StateImageSet.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace zq {
namespace {

// A program folder of its own with many distinct images in skins/ and skins/DefaultPic/.
class ImageWarmUpTest : public testing::Test {
protected:
    static constexpr int kImages = 60;

    ImageWarmUpTest()
    {
        platform::setProgramFolderForTesting(folders_.root());
        for (int i = 0; i < kImages; ++i) {
            // Large enough that the loaders below meet images still being decoded.
            QImage image(240, 160, QImage::Format_ARGB32);
            // Colour and alpha differ for every i, so an image handed to the wrong path fails the
            // comparison, and alpha below 255 makes premultiplying matter.
            image.fill(qRgba(i, 255 - i, 2 * i, 128 + i));
            for (const char* folder : {"skins/", "skins/DefaultPic/"}) {
                const QString path = folders_.path(QString::fromLatin1(folder) + QStringLiteral("c%1.png").arg(i));
                test::WriteBytes(path, {});
                EXPECT_TRUE(image.save(path));
            }
            pictures_ << folders_.path(QStringLiteral("skins/DefaultPic/c%1.png").arg(i));
        }
    }
    ~ImageWarmUpTest() override
    {
        ClearImageCache();
        platform::setProgramFolderForTesting(QString());
    }

    test::TestFolders folders_;
    QStringList pictures_;
};

TEST_F(ImageWarmUpTest, TheImagesDecodedAheadReachTheLoadersOnTheContextsThreadAsTheyWouldDecodeThem)
{
    const QStringList controls = SkinControlImages();
    // The count check ties SkinControlImages to the sixty files written into skins/.
    ASSERT_EQ(controls.size(), kImages);
    ImageWarmUp warmUp;
    warmUp.Start(pictures_, controls);
    ASSERT_TRUE(QTest::qWaitFor([&] { return warmUp.Finished(); }, 20000));

    for (qsizetype i = 0; i < controls.size(); ++i) {
        QImage kept;
        ASSERT_TRUE(LoadImageOnce(controls[i], kept)) << controls[i].toStdString();
        QImage alone;
        ASSERT_TRUE(LoadAlphaImage(controls[i], alone));
        EXPECT_EQ(kept, alone) << controls[i].toStdString();
    }
    // The pictures were handed over whole: the files are no longer needed.
    for (const QString& path : pictures_) {
        const QImage decoded = DecodeSkinPicture(path);
        // The file is removed before the lookup, so CachedImage can only answer from what the
        // warm-up stored.
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_EQ(CachedImage(path), decoded) << path.toStdString();
    }
}

TEST_F(ImageWarmUpTest, StoppingMidwayLeavesTheLoadersWorking)
{
    ImageWarmUp warmUp;
    warmUp.Start(pictures_, SkinControlImages());
    // Stop right after Start: Finished must be true at once, and loading must still work without
    // the warm-up's results.
    warmUp.Stop();
    EXPECT_TRUE(warmUp.Finished());
    QImage image;
    EXPECT_TRUE(LoadImageOnce(SkinControlImages().back(), image));
    EXPECT_FALSE(CachedImage(pictures_.back()).isNull());
    // A second start after a stop runs to its end.
    warmUp.Start(pictures_, SkinControlImages());
    EXPECT_TRUE(QTest::qWaitFor([&] { return warmUp.Finished(); }, 20000));
}

} // namespace
} // namespace zq
