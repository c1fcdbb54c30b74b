#pragma once
// Where a drop-down menu and its sub-lists open on the screen, free of widgets: under or above the control that opened
// the menu, beside the menu or on its other side. Opening them there is left to CBtnMenu.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zq {

// Top-left of a drop-down menu of menuHeight opened for a control at anchor (screen coordinates): under the control,
// or above it when there is no room below on the screen but there is above.
QPoint MenuPlace(const QRect& anchor, int menuHeight, const QRect& screen);

// Top-left of a sub-list opened from slot `slot` of a menu at menuPos: to the right of the menu, or to its left when
// it would leave the screen; moved up by min(childCount - 1, visible) items when it would leave it at the bottom.
QPoint PlaceSubList(QPoint menuPos, int menuWidth, int subListWidth, int slot, int itemHeight, int childCount,
                    int visible, QSize screen);

} // namespace zq
