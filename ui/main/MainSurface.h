#pragma once
// The main window's pictures below the page content: the skin background, the main picture decoded once per change,
// and the composed base (background, main picture, frame pictures and darkening) with the two backdrops the controls
// cut from. Drawing the pages and re-skinning the controls are left to the window and its parts.

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace zq {

class MainSurface {
public:
    // Decodes MAINSCREEN/Main of the current skin file; returns its size (0 x 0 when it cannot be read).
    QSize LoadSkinBackground();

    // Keeps path as the main picture when it names an existing file, else the default picture, decodes it and makes
    // it the page backdrop until the next rebuild. Returns the path kept.
    QString SetMainPicture(const QString& path);
    const QImage& MainPicture() const { return mainPicture_; }

    // Composes the base of a window of size and the page and mouse backdrops from the current pictures.
    void Rebuild(const QSize& size);
    // The composed base; empty before the first rebuild.
    const QImage& Base() const { return base_; }

private:
    // The main picture, the two frame pictures and the darkening over the main picture's place.
    void DrawPictureLayers(QPainter& painter) const;

    QImage skinBackground_;
    QImage mainPicture_;
    QImage base_;
};

} // namespace zq
