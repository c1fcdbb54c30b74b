/*
 * Checks CColorDlg against a skin written by the fixture. The cases cover how each way of closing
 * answers and what colour it leaves, which clicks pick a pixel and how the pick shows in the
 * preview, and the white frame and right-aligned caption beside the preview. They also cover the
 * ring cursor over the picture rectangle and the dialog's size, placement, control positions and
 * title registration. Each case builds a new dialog and either runs it modally through Run or
 * shows it and sends events directly.
 */
#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/dialogs/CColorDlg.h"
#include "ui/dialogs/DialogConstants.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace zq {
namespace {

const QColor kBackground(16, 17, 20);
const QColor kRed(200, 30, 40);
const QColor kGreen(20, 180, 60);
const QRect kPicture(20, 52, 400, 124);
const QRect kPreview(132, 199, 44, 26);
// OK without a pick must hand back exactly this colour.
const ColorRef kCallersColour = MakeColorRef(1, 2, 3);

// Spots of the picture: its red and green bands, and its right quarter, which is transparent.
const QPoint kOnRed(60, 100);
// In picture coordinates these are x = 40 (red), 140 (green) and 360, past the last painted column
// 299.
const QPoint kOnGreen(160, 100);
const QPoint kOnHole(380, 100);
const QPoint kBackgroundSpot(5, 245); // nothing is drawn there

// A skin with the picker's lines; the picture has a red and a green band, then a blue one, then a hole that leaves
// the background visible.
class ColorDlgTest : public testing::Test {
protected:
    ColorDlgTest()
    {
        QImage back(440, 250, QImage::Format_RGB32);
        back.fill(kBackground);
        skin_.writeImage("skins/Main2.jpg", back);
        skin_.writeImage("skins/warn_btn_normal.png", test::Solid(QSize(110, 36), QColor(40, 40, 40)));
        skin_.writeImage("skins/warn_close_normal.png", test::Solid(QSize(26, 26), QColor(40, 40, 40)));
        QImage picture(kPicture.size(), QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < 300; ++x)
                picture.setPixelColor(x, y, x < 100 ? kRed : x < 200 ? kGreen : QColor(30, 40, 210));
        skin_.writeImage("skins/DefaultPic/picker.png", picture);
        skin_.writeSkin("[MAINSCREEN]\nMain2=Main2.jpg\n"
                        "[COLOR_POS]\n1=warn_btn,310,194,110,36,Cancel,\n2=warn_btn,190,194,110,36,OK,\n"
                        "3=warn_close,404,8,26,26,,\n4=,132,199,44,26,,\n"
                        "[COLOR_POS_PIC]\n1=picker,20,52,400,124,picker.png,\n"
                        "[COLOR_POS_TEXT]\n1=t,20,10,360,26,Indicator colour,\n2=t,20,201,104,26,,\n");
    }

    // Runs the dialog modally and, once it shows, lets `act` do something.
    static int Run(CColorDlg& dialog, const std::function<void()>& act)
    {
        // A zero-delay shot fires only once exec has started its event loop, so act runs while the
        // dialog is modal, and exec returns when act ends it.
        QTimer::singleShot(0, &dialog, act);
        return dialog.exec();
    }

    test::SkinFolder skin_;
};

TEST_F(ColorDlgTest, OkAnswersOneWithTheLastPickAndEveryOtherWayOutAnswersCancel)
{
    struct Case {
        const char* name;
        std::vector<QPoint> picks;
        std::function<void(CColorDlg&)> leave;
        int result;
        std::optional<QColor> colour; // what the caller gets on OK
    };
    // Turns a button getter into a way out that clicks that button on the given dialog.
    const auto press = [](CPngListBtn* (CColorDlg::*button)() const) {
        return [button](CColorDlg& dialog) { test::Click((dialog.*button)()); };
    };
    // Picks replace each other: red then green answers green on OK; the cancel-type cases check
    // only the result.
    const Case cases[] = {
        {"ok without a pick", {}, press(&CColorDlg::OkButton), kDialogOk, QColor(1, 2, 3)},
        {"ok after picks", {kOnRed, kOnGreen}, press(&CColorDlg::OkButton), kDialogOk, kGreen},
        {"cancel after picks", {kOnRed, kOnGreen}, press(&CColorDlg::CancelButton), kDialogCancel, {}},
        {"close after picks", {kOnGreen, kOnRed}, press(&CColorDlg::CloseButton), kDialogCancel, {}},
        {"escape", {kOnRed}, [](CColorDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, kDialogCancel, {}},
        // What the main window does when the companion asks every window to close.
        {"close request by title",
         {kOnRed},
         [](CColorDlg&) { platform::sendMessage(platform::findWindow(kColorPickerTitle), platform::kMsgClose, 0, 0); },
         kDialogCancel,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorDlg dialog(skin_.file());
        dialog.SetColor(kCallersColour);
        // The picks and then the way out run inside the modal loop.
        const int result = Run(dialog, [&] {
            for (const QPoint& at : c.picks)
                test::Click(&dialog, at);
            c.leave(dialog);
        });
        EXPECT_EQ(result, c.result);
        // Only the OK cases carry a colour to check.
        if (c.colour) {
            EXPECT_EQ(ColorFromColorRef(dialog.Color()), *c.colour);
        }
    }
}

TEST_F(ColorDlgTest, ALeftClickInThePictureRectanglePicksThePaintedPixelAndShowsIt)
{
    enum class Picks { Nothing, Red, Background };
    struct Case {
        const char* name;
        QPoint at;
        Qt::MouseButton button;
        Picks picks;
    };
    const Case cases[] = {
        {"red band", kOnRed, Qt::LeftButton, Picks::Red},
        {"top left corner of the rectangle", kPicture.topLeft(), Qt::LeftButton, Picks::Red},
        {"hole in the picture", kOnHole, Qt::LeftButton, Picks::Background},
        {"hole at the rectangle's bottom right", kPicture.bottomRight(), Qt::LeftButton, Picks::Background},
        {"right button", kOnGreen, Qt::RightButton, Picks::Nothing},
        {"background above the picture", QPoint(100, kPicture.top() - 1), Qt::LeftButton, Picks::Nothing},
        {"background right of the picture", QPoint(kPicture.right() + 1, 100), Qt::LeftButton, Picks::Nothing},
        {"preview", kPreview.center(), Qt::LeftButton, Picks::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorDlg dialog(skin_.file());
        dialog.SetColor(kCallersColour);
        dialog.show();
        // The render before the click gives what the dialog paints in the hole, which is what a
        // pick there must return.
        const QImage before = test::Render(&dialog);
        // Press and release are sent as separate events straight to the dialog, each with its own
        // button state.
        test::SendMouse(&dialog, QEvent::MouseButtonPress, c.at, c.button, c.button);
        test::SendMouse(&dialog, QEvent::MouseButtonRelease, c.at, c.button, Qt::NoButton);
        if (c.picks == Picks::Nothing) {
            // A click that picks nothing leaves the caller's colour untouched.
            EXPECT_EQ(dialog.Color(), kCallersColour);
            continue;
        }
        const QColor expected = c.picks == Picks::Red ? kRed : before.pixelColor(kBackgroundSpot);
        EXPECT_EQ(ColorFromColorRef(dialog.Color()), expected);
        // Either way the picked value is the painted pixel under the click, so a hole yields the
        // background colour rather than transparency.
        EXPECT_EQ(dialog.Color(), ColorRefFromRgb(before.pixel(c.at))) << "the pixel as the dialog painted it";
        const QImage after = test::Render(&dialog);
        // The new colour fills the preview from corner to corner.
        for (const QPoint& spot : {kPreview.center(), kPreview.topLeft(), kPreview.bottomRight()})
            EXPECT_EQ(after.pixelColor(spot), expected) << "preview";
    }
}

TEST_F(ColorDlgTest, PreviewIsFramedInWhiteAndTheCaptionEndsAtItsLinesRightEdge)
{
    const QRect captionLine(20, 201, 104, 26);
    // Collects every column of the caption line that holds at least one pixel lighter than grey
    // 160, that is the visible text.
    const auto whiteColumns = [&captionLine](const QImage& shot) {
        std::vector<int> columns;
        for (int x = captionLine.left(); x <= captionLine.right(); ++x)
            for (int y = captionLine.top(); y <= captionLine.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) > 160) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    CColorDlg dialog(skin_.file());
    dialog.SetColor(kCallersColour);
    dialog.show();
    // Before SetCaption the line holds no such pixel.
    EXPECT_TRUE(whiteColumns(test::Render(&dialog)).empty());

    dialog.SetCaption("800 DPI: ");
    const QImage shot = test::Render(&dialog);
    const std::vector<int> columns = whiteColumns(shot);
    ASSERT_FALSE(columns.empty());
    // Right-aligned means the empty space on the left is more than twice that on the right.
    EXPECT_GT(columns.front() - captionLine.left(), 2 * (captionLine.right() - columns.back())) << "right-aligned";

    EXPECT_EQ(shot.pixelColor(kPreview.center()), QColor(1, 2, 3));
    // The frame is the rectangle one pixel outside the preview, so the preview keeps its full 44 x
    // 26 fill.
    const QRect frame = kPreview.adjusted(-1, -1, 1, 1);
    for (const QPoint& edge : {QPoint(frame.center().x(), frame.top()), QPoint(frame.center().x(), frame.bottom()),
                               QPoint(frame.left(), frame.center().y()), QPoint(frame.right(), frame.center().y())})
        EXPECT_EQ(shot.pixelColor(edge), QColor(Qt::white)) << edge.x() << "," << edge.y();
    EXPECT_EQ(shot.pixelColor(frame.center().x(), frame.top() - 1), shot.pixelColor(kBackgroundSpot))
        << "one pixel wide";
    // The preview's own top row still shows the fill, so the frame lies wholly outside it.
    EXPECT_EQ(shot.pixelColor(kPreview.center().x(), kPreview.top()), QColor(1, 2, 3));
}

TEST_F(ColorDlgTest, PointerIsTheRingOnlyOverThePictureRectangle)
{
    CColorDlg dialog(skin_.file());
    dialog.show();
    // The cursor follows the rectangle, not the painted pixels: the transparent hole counts as
    // inside, while points one pixel left of or below the rectangle, and the preview, do not.
    const struct {
        QPoint at;
        bool inside;
    } moves[] = {
        {kOnGreen, true},
        {kPicture.topLeft() - QPoint(1, 0), false},
        {kPicture.topLeft(), true},
        {kPreview.center(), false},
        {kOnHole, true},
        {kPicture.bottomRight() + QPoint(0, 1), false},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(testing::Message() << move.at.x() << "," << move.at.y());
        test::Move(&dialog, move.at);
        EXPECT_EQ(dialog.PointerInside(), move.inside);
        const QCursor cursor = dialog.cursor();
        // Inside, the cursor is a 32 x 32 bitmap with its hot spot at (16, 9); outside it is the
        // arrow.
        EXPECT_EQ(cursor.shape(), move.inside ? Qt::BitmapCursor : Qt::ArrowCursor);
        if (move.inside) {
            EXPECT_EQ(cursor.hotSpot(), QPoint(16, 9));
            EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        }
    }
}

TEST_F(ColorDlgTest, TakesTheBackgroundsSizeOverItsParentAndAnswersToItsTitleWhileItLives)
{
    QWidget parent;
    parent.setGeometry(100, 120, 1000, 700);
    {
        // Scoped so that the dialog's destruction can be checked against the window directory
        // below.
        CColorDlg dialog(skin_.file(), &parent);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), kColorPickerTitle);
        EXPECT_EQ(platform::findWindow(kColorPickerTitle), dialog.handle());
        // The size is the 440 x 250 background's, and the dialog centres on the parent within 2
        // pixels of Manhattan distance.
        EXPECT_EQ(dialog.size(), QSize(440, 250));
        EXPECT_LE((dialog.frameGeometry().center() - parent.frameGeometry().center()).manhattanLength(), 2);
        EXPECT_EQ(dialog.CancelButton()->geometry(), QRect(310, 194, 110, 36));
        EXPECT_EQ(dialog.OkButton()->geometry(), QRect(190, 194, 110, 36));
        EXPECT_EQ(dialog.CloseButton()->geometry(), QRect(404, 8, 26, 26));
        EXPECT_EQ(dialog.PictureRect(), kPicture);
        EXPECT_EQ(dialog.PreviewRect(), kPreview);
    }
    // Once the dialog is destroyed, the title finds no window.
    EXPECT_EQ(platform::findWindow(kColorPickerTitle), 0u);
}

} // namespace
} // namespace zq
