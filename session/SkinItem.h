#pragma once
// One control, text or picture line of a skin file ("name,x,y,w,h,...,text,last") parsed into its fields.
// Reading the line from the skin file and acting on it are left to SkinFile and the windows.

#include "core/FixedString.h"

#include <QRect>
#include <QString>

#include <cstdint>

namespace zq {

// The largest position or size, either way, a skin line can give: more than any screen the window system
// addresses (X11 positions are 16-bit). Larger numbers in a skin file are held to it.
inline constexpr std::int32_t kSkinCoordinateLimit = 32767;

// Edges as stored: right = x + w, bottom = y + h.
struct SkinRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, width(), height()); }
    friend bool operator==(const SkinRect&, const SkinRect&) = default;
};

struct SkinItem {
    FixedString<40> name; // image base name of the control, at most 39 characters
    SkinRect rect;
    FixedString<100> text; // caption, static text or picture file, at most 99 characters
    std::int32_t singleImage = 0;
};

// The same parse with the text kept whole, for the drawing helpers.
struct SkinLine {
    QString name;
    SkinRect rect;
    QString text;
    bool singleImage = false;
};

// x, y, w and h are read as "%d,%d,%d,%d" and held to -kSkinCoordinateLimit .. kSkinCoordinateLimit.
SkinLine ParseSkinLineWhole(const QString& line);
SkinItem ParseSkinLine(const QString& line);

} // namespace zq
