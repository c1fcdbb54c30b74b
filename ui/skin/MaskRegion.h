#pragma once
// Turns a mask bitmap into a window shape: every pixel that is not exactly white (255, 255, 255) lies inside. Giving
// the shape to a window, and what to do when there is none, is left to the windows.

#include <QImage>
#include <QRegion>

#include <optional>

namespace zq {

// Rectangles per batch before they are merged into the result.
inline constexpr int kMaskRegionBatch = 2000;

// The union of the row runs of non-white pixels, in window coordinates; nullopt for an empty mask (or one that
// cannot be read as 32-bit pixels). A mask that is white everywhere gives an empty region.
std::optional<QRegion> MaskToRegion(const QImage& mask);

} // namespace zq
