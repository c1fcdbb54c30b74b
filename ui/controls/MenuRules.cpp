/*
 * Widget-free helpers for the drop-down menu: counting slots and clamping the first visible item,
 * turning a scroll request into a target first item, packing picks into message words and
 * re-packing them as they pass up from a sub-list, checking whether a caption gets cut, and
 * sorting out which events dismiss a menu. The packing uses only the word helpers of
 * ControlMessages.h.
 */
#include "ui/controls/MenuRules.h"

#include "ui/controls/ControlMessages.h"
#include "ui/skin/SkinText.h"

#include <QFont>
#include <QKeyEvent>

#include <algorithm>

namespace zq {

int VisibleSlots(int configured, int itemCount)
{
    int visible = configured < 0 ? itemCount : configured;
    // With no items the configured count stands, so -1 gives 0. Configured 8 with 3 items gives 3.
    if (itemCount != 0 && itemCount < visible)
        visible = itemCount;
    return visible;
}

int ClampFirstVisible(int offset, int itemCount, int visible)
{
    // For example, 10 items, 4 visible and an offset of 9 give 6. Whenever the items are fewer
    // than the slots, the result is 0.
    const int greatest = visible < itemCount ? itemCount - visible : 0;
    if (offset < 0 || itemCount < visible)
        return 0;
    return std::min(offset, greatest);
}

int ScrollTarget(int request, int first, int itemCount, int page, int thumbPosition)
{
    switch (request) {
    case kScrollLineUp:
        return first > 0 ? first - 1 : first;
    case kScrollLineDown:
        // Line down stops once first reaches itemCount - page, so the last page stays full.
        return first < itemCount - page ? first + 1 : first;
    case kScrollPageUp:
        return first > 0 ? std::max(first - page, 0) : first;
    case kScrollPageDown:
        // For example, first 2, page 5 and 10 items give min(7, 5) = 5.
        return first < itemCount ? std::min(first + page, itemCount - page) : first;
    case kScrollThumbPosition:
    case kScrollThumbTrack:
        return thumbPosition;
    case kScrollTop:
        return 0;
    case kScrollBottom:
        // Bottom asks for the item count itself; ClampFirstVisible brings it down to count -
        // visible.
        return itemCount;
    default:
        return first;
    }
}

MenuPick PackPick(int position, int level, int id)
{
    // Only level's low 16 bits are kept, so level -1 is stored as 0xFFFF.
    const quint32 w = (static_cast<quint32>(position) << 16) | (static_cast<quint32>(level) & 0xFFFF);
    const quint32 l = static_cast<quint32>(id) << 16;
    return {static_cast<platform::WParam>(w), static_cast<platform::LParam>(l)};
}

MenuPick PassOnPick(const MenuPick& received, int parentItemId)
{
    // A pick re-packed here carries the sub-list item id in lParam's low word, so when that id is
    // non-zero the pick travels further up unchanged.
    if (LowWord(received.lParam) != 0)
        return received;
    // For example, a received wParam of 3 << 16 | 1 (item 3 under the parent at position 1)
    // becomes 1 << 16 | 3.
    const quint32 w =
        (static_cast<quint32>(LowWord(received.wParam)) << 16) | static_cast<quint32>(HighWord(received.wParam));
    const quint32 l = (static_cast<quint32>(parentItemId) << 16) | static_cast<quint32>(HighWord(received.lParam));
    return {static_cast<platform::WParam>(w), static_cast<platform::LParam>(l)};
}

bool CaptionIsCut(const QFont& font, int width, const QString& text)
{
    // Laid out as the slot draws it, with and without the ellipsis, so mnemonics and line breaks count the same way.
    constexpr unsigned kLine = TextFlag::SingleLine | TextFlag::VerticalCentre;
    // A negative width is laid out as 0 pixels wide. The caption counts as cut whenever adding the
    // ellipsis flag changes the laid-out lines.
    const QSize box(std::max(width, 0), 1 << 12);
    return LayoutTextLines(font, box, kLine | TextFlag::EndEllipsis, text) != LayoutTextLines(font, box, kLine, text);
}

bool DismissesMenu(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        // Among key presses, only Escape dismisses; any other key leaves the menu open.
        return static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
    case QEvent::ApplicationDeactivate:
        // Losing application activation dismisses the menu whichever of the tool's windows had
        // focus.
        return true;
    default:
        return false;
    }
}

} // namespace zq
