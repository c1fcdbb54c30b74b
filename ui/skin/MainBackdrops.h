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

// Where the main window draws its main picture, in client coordinates, and the darkening laid over it; the editors
// that show the main window's picture behind them draw it the same way.
inline constexpr QRect kMainPictureRect(313, 0, 856, 700);
inline constexpr QRgb kDarkening = 0x1E000000;

// The picture lines a composition draws, read from the skin file beforehand.
struct BackdropLines {
    SkinPictureLine frame;
    SkinPictureLine frame2;
    SkinPictureLine mouse;
};

// The decoded pictures of those lines.
struct BackdropPictures {
    QImage frame;
    QImage frame2;
    QImage mouse;
};
// Decodes them as DecodeSkinPicture does, on any thread.
BackdropPictures DecodeBackdropPictures(const BackdropLines& lines);

struct Backdrops {
    QImage base;
    QImage page;
    QImage mouse;
};

// Composes a window of size from the decoded main picture, drawn into pictureRect and darkened with darkening, and
// the pictures of lines. The skin background is decoded from its path only where the pictures above it leave it
// visible. Touches no state of the process, so it may run on any thread.
Backdrops ComposeBackdrops(const QImage& mainPicture, const QString& skinBackgroundPath, const BackdropLines& lines,
                           const BackdropPictures& pictures, const QSize& size, const QRect& pictureRect,
                           QRgb darkening);

} // namespace zq
