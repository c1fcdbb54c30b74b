#include "ui/skin/MainBackdrops.h"

#include "ui/skin/ImageLoading.h"

#include <QPainter>

namespace zq {

namespace {

bool FullyOpaque(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

BackdropPictures DecodeBackdropPictures(const BackdropLines& lines)
{
    return {DecodeSkinPicture(lines.frame.path), DecodeSkinPicture(lines.frame2.path),
            DecodeSkinPicture(lines.mouse.path)};
}

Backdrops ComposeBackdrops(const QImage& mainPicture, const QString& skinBackgroundPath, const BackdropLines& lines,
                           const BackdropPictures& pictures, const QSize& size, const QRect& pictureRect,
                           QRgb darkening)
{
    // The pictures above the background are composed once. Where they cover everything, the background under them
    // (the skin's for the window, black for the backdrops) cannot show, and window and backdrop are the same image.
    QImage layers(size, QImage::Format_ARGB32_Premultiplied);
    layers.fill(Qt::transparent);
    {
        QPainter painter(&layers);
        painter.save();
        // Scaled once per change of the picture, so the better filter costs nothing while painting.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!mainPicture.isNull())
            painter.drawImage(pictureRect, mainPicture);
        painter.restore();
        DrawSkinPicture(painter, lines.frame, pictures.frame);
        DrawSkinPicture(painter, lines.frame2, pictures.frame2);
        painter.fillRect(pictureRect, QColor::fromRgba(darkening));
    }
    Backdrops made;
    if (FullyOpaque(layers)) {
        // Opaque premultiplied pixels are already what the opaque format holds; marked as such, the window and the
        // controls draw them by plain copies instead of blending.
        layers.reinterpretAsFormat(QImage::Format_RGB32);
        made.page = layers;
        made.base = layers;
    } else {
        made.page = QImage(size, QImage::Format_ARGB32_Premultiplied);
        made.page.fill(Qt::black);
        QPainter(&made.page).drawImage(0, 0, layers);
        QImage skinBackground;
        LoadPicture(skinBackgroundPath, skinBackground);
        made.base = QImage(size, QImage::Format_ARGB32_Premultiplied);
        made.base.fill(Qt::black);
        QPainter painter(&made.base);
        painter.drawImage(0, 0, skinBackground);
        painter.drawImage(0, 0, layers);
    }
    made.mouse = made.page;
    {
        QPainter painter(&made.mouse);
        DrawSkinPicture(painter, lines.mouse, pictures.mouse);
    }
    return made;
}

} // namespace zq
