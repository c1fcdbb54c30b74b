#pragma once
// Conversions between the stored colour values (0x00BBGGRR, red in the low byte) and Qt's colours.

#include "core/ProfileSet.h"

#include <QColor>
#include <QRgb>

namespace zq {

inline ColorRef ColorRefFromRgb(QRgb pixel)
{
    return MakeColorRef(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

inline QColor ColorFromColorRef(ColorRef colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace zq
