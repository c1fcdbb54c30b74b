#include "ui/skin/SkinPicture.h"

#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "session/SkinItem.h"

#include <QImageReader>
#include <QPainter>

#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace zq {

namespace {

struct KeptImages {
    std::mutex lock;
    std::condition_variable done;
    std::unordered_map<QString, QImage> images;
    std::unordered_set<QString> busy; // being decoded by one thread; the others wait for it
};

KeptImages& Kept()
{
    static KeptImages kept;
    return kept;
}

} // namespace

QImage CachedImage(const QString& path)
{
    KeptImages& kept = Kept();
    std::unique_lock lock(kept.lock);
    kept.done.wait(lock, [&] { return !kept.busy.contains(path); });
    if (const auto it = kept.images.find(path); it != kept.images.end())
        return it->second;
    kept.busy.insert(path);
    lock.unlock();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    lock.lock();
    kept.busy.erase(path);
    kept.images[path] = image;
    kept.done.notify_all();
    return image;
}

void ClearImageCache()
{
    KeptImages& kept = Kept();
    const std::lock_guard lock(kept.lock);
    kept.images.clear();
}

namespace {

// The file a picture line names; empty when the line names none or leaves the program folder.
QString PicturePath(const SkinLine& line)
{
    if (line.text.isEmpty())
        return QString();
    return platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\") + line.text);
}

} // namespace

SkinPictureLine ReadSkinPictureLine(const QString& section, const QString& key)
{
    const SkinLine line = ParseSkinLineWhole(SkinValue(section, key));
    return {PicturePath(line), line.rect.toQRect()};
}

void DrawSkinPicture(QPainter& painter, const QString& section, const QString& key)
{
    DrawSkinPicture(painter, ReadSkinPictureLine(section, key));
}

void DrawSkinPicture(QPainter& painter, const SkinPictureLine& line)
{
    if (line.path.isEmpty())
        return;
    const QImage image = CachedImage(line.path);
    if (image.isNull())
        return;
    painter.drawImage(line.rect, image);
}

} // namespace zq
