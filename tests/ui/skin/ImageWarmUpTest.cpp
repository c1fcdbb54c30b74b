#include "ui/skin/ImageWarmUp.h"

#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/StateImageSet.h"

#include <QImage>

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

TEST_F(ImageWarmUpTest, LoadersMeetingTheWarmUpGetTheSameImagesAsAlone)
{
    const QStringList controls = SkinControlImages();
    ASSERT_EQ(controls.size(), kImages);
    ImageWarmUp warmUp;
    warmUp.Start(pictures_, controls);
    // From the far end, so this thread and the warm-up meet in the middle.
    for (qsizetype i = controls.size() - 1; i >= 0; --i) {
        QImage shared;
        ASSERT_TRUE(LoadImageOnce(controls[i], shared)) << controls[i].toStdString();
        QImage alone;
        ASSERT_TRUE(LoadAlphaImage(controls[i], alone));
        EXPECT_EQ(shared, alone) << controls[i].toStdString();

        const QImage picture = CachedImage(pictures_[i]);
        EXPECT_EQ(picture.pixel(0, 0),
                  QImage(pictures_[i]).convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(0, 0))
            << pictures_[i].toStdString();
    }
}

TEST_F(ImageWarmUpTest, StoppingMidwayLeavesTheLoadersWorking)
{
    ImageWarmUp warmUp;
    warmUp.Start(pictures_, SkinControlImages());
    warmUp.Stop();
    QImage image;
    EXPECT_TRUE(LoadImageOnce(SkinControlImages().back(), image));
    EXPECT_FALSE(CachedImage(pictures_.back()).isNull());
    // A second start after a stop runs to its end.
    warmUp.Start(pictures_, SkinControlImages());
}

} // namespace
} // namespace zq
