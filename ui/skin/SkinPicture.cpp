#include "ui/skin/SkinPicture.h"

#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "session/SkinItem.h"

#include <QImageReader>
#include <QPainter>

#include <unordered_map>

namespace zq {

namespace {

// The pictures decoded so far; only the thread that lays windows out reads and fills it.
std::unordered_map<QString, QImage>& Kept()
{
    static std::unordered_map<QString, QImage> kept;
    return kept;
}

} // namespace

QImage DecodeSkinPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage CachedImage(const QString& path)
{
    std::unordered_map<QString, QImage>& kept = Kept();
    if (const auto it = kept.find(path); it != kept.end())
        return it->second;
    return kept[path] = DecodeSkinPicture(path);
}

void KeepImage(const QString& path, const QImage& image)
{
    // A picture decoded meanwhile stays, so its users keep sharing one copy.
    if (!path.isEmpty())
        Kept().try_emplace(path, image);
}

void ClearImageCache()
{
    Kept().clear();
}

namespace {

const QString kPictureFolder = QStringLiteral("skins\\DefaultPic\\");

// The file a picture line names in folder; empty when the line names none or leaves the program folder.
QString PicturePath(const SkinLine& line, const QString& folder)
{
    if (line.text.isEmpty())
        return QString();
    return platform::resolveProgramPath(folder + line.text);
}

} // namespace

SkinPictureLine ReadSkinPictureLine(const SkinFile& skin, const QString& section, const QString& key)
{
    return ReadSkinPictureLine(skin, section, key, kPictureFolder);
}

SkinPictureLine ReadSkinPictureLine(const SkinFile& skin, const QString& section, const QString& key,
                                    const QString& folder)
{
    const SkinLine line = ParseSkinLineWhole(skin.Value(section, key));
    return {PicturePath(line, folder), line.rect.toQRect()};
}

void DrawSkinPicture(QPainter& painter, const SkinFile& skin, const QString& section, const QString& key)
{
    DrawSkinPicture(painter, ReadSkinPictureLine(skin, section, key));
}

void DrawSkinPicture(QPainter& painter, const SkinPictureLine& line)
{
    if (line.path.isEmpty())
        return;
    DrawSkinPicture(painter, line, CachedImage(line.path));
}

void DrawSkinPicture(QPainter& painter, const SkinPictureLine& line, const QImage& picture)
{
    if (line.path.isEmpty() || picture.isNull())
        return;
    painter.drawImage(line.rect, picture);
}

} // namespace zq
