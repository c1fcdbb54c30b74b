/*
 * The skinned drop-down menu at work. MenuHolder::Begin makes a top-level menu (level -1), the
 * owner fills it with ApplyLook, AddItem and AddChildItem, and Open, often through OpenMenuUnder,
 * lays out the slots, stretches the pictures, shapes the window and shows the scroll bar when
 * there are more items than slots. ScrollTo refills the fixed set of slots from first_, and
 * SelectItem keeps the checked slot in step with highlighted_. Slot clicks, scroll requests,
 * sub-list picks and pointer moves arrive through onMessage. A pointer over a parent item opens
 * its one sub-list, a CBtnMenu sharing this menu's pictures, and picks travel upward to the
 * holder's handler.
 */
#include "ui/controls/CBtnMenu.h"

#include "platform/gui/WindowShaping.h"
#include "ui/controls/BuiltInImages.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CSkinScrollBar.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/MenuPlacement.h"
#include "ui/controls/MenuRules.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MaskRegion.h"
#include "ui/skin/VerticalStretch.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace zq {

namespace {

constexpr int kScrollBarInset = 12;  // the scroll bar's place from the pictures' right edge, and the slots' loss
constexpr QPoint kArrowInset(19, 7); // the sub-list arrow, from the slot's right edge and top
// Shows only where a picture is missing or smaller than the window.
const QColor kMenuBackground(16, 17, 20);

} // namespace

// A level below zero marks a top-level menu. A sub-list gets the position of its parent item as
// its level and its menu's handle as owner_, and it passes that level to PackPick with each pick.
CBtnMenu::CBtnMenu(platform::WindowHandle owner, int level)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), owner_(owner), level_(level)
{
    setObjectName(level < 0 ? QStringLiteral("BtnMenu") : QStringLiteral("BtnMenuSubList"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Resetting here deletes the sub-list, a child of this menu, through its unique_ptr. That removes
// it from this menu's children, so the QWidget destructor does not delete it a second time.
CBtnMenu::~CBtnMenu()
{
    retireHandle();
    subList_.reset();
}

CBtnMenu& MenuHolder::Begin(QWidget& over, MenuPickHandler onPick)
{
    // Closing first keeps at most one menu per holder. Owner handle 0 and level -1 make the new
    // menu top-level, so it reports to onPick_ rather than posting a message.
    Close();
    menu_ = new CBtnMenu(0, -1);
    menu_->over_ = over.window();
    menu_->onPick_ = std::move(onPick);
    return *menu_;
}

bool MenuHolder::Close()
{
    // Menu() yields nullptr for a dismissed menu, so its queued deleteLater is left alone and
    // Close returns false for it; the QPointer is cleared either way.
    CBtnMenu* open = Menu();
    // A dismissed menu is already on its way out, after the event that dismissed it.
    delete open;
    menu_.clear();
    return open != nullptr;
}

CBtnMenu* MenuHolder::Menu() const
{
    // The QPointer turns null once the menu is deleted, so a deleted menu and a dismissed one both
    // count as closed.
    return menu_ && !menu_->dismissed_ ? menu_.data() : nullptr;
}

bool MenuHolder::Covers(const QPoint& screenPoint) const
{
    const CBtnMenu* open = Menu();
    return open && open->Covers(screenPoint);
}

bool CBtnMenu::Covers(const QPoint& screenPoint) const
{
    // The sub-list is checked first because it lies outside this menu's geometry. geometry() of a
    // window is in screen coordinates, which is why it is compared with the screen point directly.
    if (subList_ && subList_->Covers(screenPoint))
        return true;
    if (!isVisible() || !geometry().contains(screenPoint))
        return false;
    // A masked menu covers only the shape of its mask.
    return mask().isEmpty() || mask().contains(mapFromGlobal(screenPoint));
}

void CBtnMenu::Dismiss()
{
    // Set before anything else so Menu() and any pick already queued by Report see the menu as
    // closed at once.
    dismissed_ = true;
    hide();
    // The event that dismissed the menu may still be on its way to one of its own slots.
    deleteLater();
}

bool CBtnMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Only a shown top-level menu that is not yet dismissed reacts; DismissesMenu decides which
    // events count. Only a key press is consumed, so another dismissing event, such as a click
    // elsewhere, still reaches its target.
    if (level_ < 0 && !dismissed_ && isVisible() && DismissesMenu(*event)) {
        Dismiss();
        // Escape only closes the menu; it must not also cancel the dialog or window below it.
        return event->type() == QEvent::KeyPress;
    }
    return QWidget::eventFilter(watched, event);
}

void CBtnMenu::SetPictures(const QString& normal, const QString& hover, const QString& pressed, const QString& disabled,
                           const QString& mask, bool wholeItemPictures)
{
    // Only the normal picture's size is kept. It fixes the menu's width and, when no item height
    // is set, the slot height.
    LoadPicture(normal, normal_, &pictureSize_);
    LoadPicture(hover, hover_);
    LoadPicture(pressed, pressed_);
    LoadPicture(disabled, disabled_);
    // Cleared first so a mask from an earlier call does not stay when this call brings none.
    mask_ = QImage();
    if (!mask.isEmpty())
        LoadPicture(mask, mask_);
    wholeItemPictures_ = wholeItemPictures;
}

void CBtnMenu::SetPicturesFor(const QString& baseName, bool withMask)
{
    // Hover also serves as the pressed look and normal as the disabled look.
    const QString base = QStringLiteral("Menu\\") + baseName;
    const QString normal = SkinImagePath(base + QStringLiteral("_menu_normal.jpg"));
    const QString hover = SkinImagePath(base + QStringLiteral("_menu_over.jpg"));
    SetPictures(normal, hover, hover, normal, withMask ? SkinImagePath(base + QStringLiteral("_menu.bmp")) : QString(),
                false);
}

void CBtnMenu::ApplyLook(const MenuLook& look)
{
    SetPicturesFor(QString::fromLatin1(look.baseName), look.masked);
    SetCaptionLayout(look.alignment, look.indent);
    SetItemHeight(look.itemHeight);
    SetMargins(look.leftMargin, look.topMargin);
    SetVisibleCount(look.visibleCount);
    SetCaptionFontHeight(look.captionFontHeight);
}

void CBtnMenu::SetCaptionLayout(int alignment, int indent)
{
    alignment_ = alignment;
    indent_ = indent;
}

void CBtnMenu::SetMargins(int left, int top)
{
    leftMargin_ = left;
    topMargin_ = top;
}

void CBtnMenu::AddItem(const QString& text, int id, int value, bool enabled)
{
    BMPMENUINFO item;
    item.text = text;
    item.id = id;
    item.value = value;
    item.enabled = enabled ? 1 : 0;
    items_.push_back(std::move(item));
}

void CBtnMenu::AddChildItem(int parentPosition, const QString& text, int id, int value, bool enabled)
{
    // A parent position outside the list is ignored without a sign. Once a child is added, the
    // parent shows the arrow and cannot be picked.
    if (parentPosition < 0 || parentPosition >= ItemCount())
        return;
    BMPMENUINFO child;
    child.text = text;
    child.id = id;
    child.value = value;
    child.enabled = enabled ? 1 : 0;
    BMPMENUINFO& parent = items_[static_cast<std::size_t>(parentPosition)];
    parent.children.push_back(std::move(child));
    parent.hasChildren = 1;
}

void CBtnMenu::Open()
{
    // A pop-up of the window it belongs to (a sub-list belongs to its menu already): the window system keeps it at
    // its place beside that window. A modal window blocks input to every window that is not its own, so a menu
    // opened while one runs belongs to it instead, and the user can still pick from it.
    if (!parentWidget()) {
        QWidget* window = over_;
        // A modal window blocks every other window, so the menu becomes a child of the modal
        // window instead of over_.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
            window = modal;
        if (window)
            setParent(window, windowFlags());
    }
    const int width = pictureSize_.width();
    const int count = ItemCount();
    // An item height of -1 gives slots as tall as the normal picture.
    slotHeight_ = itemHeight_ < 0 ? pictureSize_.height() : itemHeight_;
    visible_ = VisibleSlots(visibleCount_, count);
    // For example, 5 visible slots of 24 pixels with a top margin of 5 give a window 125 pixels
    // tall.
    const int height = visible_ * slotHeight_ + topMargin_;

    QImage normal = normal_, hover = hover_, pressed = pressed_, disabled = disabled_;
    // All four looks are stretched with the same height and slot height, so a slot's area matches
    // in each of them.
    if (height != pictureSize_.height()) {
        normal = StretchVertically(normal_, height, slotHeight_);
        hover = StretchVertically(hover_, height, slotHeight_);
        pressed = StretchVertically(pressed_, height, slotHeight_);
        disabled = StretchVertically(disabled_, height, slotHeight_);
    }
    shownNormal_ = normal;

    // With pictures 200 wide and a left margin of 10, each slot is 170 wide and runs from x 10 to
    // x 180.
    const int slotWidth = width - 3 * leftMargin_; // the slot runs from the left margin to W - 2 x left margin
    for (int i = 0; i < visible_; ++i) {
        const QRect rect(leftMargin_, topMargin_ + i * slotHeight_, slotWidth, slotHeight_);
        auto* slot = new CBitmapListBtn(this);
        slot->setObjectName(QStringLiteral("MenuSlot%1").arg(i));
        slot->setGeometry(rect);
        // Without whole-item pictures, each slot takes its own rectangle of the stretched
        // pictures, so the stacked slots show consecutive bands of one picture.
        slot->SetImages(normal, hover, pressed, disabled,
                        wholeItemPictures_ ? QRect(0, 0, slotWidth, slotHeight_) : rect);
        slot->SetAlignment(alignment_);
        // A slot past the end of the list starts with an empty caption; ScrollTo hides it.
        const QString text = i < count ? items_[static_cast<std::size_t>(i)].text.toQString() : QString();
        slot->SetCaption(text, indent_);
        slot->SetFontHeight(captionFontHeight_);
        slot->SetFontFace(fontFace_);
        slot->show();
        slots_.push_back(slot);
    }

    // The window is exactly its pictures: anything wider would cover whatever lies beside the menu.
    setGeometry(position_.x(), position_.y(), width, height);

    if (!mask_.isNull()) {
        // The mask is stretched like the pictures so the window's shape follows them. An empty or
        // failed region leaves the window rectangular.
        const QImage mask = mask_.height() != height ? StretchVertically(mask_, height, slotHeight_) : mask_;
        if (const std::optional<QRegion> region = MaskToRegion(mask); region && !region->isEmpty())
            platform::shapeTopLevel(*this, *region);
    }

    scrollBar_ = new CSkinScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("MenuScrollBar"));
    // The bar fills the rightmost kScrollBarInset pixels, from the top margin down through the
    // slot rows only.
    scrollBar_->setGeometry(width - kScrollBarInset, topMargin_, kScrollBarInset, visible_ * slotHeight_);
    scrollBar_->SetStrip(MenuScrollStrip());
    scrollBar_->SetScrollInfo(0, count == 0 ? 0 : count - 1, visible_, 0, false);
    // The slots lose the bar's width only while it shows, so the bar never lies over their
    // captions.
    if (count > visible_) {
        scrollBar_->show();
        for (CBitmapListBtn* slot : slots_)
            slot->resize(slot->width() - kScrollBarInset, slot->height());
    } else {
        scrollBar_->hide();
    }
    // This runs after the slots reach their final width, because ScrollTo places each arrow from
    // slot->width().
    ScrollTo(0);
    show();
    // Only a top-level menu watches the whole application; a sub-list closes with its menu.
    if (level_ < 0)
        qApp->installEventFilter(this);
}

void CBtnMenu::ScrollTo(int offset)
{
    const int count = ItemCount();
    first_ = ClampFirstVisible(offset, count, visible_);
    static const BMPMENUINFO kEmpty;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        CBitmapListBtn* slot = slots_[static_cast<std::size_t>(i)];
        const int position = first_ + i;
        const BMPMENUINFO& item = position < count ? items_[static_cast<std::size_t>(position)] : kEmpty;
        const QString text = item.text.toQString();
        slot->setVisible(!text.isEmpty());
        slot->SetCaption(text, indent_);
        // A caption shown whole needs no tooltip, which would only cover the next item with the same text; a cut one
        // gets the item's full text. It follows the item the slot shows now.
        slot->SetTooltip(text, slot->CaptionIsCut());
        if (item.hasChildren)
            slot->SetMarker(SubListArrow(), slot->width() - kArrowInset.x(), kArrowInset.y());
        else
            slot->SetMarker(QImage(), 0, 0);
        slot->SetTextColors(Qt::white, Qt::white);
    }
    // A slot may now show a different item, so the check mark is placed again for the highlighted
    // item.
    SelectItem(highlighted_, false);
}

void CBtnMenu::SelectItem(int index, bool bringIntoView)
{
    const int previous = highlighted_;
    const auto uncheck = [this] {
        if (checkedSlot_ >= 0 && checkedSlot_ < static_cast<int>(slots_.size()))
            slots_[static_cast<std::size_t>(checkedSlot_)]->SetCheck(false);
        checkedSlot_ = -1;
    };
    const bool inView = index >= first_ && index < first_ + visible_;
    // An index outside the list clears the highlight entirely.
    if (index < 0 || index >= ItemCount()) {
        uncheck();
        index = -1;
    } else if (!inView) {
        uncheck();
    } else {
        const int slot = index - first_;
        if (checkedSlot_ != slot)
            uncheck();
        slots_[static_cast<std::size_t>(slot)]->SetCheck(true);
        checkedSlot_ = slot;
    }
    if (previous != -1 && scrollBar_)
        scrollBar_->SetScrollPos(first_);
    highlighted_ = index;
    if (bringIntoView && index != -1 && !inView)
        ScrollTo(index - visible_ + 1);
}

platform::LResult CBtnMenu::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    switch (msg) {
    case kMsgCommand:
        // Only click notifications count, and lParam carries the clicked slot's handle.
        if (HighWord(wParam) == kNotifyClicked)
            OnSlotClicked(static_cast<platform::WindowHandle>(lParam));
        break;
    case kMsgVScroll:
        OnScroll(LowWord(wParam), HighWord(wParam));
        break;
    case kMsgMenuPick: {
        // The low word of wParam is the sub-list's parent position; a position outside the list
        // yields parent id 0.
        const int parentPosition = LowWord(wParam);
        const int parentId = parentPosition < ItemCount() ? Item(parentPosition).id : 0;
        Report(PassOnPick({wParam, lParam}, parentId));
        break;
    }
    case kMsgSlotPointerMove:
        // Slots forward pointer moves in screen coordinates, x in wParam and y in lParam.
        OnPointer(QPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
        break;
    default:
        break;
    }
    return 0;
}

void CBtnMenu::OnSlotClicked(platform::WindowHandle slotHandle)
{
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (slots_[static_cast<std::size_t>(i)]->handle() != slotHandle)
            continue;
        const int position = first_ + i;
        // Clicks on empty slots, on items with children and on disabled items are ignored.
        if (position >= ItemCount())
            return;
        const BMPMENUINFO& item = Item(position);
        if (item.hasChildren || !item.enabled)
            return;
        const int id = item.id;
        // The picked item is highlighted and brought into view before the pick goes out.
        SelectItem(position, true);
        Report(PackPick(position, level_, id));
        return;
    }
}

void CBtnMenu::Report(const MenuPick& pick)
{
    if (level_ >= 0) {
        // owner_ is this sub-list's menu, whose onMessage handles kMsgMenuPick.
        platform::postMessage(owner_, kMsgMenuPick, pick.wParam, pick.lParam);
        return;
    }
    // Delivered from the application rather than the menu, so the holder may delete the menu while handling it. A
    // menu dismissed meanwhile may outlive its holder; its pick is dropped.
    QMetaObject::invokeMethod(
        qApp,
        [menu = QPointer<CBtnMenu>(this), pick] {
            if (!menu || menu->dismissed_)
                return;
            if (const MenuPickHandler handler = menu->onPick_)
                handler(HighWord(pick.lParam), LowWord(pick.lParam));
        },
        Qt::QueuedConnection);
}

void CBtnMenu::OnScroll(int request, int position)
{
    // The page comes from the bar, or from the slot count when there is no bar.
    const int page = scrollBar_ ? scrollBar_->ScrollInfo().page : visible_;
    ScrollTo(ScrollTarget(request, first_, ItemCount(), page, position));
    if (scrollBar_)
        scrollBar_->SetScrollPos(first_);
}

void CBtnMenu::OnPointer(const QPoint& screenPoint)
{
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const int position = first_ + i;
        // Slots past the end of the list hold no items, so the loop stops at the first of them.
        if (position >= ItemCount())
            break;
        CBitmapListBtn* slot = slots_[static_cast<std::size_t>(i)];
        const QRect slotRect(slot->mapToGlobal(QPoint(0, 0)), slot->size());
        BMPMENUINFO& item = items_[static_cast<std::size_t>(position)];
        if (slotRect.contains(screenPoint)) {
            // Entering another item's slot closes the open sub-list first, so at most one sub-list
            // is open.
            if (subList_ && subListFor_ != position)
                CloseSubList();
            // childrenOpen keeps each further move over the same slot from opening the list again.
            if (item.hasChildren && !item.childrenOpen)
                OpenSubList(position, i);
        } else if (item.childrenOpen && subList_) {
            const QRect subRect = subList_->geometry();
            const QRect barRect(scrollBar_->mapToGlobal(QPoint(0, 0)), scrollBar_->size());
            // Leaving the parent's slot closes its sub-list, unless the pointer is over the
            // sub-list itself or over the visible scroll bar.
            if (!subRect.contains(screenPoint) && !(scrollBar_->isVisible() && barRect.contains(screenPoint)))
                CloseSubList();
        }
    }
}

void CBtnMenu::OpenSubList(int position, int slot)
{
    BMPMENUINFO& item = items_[static_cast<std::size_t>(position)];
    auto sub = std::unique_ptr<CBtnMenu>(new CBtnMenu(handle(), position));
    // The window flags are kept, so the sub-list stays its own pop-up; because it now has a
    // parent, Open skips re-parenting it.
    sub->setParent(this, sub->windowFlags());
    sub->items_ = item.children;
    sub->normal_ = normal_;
    sub->hover_ = hover_;
    sub->pressed_ = pressed_;
    sub->disabled_ = disabled_;
    sub->mask_ = mask_;
    sub->pictureSize_ = pictureSize_;
    sub->wholeItemPictures_ = wholeItemPictures_;
    sub->itemHeight_ = itemHeight_;
    sub->leftMargin_ = leftMargin_;
    sub->topMargin_ = topMargin_;
    // A sub-list shows at most as many rows as its menu shows.
    sub->visibleCount_ = visible_;
    sub->alignment_ = alignment_;
    sub->indent_ = indent_;
    sub->fontFace_ = fontFace_;
    // Without a screen, the space for the sub-list is unbounded.
    const QSize screenSize = screen() ? screen()->geometry().size() : QSize(INT_MAX, INT_MAX);
    const QPoint at = PlaceSubList(pos(), pictureSize_.width(), sub->pictureSize_.width(), slot, slotHeight_,
                                   static_cast<int>(item.children.size()), visible_, screenSize);
    sub->SetPosition(at.x(), at.y());
    sub->Open();
    subList_ = std::move(sub);
    subListFor_ = position;
    // Set only after Open succeeds, so OnPointer does not open the same list again.
    item.childrenOpen = 1;
}

void CBtnMenu::CloseSubList()
{
    // The bounds check keeps a stale subListFor_ from indexing past the list.
    if (subListFor_ >= 0 && subListFor_ < ItemCount())
        items_[static_cast<std::size_t>(subListFor_)].childrenOpen = 0;
    subListFor_ = -1;
    subList_.reset();
}

void CBtnMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::clipToShape(painter, *this);
    // WA_OpaquePaintEvent promises every pixel is painted, so the fill covers whatever the picture
    // leaves uncovered.
    painter.fillRect(rect(), kMenuBackground);
    painter.drawImage(0, 0, shownNormal_);
}

void OpenMenuUnder(CBtnMenu& menu, const MenuLook& look, const QRect& anchor, const QScreen* screen)
{
    // A menu that left the screen could not be picked from.
    const int height = VisibleSlots(look.visibleCount, menu.ItemCount()) * look.itemHeight + look.topMargin;
    const QPoint at =
        MenuPlace(anchor, height, screen ? screen->geometry() : QRect(anchor.topLeft(), QSize(1, 1 << 20)));
    menu.SetPosition(at.x(), at.y());
    menu.Open();
}

} // namespace zq
