#pragma once
// Composing the main window's pictures below the page content, as a pure function of its inputs so it can run on any
// thread: the base the window draws (skin background, main picture, frame pictures, darkening), the page backdrop
// the controls cut their backgrounds from, and the mouse backdrop (the page backdrop with the mouse picture).

#include "ui/skin/SkinPicture.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace zq {

// The picture lines a composition draws, read from the skin file beforehand.
struct BackdropLines {
    SkinPictureLine frame;
    SkinPictureLine frame2;
    SkinPictureLine mouse;
};

struct Backdrops {
    QImage base;
    QImage page;
    QImage mouse;
};

// Composes a window of size from the decoded main picture, drawn into pictureRect and darkened with darkening. The
// skin background is decoded from its path only where the pictures above it leave it visible. Reads files, touches
// no state of the process but the synchronised cache of decoded skin pictures.
Backdrops ComposeBackdrops(const QImage& mainPicture, const QString& skinBackgroundPath, const BackdropLines& lines,
                           const QSize& size, const QRect& pictureRect, QRgb darkening);

} // namespace zq
