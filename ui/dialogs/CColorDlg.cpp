/*
 * Runs the colour picker dialog. On first show it loads the "Main2" background, makes cancel, OK
 * and close from keys "1" to "3" of COLOR_POS, and reads the preview and picture rectangles; it
 * then registers under its title for in-process messages. Every paint recomposes the whole frame
 * into frame_ and draws it. A left press inside the picture reads its colour from that same frame,
 * so the picked colour is exactly the pixel shown. The new colour appears when the preview area
 * repaints; onMessage hands every message to EndOnAnswer with the three buttons.
 */
#include "ui/dialogs/CColorDlg.h"

#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"
#include "ui/dialogs/DialogBackground.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/SkinText.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace zq {

namespace {

const QString kSection = QStringLiteral("COLOR_POS");
const QString kPictureSection = QStringLiteral("COLOR_POS_PIC");
const QString kTextSection = QStringLiteral("COLOR_POS_TEXT");

QRect SkinRectOf(const SkinFile& skin, const QString& section, const QString& key)
{
    // Takes the rectangle from the whole skin line for section/key, for areas that are not
    // buttons.
    return ParseSkinLineWhole(skin.Value(section, key)).rect.toQRect();
}

// A black ring inside a white one, so it shows on light and dark colours alike; the hot spot is its centre.
QCursor RingCursor()
{
    constexpr QPoint kHotSpot(16, 9);
    QPixmap ring(32, 32);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The wide white stroke goes first and the narrow black one over it, so a white margin shows
    // on both sides of the black ring.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QPointF(kHotSpot), 5, 5);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QPointF(kHotSpot), 5, 5);
    painter.end();
    return QCursor(ring, kHotSpot.x(), kHotSpot.y());
}

} // namespace

CColorDlg::CColorDlg(const SkinFile& skin, QWidget* parent) : SkinnedDialog(skin, parent, QStringLiteral("ColorDlg"))
{
    setMouseTracking(true);
    // Mouse tracking is turned on above so that move events arrive without a held button, which
    // lets the cursor change on hover.
    ring_ = RingCursor();
}

void CColorDlg::OnFirstShow()
{
    PlaceOverParent(*this, LoadDialogBackground(Skin(), QStringLiteral("Main2"), background_));

    // Keys "1", "2" and "3" give cancel, OK and close. Creation is never skipped here, and an
    // unusable mask goes to ShowErrorBox.
    MakeSkinButton(cancel_, this, Skin(), kSection, QStringLiteral("1"), true, kMainWindowButtonStyle, background_,
                   false, ShowErrorBox);
    MakeSkinButton(ok_, this, Skin(), kSection, QStringLiteral("2"), true, kMainWindowButtonStyle, background_, false,
                   ShowErrorBox);
    MakeSkinButton(close_, this, Skin(), kSection, QStringLiteral("3"), true, kMainWindowButtonStyle, background_,
                   false, ShowErrorBox);
    previewRect_ = SkinRectOf(Skin(), kSection, QStringLiteral("4"));
    pictureRect_ = SkinRectOf(Skin(), kPictureSection, QStringLiteral("1"));

    setWindowTitle(kColorPickerTitle);
    platform::registerWindow(kColorPickerTitle, this, platform::Reach::InProcess);
}

platform::LResult CColorDlg::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    // EndOnAnswer decides from the message and these buttons whether the dialog ends. Every
    // message answers 0.
    EndOnAnswer(msg, wParam, lParam, ok_, {close_, cancel_});
    return 0;
}

void CColorDlg::mouseMoveEvent(QMouseEvent* event)
{
    pointerInside_ = pictureRect_.contains(event->position().toPoint());
    // Each move updates the flag and the cursor: the ring over the picture, the arrow elsewhere.
    setCursor(pointerInside_ ? ring_ : QCursor(Qt::ArrowCursor));
    QDialog::mouseMoveEvent(event);
}

void CColorDlg::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Right and middle presses, and presses outside the picture, go to QDialog unchanged.
    if (event->button() != Qt::LeftButton || !pictureRect_.contains(pos)) {
        QDialog::mousePressEvent(event);
        return;
    }
    // Read from the painted picture rather than the screen: the same colour wherever the window is and whatever
    // covers it.
    color_ = ColorRefFromRgb(PaintedFrame().pixel(pos));
    // The repaint covers 2 pixels beyond the preview so that the antialiased outline drawn just
    // outside it is redrawn too. For example, a preview at (10, 10) sized 20×20 repaints (8, 8)
    // sized 24×24.
    update(previewRect_.adjusted(-2, -2, 2, 2));
}

QImage CColorDlg::PaintedFrame()
{
    // Before the first paint frame_ is a null 0×0 image, so this composes a fresh frame. The same
    // happens after a resize.
    if (frame_.size() != size())
        frame_ = Compose();
    return frame_;
}

QImage CColorDlg::Compose() const
{
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    // Any area the background picture does not cover stays black.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, background_);
    DrawSkinPicture(painter, Skin(), kPictureSection, QStringLiteral("1"));

    painter.setPen(Qt::white);
    painter.setFont(SkinFont(Skin().FontFace(), 19));
    const unsigned flags = TextFlag::WordBreak | TextFlag::EditControl | TextFlag::EndEllipsis;
    DrawSkinText(painter, Skin(), kTextSection, QStringLiteral("1"), flags);
    // The caption is drawn right-aligned in text key "2", just before the preview.
    DrawSkinText(painter, Skin(), kTextSection, QStringLiteral("2"), flags | TextFlag::Right, caption_);

    painter.fillRect(previewRect_, ColorFromColorRef(color_));
    // One pixel outside the preview, with slightly rounded corners.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // The preview is grown by 1 pixel and then inset by 0.5, so the 1-pixel pen lands on the pixel
    // ring just outside the preview. For example, a preview at (10, 10) sized 20×20 gives
    // QRectF(9.5, 9.5, 21, 21), whose edge falls on pixel column 9.
    painter.drawRoundedRect(QRectF(previewRect_.adjusted(-1, -1, 1, 1)).adjusted(0.5, 0.5, -0.5, -0.5), 1, 1);
    painter.end();
    return canvas;
}

void CColorDlg::paintEvent(QPaintEvent*)
{
    // Recomposing on every paint keeps frame_ current with the latest colour and caption, which
    // PaintedFrame relies on.
    frame_ = Compose();
    QPainter(this).drawImage(0, 0, frame_);
}

} // namespace zq
