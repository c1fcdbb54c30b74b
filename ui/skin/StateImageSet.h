#pragma once
// The four state images of a skinned control (normal, over, down, disable) and its optional mask, loaded by the
// control's skin name with the fallbacks to the normal image. Painting the states and shaping windows are left to the
// controls and to MaskToRegion.

#include <QImage>
#include <QSize>
#include <QString>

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
// pixels until one of them is changed.
bool LoadImageOnce(const QString& path, QImage& target, QSize* size = nullptr);

} // namespace zq
