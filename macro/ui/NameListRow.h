#pragma once
// What a row of the library name lists shows and where: the number of the button an entry is assigned to, and the
// places of the name and of the row's edit button in a row of any width. Drawing the row is left to
// CListBoxMacroName.

#include <QRect>
#include <QSize>
#include <QString>

namespace zq {

// The number shown for an entry assigned to button index n (1..7) of the profile: the mouse's own numbering, in which
// index 4 is button "6". Empty for 0 (not assigned) and any other value.
QString AssignedButtonLabel(int n);

struct NameRowLayout {
    QRect name;   // the name, with the assigned button's number at its right end
    QRect button; // the row's edit button
};

// The places inside row for a list whose rows are at most `width` wide (the list's width less its scroll bar): the
// button at x 359 and the name ending at x 280 while the row has room for both; a narrower row keeps the button at its
// right end and ends the name a few pixels before it.
NameRowLayout LayOutNameRow(const QRect& row, int width, QSize button);

} // namespace zq
