#include "ui/skin/ImageLoading.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QImageReader>

namespace zq {

namespace {

bool IsThirtyTwoBit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

void PremultiplyAlpha(QImage& image)
{
    // RGB32 holds 255 in every fourth byte, where the rule changes nothing.
    if (image.isNull() || image.depth() != 32 || image.format() == QImage::Format_RGB32)
        return;
    if (!IsThirtyTwoBit(image.format()))
        image = image.convertToFormat(QImage::Format_ARGB32);
    // The bytes are reinterpreted, not converted: whatever sits in the fourth byte is the alpha.
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* pixel = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 p = pixel[x];
            const quint32 a = p >> 24;
            if (a == 255)
                continue;
            const quint32 r = ((p >> 16) & 0xFF) * a / 255;
            const quint32 g = ((p >> 8) & 0xFF) * a / 255;
            const quint32 b = (p & 0xFF) * a / 255;
            pixel[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

bool LoadAlphaImage(const QString& path, QImage& target, QSize* size)
{
    if (size)
        *size = QSize(0, 0);
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    // Decoders hand out alpha in several layouts (palettes, 16-bit channels); bring those to straight 32-bit first.
    if (image.hasAlphaChannel() && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    PremultiplyAlpha(image);
    if (size)
        *size = image.size();
    target = std::move(image);
    return true;
}

bool LoadPicture(const QString& path, QImage& target, QSize* size)
{
    target = QImage();
    if (size)
        *size = QSize(0, 0);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    if (size)
        *size = image.size();
    target = std::move(image);
    return true;
}

void CopyBitmapRect(QImage& target, const QImage& source, int left, int top, int right, int bottom)
{
    if (source.isNull())
        return;
    if (right <= left || bottom <= top) {
        target = QImage();
        return;
    }
    const QRect rect(left, top, right - left, bottom - top);
    // The whole image needs no copy of its own: images share their pixels until one of them is changed.
    target = rect == source.rect() ? source : source.copy(rect);
}

QString SkinImagePath(const QString& relative)
{
    return platform::resolveProgramPath(QStringLiteral("skins\\") + relative);
}

} // namespace zq
