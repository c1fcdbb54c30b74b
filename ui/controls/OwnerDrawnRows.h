#pragma once
// What the skin's owner-drawn lists share: one selectable row at a time, scrolled a row at a time, rows of one
// height, no frame and no horizontal bar; and the rule of their arrow keys, which move the selection one row when
// let go and never past either end. How rows look and whom a list tells is each list's own.

#include <QListWidget>

namespace zq {

void SetUpOwnerDrawnRows(QListWidget& list);

// The row an arrow key moves the selection to from row `current` of `count` rows, or -1 when it does not move (not an
// arrow, or at the end it points past). Without a selection Down goes to the first row.
int RowAfterArrow(int key, int current, int count);

} // namespace zq
