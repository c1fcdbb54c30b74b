/*
 * Applies the settings the skinned lists share to a QListWidget, and works out where an Up or Down
 * arrow moves the selection, without touching any widget state.
 */
#include "ui/controls/OwnerDrawnRows.h"

namespace zq {

void SetUpOwnerDrawnRows(QListWidget& list)
{
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setUniformItemSizes(true);
    list.setFrameShape(QFrame::NoFrame);
}

int RowAfterArrow(int key, int current, int count)
{
    int step = 0;
    if (key == Qt::Key_Up)
        step = -1;
    else if (key == Qt::Key_Down)
        step = 1;
    const int row = current + step;
    // With no selection (current -1), Down gives 0 and Up gives -2, which is out of range, so -1.
    // Down from row 4 of 5 gives 5, past the end, so -1.
    return step != 0 && row >= 0 && row < count ? row : -1;
}

} // namespace zq
