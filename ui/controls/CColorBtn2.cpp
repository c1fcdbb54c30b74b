/*
 * Paints a colour swatch button. Grey sources become tinted images that carry their own alpha,
 * rebuilt only by SetTint (and by SetSourceImages through it). paintEvent picks the tinted idle
 * image, the tinted selected image or the untinted disable image from the enabled, suppressed and
 * selected flags. Each paint composes black, the background cut, the chosen image at the constant
 * opacity and the caption on an off-screen surface, then copies it to the widget in one draw.
 */
#include "ui/controls/CColorBtn2.h"

#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinText.h"

#include <QPainter>

namespace zq {

CColorBtn2::CColorBtn2(QWidget* parent) : CBitmapBtn2(parent) {}

QImage CColorBtn2::TintImage(const QImage& grey, int red, int green, int blue)
{
    if (grey.isNull())
        return QImage();
    // Images of another depth are converted, so every pixel is four bytes and its level can be
    // read at x * 4 of the scan line.
    QImage source = grey.depth() == 32 ? grey : grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage tinted(source.size(), QImage::Format_ARGB32_Premultiplied);
    const float r = static_cast<float>(red) / 255.0f;
    const float g = static_cast<float>(green) / 255.0f;
    const float b = static_cast<float>(blue) / 255.0f;
    const int width = source.width();
    const int height = source.height();
    for (int y = 0; y < height; ++y) {
        const uchar* in = source.constScanLine(y);
        auto* out = reinterpret_cast<quint32*>(tinted.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float level = in[x * 4]; // the first byte in memory
            const auto channel = [level](float ratio) { return static_cast<quint32>(ratio * level); };
            // Example: tint (255, 128, 0) and level 200 give alpha 200, red 200, green 128 / 255 *
            // 200 = 100.39 truncated to 100, and blue 0. With tint values in 0..255 no channel
            // exceeds the alpha, as the premultiplied format needs.
            out[x] = (static_cast<quint32>(level) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    return tinted;
}

void CColorBtn2::SetSourceImages(const QImage& normal, const QImage& second, const QImage& disable)
{
    greyNormal_ = normal;
    greySecond_ = second;
    disable_ = disable;
    // The new sources are re-tinted with the stored tint. Until SetTint is called that tint is
    // white, which keeps every grey level as it is. The disable image is never tinted.
    SetTint(qRed(tint_), qGreen(tint_), qBlue(tint_));
}

void CColorBtn2::CutBackground(const QImage& backdrop, const QRect& rect)
{
    background_.Set(backdrop, rect);
}

void CColorBtn2::SetTint(int red, int green, int blue)
{
    tint_ = qRgb(red, green, blue);
    tintedNormal_ = TintImage(greyNormal_, red, green, blue);
    tintedSecond_ = TintImage(greySecond_, red, green, blue);
    update();
}

void CColorBtn2::SetSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void CColorBtn2::SetOpacity(quint8 opacity)
{
    if (opacity_ == opacity)
        return;
    opacity_ = opacity;
    update();
}

void CColorBtn2::SetDisableSuppressed(bool suppressed)
{
    disableSuppressed_ = suppressed;
    update();
}

void CColorBtn2::paintEvent(QPaintEvent*)
{
    const QImage* image = &tintedNormal_;
    if (!isEnabled() && !disableSuppressed_)
        image = &disable_;
    else if (selected_)
        image = &tintedSecond_;

    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    painter.drawImage(0, 0, background_.Image());
    // Opacity 128 draws the swatch at 128 / 255, about 0.5, over the background. It is reset to 1
    // so the caption is drawn fully opaque.
    painter.setOpacity(opacity_ / 255.0);
    painter.drawImage(0, 0, *image);
    painter.setOpacity(1.0);

    if (!caption_.isEmpty()) {
        QColor colour = normalText_;
        if (IsPressed() || selected_)
            colour = pressedText_;
        else if (IsHovered())
            colour = hoverText_;
        painter.setFont(SkinFont(FontFace(), fontHeight_));
        painter.setPen(colour);
        const unsigned flags =
            TextFlag::EndEllipsis | TextFlag::NoPrefix | TextFlag::SingleLine | TextFlag::VerticalCentre;
        DrawTextWithFlags(painter, rect().adjusted(5, 0, 5, 0), flags, caption_);
    }
    painter.end();

    QPainter screen(this);
    screen.drawImage(0, 0, surface);
}

} // namespace zq
