#pragma once
// Stretches a picture to another height by the vertical three-slice rule of the drop-down menus: the top and bottom
// bands stay as drawn and the middle band repeats. Which pictures are stretched, and to what height, is left to the
// menu.

#include <QImage>

namespace zq {

// The picture at height `height` with band height `band`, the same width and pixel format, rows copied pixel for
// pixel. A picture too short for two bands and a middle (height - 2 * band <= 0) is scaled instead. An empty picture
// or a height of 0 or less gives an empty image.
QImage StretchVertically(const QImage& picture, int height, int band);

} // namespace zq
