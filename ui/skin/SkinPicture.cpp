#include "ui/skin/SkinPicture.h"

#include "platform/ProgramFolder.h"
#include "ui/skin/SkinFile.h"
#include "ui/skin/SkinItem.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

namespace zq {

namespace {

QHash<QString, QImage>& Cache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

} // namespace

QImage CachedImage(const QString& path)
{
    auto& cache = Cache();
    if (const auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(path, image);
    return image;
}

void ClearImageCache()
{
    Cache().clear();
}

void DrawSkinPicture(QPainter& painter, const QString& section, const QString& key)
{
    const SkinLine line = ParseSkinLineWhole(SkinValue(section, key));
    if (line.text.isEmpty())
        return;
    const QString path = platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\") + line.text);
    if (path.isEmpty())
        return;
    const QImage image = CachedImage(path);
    if (image.isNull())
        return;
    painter.drawImage(line.rect.toQRect(), image);
}

} // namespace zq
