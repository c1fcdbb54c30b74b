#pragma once
// The four state images of a skinned control (normal, over, down, disable) and its optional mask, loaded by the
// control's skin name with the fallbacks to the normal image. Painting the states and shaping windows are left to the
// controls and to MaskToRegion.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zq {

struct StateImageSet {
    QImage normal;
    QImage over;
    QImage down;
    QImage disable;
    // Supplied by the caller before loading; LoadStateImages loads the mask into it, or sets it to nullptr when the
    // control has no "_mask.bmp" (a rectangular control).
    QImage* mask = nullptr;
};

// Loads skins/<name>_normal.png and its siblings "_over.png", "_down.png", "_disable.png" (each falling back to the
// normal image when missing, or all taken from the normal image when singleImage is set) and "_mask.bmp". size, if
// asked, is the normal image's size.
void LoadStateImages(StateImageSet& set, const QString& name, bool singleImage, QSize* size = nullptr);

// LoadAlphaImage, decoded once for as long as the file stays the same (same time and size): a control's states often
// fall back to one file, and every re-skin of a window loads the same images again. The images handed out share their
// pixels until one of them is changed. For the thread that lays windows out only.
bool LoadImageOnce(const QString& path, QImage& target, QSize* size = nullptr);

// A file's modification time and size: an image decoded from it stays good while both stay the same.
struct FileStamp {
    std::int64_t seconds = -1;
    std::int64_t nanoseconds = 0;
    std::uintmax_t bytes = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A control image decoded ahead, on any thread, as LoadImageOnce decodes it; null when the file is missing or
// undecodable.
struct DecodedControlImage {
    QString path;
    FileStamp stamp;
    QImage image;
};
DecodedControlImage DecodeControlImage(const QString& path);
// Hands an image decoded ahead to LoadImageOnce, which uses it while the file keeps the stamp; an image it decoded
// from the same file meanwhile is kept instead. For the thread that lays windows out only.
void KeepControlImage(DecodedControlImage decoded);
// The paths LoadImageOnce has not decoded yet, in their order. For the thread that lays windows out only.
QStringList ControlImagesNotLoaded(const QStringList& paths);

} // namespace zq
