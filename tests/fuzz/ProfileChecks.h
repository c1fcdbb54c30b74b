#pragma once
// The ranges a validated configuration keeps, checked field by field from the profile field table, and the comparison
// of what a configuration shows: the settings file and the profile exchange file targets share them. Loading and saving
// is left to the targets.

#include "core/ProfileSet.h"

namespace zq::fuzz {

// Every number of record within its row's range, every button's function valid (or the button's own default) and
// its library index one a library can hold.
void CheckProfileRanges(const ProfileRecord& record);
// The globals within their ranges, the slots in use on distinct sections 0 .. 5, and each of their profiles in range.
void CheckSetRanges(const ProfileSet& set);
// Whether two sets agree in their globals and in the slots in use. The slots beyond Totle are never shown, used or
// saved; a load may well leave what the file held there, and a load after a save the unset marks.
bool SameInUse(const ProfileSet& a, const ProfileSet& b);

} // namespace zq::fuzz
