/*
 * Paints a list button the way CBitmapBtn does, but with an optional marker image over the state
 * image, a caption font height chosen from the system language, and right alignment besides left
 * and centre. Pointer moves go through the base class first and are then forwarded to the parent's
 * handle in global coordinates.
 */
#include "ui/controls/CBitmapListBtn.h"

#include "ui/controls/ControlMessages.h"
#include "ui/controls/MenuRules.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/skin/SkinText.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace zq {

namespace {

// The marker with every pure black pixel made transparent.
QImage BlackAsTransparent(const QImage& marker)
{
    QImage image = marker.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        // Only the RGB bits are tested, so any 0,0,0 pixel becomes fully transparent whatever its
        // alpha was.
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((pixel[x] & 0xFFFFFF) == 0)
                pixel[x] = 0;
    }
    return image;
}

} // namespace

CBitmapListBtn::CBitmapListBtn(QWidget* parent) : CBitmapBtnEx(parent) {}

void CBitmapListBtn::SetMarker(const QImage& marker, int x, int y)
{
    // The source image's cache key spots a repeated marker, so the same marker at the same
    // position skips the conversion and repaint; a null marker uses key 0 and clears the stored
    // marker.
    const qint64 source = marker.isNull() ? 0 : marker.cacheKey();
    if (source == markerSource_ && markerPos_ == QPoint(x, y))
        return;
    markerSource_ = source;
    marker_ = marker.isNull() ? QImage() : BlackAsTransparent(marker);
    markerPos_ = QPoint(x, y);
    update();
}

int CBitmapListBtn::CaptionHeightFor(QLocale::Language language, int fontHeight)
{
    // Arabic captions use 23 pixels and Japanese 17 whatever fontHeight is; every other language
    // keeps fontHeight.
    if (language == QLocale::Arabic)
        return 23;
    if (language == QLocale::Japanese)
        return 17;
    return fontHeight;
}

QFont CBitmapListBtn::CaptionFont() const
{
    return SkinFont(FontFace(), CaptionHeightFor(QLocale::system().language(), fontHeight_), fontWeight_);
}

bool CBitmapListBtn::CaptionIsCut() const
{
    return zq::CaptionIsCut(CaptionFont(), CaptionBox().width(), caption_);
}

void CBitmapListBtn::paintEvent(QPaintEvent*)
{
    const QImage* image = &normal_;
    QColor textColour = normalText_;
    // Checked wins over every other state, even disabled, and keeps the normal text colour;
    // pressed and hover switch to the hover text colour.
    if (checked_) {
        image = &down_;
    } else if (IsPressed()) {
        image = &down_;
        textColour = hoverText_;
    } else if (IsHovered()) {
        image = &over_;
        textColour = hoverText_;
    } else if (!isEnabled()) {
        image = &disable_;
        textColour = disabledText_;
    }

    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, *image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The marker is blended over the state image, so its cleared black pixels let the image show
    // through.
    if (!marker_.isNull())
        painter.drawImage(markerPos_, marker_);

    if (!caption_.isEmpty()) {
        const QRect box = CaptionBox();
        unsigned flags = TextFlag::EndEllipsis | TextFlag::SingleLine | TextFlag::VerticalCentre;
        // Alignment 1 centres, 0 leaves the text left, and any other value aligns it right.
        if (alignment_ == 1)
            flags |= TextFlag::Centre;
        else if (alignment_ != 0)
            flags |= TextFlag::Right;
        painter.setFont(CaptionFont());
        painter.setPen(textColour);
        DrawTextWithFlags(painter, box, flags, caption_);
    }
    painter.end();

    QPainter screen(this);
    screen.drawImage(0, 0, surface);
}

void CBitmapListBtn::mouseMoveEvent(QMouseEvent* event)
{
    CBitmapBtnEx::mouseMoveEvent(event);
    const QPoint global = event->globalPosition().toPoint();
    platform::sendMessage(ParentHandleOf(this), kMsgSlotPointerMove, global.x(), global.y());
}

} // namespace zq
