#pragma once
// The dark look of the platform's scroll bar beside the tool's owner-drawn lists. What the bar scrolls is left to
// the lists.

class QScrollBar;

namespace zq {

// Gives bar the colours of the skin's dark lists.
void DarkenScrollBar(QScrollBar& bar);

} // namespace zq
