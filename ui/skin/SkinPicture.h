#pragma once
// Draws the picture named by a picture line of the skin file, from skins/DefaultPic of the program folder,
// scaled to the line's rectangle. Decoded pictures are kept, so repaints do not touch the disk.

#include <QImage>
#include <QString>

class QPainter;

namespace zq {

void DrawSkinPicture(QPainter& painter, const QString& section, const QString& key);

// The decoded image of a file, decoded once and kept; a null image when the file is missing or undecodable.
QImage CachedImage(const QString& path);
// Forgets every kept image, so changed files are decoded anew.
void ClearImageCache();

} // namespace zq
