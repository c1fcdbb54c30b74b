/*
 * Computes screen positions for a drop-down menu and its sub-lists from plain rectangles, sizes
 * and counts, with no widgets involved. The two functions are independent of each other.
 */
#include "ui/controls/MenuPlacement.h"

#include <algorithm>

namespace zq {

QPoint MenuPlace(const QRect& anchor, int menuHeight, const QRect& screen)
{
    const QPoint below(anchor.left(), anchor.bottom() + 1);
    const bool fitsBelow = below.y() + menuHeight <= screen.bottom() + 1;
    const bool fitsAbove = anchor.top() - menuHeight >= screen.top();
    // Below wins whenever it fits, and also when neither side fits. For example, an anchor whose
    // bottom is 99, a menu 200 tall and a screen bottom of 599 give 100 + 200 <= 600, so the menu
    // opens below.
    if (fitsBelow || !fitsAbove)
        return below;
    return QPoint(anchor.left(), anchor.top() - menuHeight);
}

QPoint PlaceSubList(QPoint menuPos, int menuWidth, int subListWidth, int slot, int itemHeight, int childCount,
                    int visible, QSize screen)
{
    int x = menuPos.x() + menuWidth;
    int y = menuPos.y() + slot * itemHeight;
    if (x + subListWidth > screen.width())
        x -= menuWidth + subListWidth;
    // The bottom check counts childCount - 1 rows, capped at visible. With 5 children, 8 visible
    // and items 20 high, 4 rows are counted, so the sub-list moves up 80 when it would pass the
    // bottom.
    const int shown = std::min(childCount - 1, visible);
    if (y + shown * itemHeight > screen.height())
        y -= shown * itemHeight;
    return QPoint(x, y);
}

} // namespace zq
