#pragma once
// Decoding of skin images into bitmaps (QImage): PNGs with alpha premultiplied by the tool's exact integer rule,
// plain pictures read whole and decoded from memory, and cutting a rectangle out of a bitmap. Which file to load and
// where a bitmap is drawn is left to the windows and controls.

#include <QImage>
#include <QSize>
#include <QString>

namespace zq {

// Rewrites every pixel of a 32-bit image as blue, green, red = channel * alpha / 255 (integer division, remainder
// dropped), alpha unchanged; the result is tagged ARGB32_Premultiplied. Images of other depths stay as they are.
void PremultiplyAlpha(QImage& image);

// Decodes path (PNG, JPEG, BMP or GIF) and premultiplies the result when it has 32 bits per pixel. On success the
// target holds the image; on failure it is left as it was and size, if asked, is 0 x 0.
bool LoadAlphaImage(const QString& path, QImage& target, QSize* size = nullptr);

// Reads path whole and decodes it from memory (JPEG, BMP). The target's old image is dropped either way; a missing or
// undecodable file leaves it empty.
bool LoadPicture(const QString& path, QImage& target, QSize* size = nullptr);

// Makes target a (right - left) x (bottom - top) copy of that rectangle of source, pixel for pixel; parts outside the
// source come out transparent black. An empty source leaves target untouched; an empty rectangle empties it.
void CopyBitmapRect(QImage& target, const QImage& source, int left, int top, int right, int bottom);

// Native path of program folder + "skins\" + relative (backslashes allowed), found without regard to letter case.
QString SkinImagePath(const QString& relative);

} // namespace zq
