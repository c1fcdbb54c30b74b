#pragma once
// The arithmetic of the drop-down menu, free of widgets: how many slots show, which item comes first after a scroll,
// how a pick is packed into message 0x501 and passed on from a sub-list, whether a caption is cut and what dismisses a
// menu. Where a menu opens is MenuPlacement's; the window itself is CBtnMenu.

#include "platform/Messages.h"

#include <QString>

class QEvent;
class QFont;

namespace zq {

// Slots shown: the configured count (-1: every item), never more than the items when there are any.
int VisibleSlots(int configured, int itemCount);

// The first visible item for a wanted offset: 0 below 0 or when the items do not fill the slots, at most count -
// visible.
int ClampFirstVisible(int offset, int itemCount, int visible);

// The first visible item a scroll request asks for, before ClampFirstVisible: line and page steps, the thumb's
// position, top (0) and bottom (the item count). page is the scroll bar's page.
int ScrollTarget(int request, int first, int itemCount, int page, int thumbPosition);

struct MenuPick {
    platform::WParam wParam;
    platform::LParam lParam;
    friend bool operator==(const MenuPick&, const MenuPick&) = default;
};

// A pick of the item at `position` in a menu of `level` (-1 top level, else the parent item's position): position in
// the high word and the level in the low word of wParam, the item id in the high word of lParam.
MenuPick PackPick(int position, int level, int id);

// What a menu posts to its own owner for a pick it received from its sub-list. A pick straight from the sub-list (low
// word of lParam 0) gets the halves of wParam swapped and lParam = parent item id << 16 | sub-list item id; anything
// else goes on unchanged. parentItemId is the id of the item at the low word of the received wParam.
MenuPick PassOnPick(const MenuPick& received, int parentItemId);

// True when a slot caption, drawn on one line in font into `width` pixels, loses its end to the ellipsis: only then
// does the item need a tooltip to be read whole.
bool CaptionIsCut(const QFont& font, int width, const QString& text);

// True for an event that closes an open menu without a pick: Escape pressed anywhere in the tool, or the tool ceasing
// to be the active application (a click in another program, the keyboard focus taken elsewhere).
bool DismissesMenu(const QEvent& event);

} // namespace zq
