#pragma once
// Draws the picture named by a picture line of the skin file, from skins/DefaultPic of the program folder,
// scaled to the line's rectangle. Decoded pictures are kept, so repaints do not touch the disk.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace zq {

// What a picture line says: the file it names (empty when it names none or leaves the program folder) and where the
// picture goes.
struct SkinPictureLine {
    QString path;
    QRect rect;
};
SkinPictureLine ReadSkinPictureLine(const QString& section, const QString& key);

void DrawSkinPicture(QPainter& painter, const QString& section, const QString& key);
// Draws a line read before; it touches no skin file, so it may run on any thread.
void DrawSkinPicture(QPainter& painter, const SkinPictureLine& line);

// The decoded image of a file, decoded once and kept; a null image when the file is missing or undecodable.
QImage CachedImage(const QString& path);
// Forgets every kept image, so changed files are decoded anew.
void ClearImageCache();

} // namespace zq
