#pragma once
// The few images the tool carries itself instead of reading them from the skin: the drop-down menu's scroll bar strip
// and the sub-list arrow, drawn once by code in the dark look. Where they are used is left to the menu and the scroll
// bar.

#include <QImage>
#include <QPoint>

namespace zq {

// 81 x 27 pixels, 9 x 3 cells of 9 pixels: columns up, down, thumb, track (vertical), then left, right, thumb, track
// (horizontal), one unused; rows normal, hover, pressed. Opaque, like a 24-bit bitmap.
const QImage& MenuScrollStrip();

// 13 x 17 pixels, a right-pointing arrow on black; black is drawn transparent.
const QImage& SubListArrow();

} // namespace zq
