/*
 * Checks ApplyWindowSkin, which sizes a window to the picture named under [MAINSCREEN], puts it at
 * the origin, makes it frameless and shapes it with the bitmap named under [MAINMASK]. A mask that
 * is missing or keeps no pixel is reported once through the error box, leaves the window unmasked
 * and makes the call return false. The fixture points the program folder at a test root and clears
 * it again on destruction.
 */
#include "ui/controls/WindowSkin.h"
#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "tests/support/TestFolders.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace zq {
namespace {

// A program folder with a skin file and skins/ of the test's own, and the "error" box counted instead of shown.
class WindowSkinTest : public testing::Test {
protected:
    WindowSkinTest() { platform::setProgramFolderForTesting(folders_.root()); }
    ~WindowSkinTest() override { platform::setProgramFolderForTesting(QString()); }

    void writeSkin(const QByteArray& text)
    {
        const QString path = folders_.path("Lan/skin.ini");
        ASSERT_TRUE(test::WriteBytes(path, text));
        skin_ = SkinFile(path);
    }
    void writeImage(const QString& name, const QImage& image)
    {
        // QImage::save does not create folders; the empty write through test::WriteBytes comes
        // first at the same path.
        test::WriteBytes(folders_.path("skins/" + name), {});
        ASSERT_TRUE(image.save(folders_.path("skins/" + name)));
    }

    test::TestFolders folders_;
    SkinFile skin_;
    int errors_ = 0;
    const ErrorBox countErrors_ = [this](QWidget*) { ++errors_; };
};

TEST_F(WindowSkinTest, WindowTakesThePictureSizeAndTheMaskShape)
{
    writeSkin("[MAINSCREEN]\nMain=back.bmp\n[MAINMASK]\nMask=shape.bmp\n");
    QImage back(40, 30, QImage::Format_RGB32);
    back.fill(qRgb(20, 20, 20));
    writeImage("back.bmp", back);
    QImage mask(40, 30, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // Black columns 20..39 become the mask region (20, 0, 20, 30): black marks the kept shape.
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    writeImage("shape.bmp", mask);

    QWidget window;
    window.move(200, 200);
    QImage background;
    EXPECT_TRUE(ApplyWindowSkin(window, skin_, background, "Main", "Mask", countErrors_));
    // The move to (200, 200) is undone: the window ends at the origin with the picture's 40 x 30
    // size.
    EXPECT_EQ(window.geometry(), QRect(0, 0, 40, 30));
    EXPECT_EQ(background.size(), QSize(40, 30));
    EXPECT_EQ(window.mask(), QRegion(20, 0, 20, 30));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(errors_, 0);
}

TEST_F(WindowSkinTest, UnusableMasksReportErrorAndKeepTheWindowRectangular)
{
    writeSkin("[MAINSCREEN]\nMain=back.bmp\n[MAINMASK]\nMask=white.bmp\nGone=missing.bmp\n");
    QImage back(20, 10, QImage::Format_RGB32);
    back.fill(qRgb(20, 20, 20));
    writeImage("back.bmp", back);
    QImage white(20, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    writeImage("white.bmp", white);

    // One key names an all-white mask and the other a file that does not exist, yet each gives
    // false, one report and the background's size.
    for (const char* maskKey : {"Mask", "Gone"}) {
        SCOPED_TRACE(maskKey);
        errors_ = 0;
        QWidget window;
        QImage background;
        EXPECT_FALSE(ApplyWindowSkin(window, skin_, background, "Main", maskKey, countErrors_));
        EXPECT_EQ(errors_, 1);
        EXPECT_TRUE(window.mask().isEmpty());
        EXPECT_EQ(window.size(), QSize(20, 10));
    }
}

} // namespace
} // namespace zq
