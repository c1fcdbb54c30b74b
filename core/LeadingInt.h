#pragma once
// Reading a number the way the Windows profile and edit functions do: an optional sign and the decimal digits that
// follow it, ignoring whatever comes after them.

#include <QStringView>

#include <optional>

namespace zq {

// The decimal prefix of text, saturated to the int range; nothing when text does not start with a digit (after an
// optional sign).
std::optional<int> LeadingInt(QStringView text);

} // namespace zq
