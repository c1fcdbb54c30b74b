#pragma once
// The main window's pictures below the page content: the skin background, the main picture decoded once per change,
// and the composed base (background, main picture, frame pictures and darkening) with the two backdrops the controls
// cut from. Drawing the pages and re-skinning the controls are left to the window and its parts.

#include "ui/skin/SkinPicture.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <thread>

class QPainter;

namespace zq {

class MainSurface {
public:
    // Takes MAINSCREEN/Main of the current skin file as the window's background; returns its size (0 x 0 when it
    // cannot be read).
    QSize LoadSkinBackground();

    // Keeps path as the main picture when it names an existing file, else the default picture, decodes it and makes
    // it the page backdrop until the next rebuild. The picture already shown, unchanged on disk, is kept as it is.
    // Returns the path kept.
    QString SetMainPicture(const QString& path);
    const QImage& MainPicture() const { return mainPicture_; }

    // Composes the base of a window of size and the page and mouse backdrops from the current pictures; false, with
    // nothing recomposed, when picture, skin file and size are those of the last rebuild.
    bool Rebuild(const QSize& size);
    // The composed base; empty before the first rebuild.
    const QImage& Base() const { return base_; }

    // SetMainPicture(path) and Rebuild(size) on a second thread. Until FinishRebuild returns, the caller leaves this
    // surface, the backdrops and the main picture path alone; the skin file is read before the thread starts.
    void StartRebuild(const QString& path, const QSize& size);
    void FinishRebuild();

private:
    // The picture lines a rebuild draws, read from the skin file.
    struct PictureLines {
        SkinPictureLine frame;
        SkinPictureLine frame2;
        SkinPictureLine mouse;
    };
    static PictureLines ReadPictureLines();
    bool Rebuild(const QSize& size, const PictureLines& lines);
    // The main picture, the two frame pictures and the darkening over the main picture's place.
    void DrawPictureLayers(QPainter& painter, const PictureLines& lines) const;
    // The skin background's pixels, decoded on first use.
    const QImage& SkinBackground();

    // What the pictures were made from: the main picture's file as it was on disk, the skin file and the size.
    struct Sources {
        QString picture;
        QDateTime pictureModified;
        QString skinFile;
        QString skinBackground;
        QSize size;
        friend bool operator==(const Sources&, const Sources&) = default;
    };

    QString skinBackgroundPath_;
    QImage skinBackground_;
    bool skinBackgroundRead_ = false;
    QImage mainPicture_;
    QDateTime pictureModified_;
    QImage base_;
    Sources built_;
    std::jthread rebuilder_;
};

} // namespace zq
