#pragma once
// Draws the picture named by a picture line of the skin file, from skins/DefaultPic of the program folder,
// scaled to the line's rectangle. Decoded pictures are kept, so repaints do not touch the disk.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace zq {

class SkinFile;

// What a picture line says: the file it names (empty when it names none or leaves the program folder) and where the
// picture goes.
struct SkinPictureLine {
    QString path;
    QRect rect;
};
SkinPictureLine ReadSkinPictureLine(const SkinFile& skin, const QString& section, const QString& key);
// The same for a line whose picture lies in another folder of the program folder ("skins\\" for example).
SkinPictureLine ReadSkinPictureLine(const SkinFile& skin, const QString& section, const QString& key,
                                    const QString& folder);

void DrawSkinPicture(QPainter& painter, const SkinFile& skin, const QString& section, const QString& key);
// Draws a line read before.
void DrawSkinPicture(QPainter& painter, const SkinPictureLine& line);
// Draws the line's picture decoded before; it touches no file and no kept image, so it may run on any thread.
void DrawSkinPicture(QPainter& painter, const SkinPictureLine& line, const QImage& picture);

// The picture in a file decoded as the skin draws it, on any thread; a null image when the file is missing or
// undecodable.
QImage DecodeSkinPicture(const QString& path);
// DecodeSkinPicture once per file, kept for the process. For the thread that lays windows out only, as are KeepImage,
// which hands it a picture decoded elsewhere (one kept already stays), and ClearImageCache, which forgets every kept
// picture.
QImage CachedImage(const QString& path);
void KeepImage(const QString& path, const QImage& image);
void ClearImageCache();

} // namespace zq
