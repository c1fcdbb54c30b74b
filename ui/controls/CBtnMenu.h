#pragma once
// The skinned drop-down menu: a borderless pop-up of item slots cut from the menu pictures, stretched to the slots by
// the three-slice rule, scrolling with the skinned scroll bar when there are more items than slots, opening a
// cascading sub-list for an item with children and reporting the pick: a sub-list to its menu (message 0x501), a
// top-level menu to the handler of the MenuHolder that made it, so it lives no longer than whoever opened it and its
// pick goes to them alone; what a pick means, and when to close the menu, is left to the holder's owner.

#include "core/FixedString.h"
#include "platform/Messages.h"
#include "session/SkinFile.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScreen;

namespace zq {

class CBitmapListBtn;
class CSkinScrollBar;
struct MenuPick;

// What the holder of a menu hears of a pick: the picked item's id, and for a pick in a sub-list the sub-list item's
// id with its parent item's id first (0 for a top-level item).
using MenuPickHandler = std::function<void(int itemId, int subItemId)>;

// One menu item.
struct BMPMENUINFO {
    FixedString<260> text;
    quint8 hasChildren = 0;  // 1 once a child was added: the item opens a sub-list and cannot be picked
    quint8 childrenOpen = 0; // 1 while its sub-list is shown
    quint8 enabled = 1;      // 0: shown, but picking it does nothing
    qint32 id = 0;           // reported to the owner
    qint32 value = 0;
    std::vector<BMPMENUINFO> children;
};

// The settings of one of the tool's menus, as the owners apply them.
struct MenuLook {
    const char* baseName; // pictures "Skins\Menu\" + base + "_menu_normal.jpg" / "_menu_over.jpg" / "_menu.bmp"
    int itemHeight;
    int alignment;
    int indent;
    int captionFontHeight;
    int visibleCount; // -1: all
    int leftMargin;
    int topMargin;
    bool masked;
};
inline constexpr MenuLook kFunctionMenuLook{"function_drop down menu", 24, 0, 5, 18, 12, 0, 0, false};
inline constexpr MenuLook kDpiMenuLook{"DPI", 24, 0, 5, 19, -1, 0, 0, false};
inline constexpr MenuLook kLightMenuLook{"Light", 33, 0, 5, 18, -1, 0, 0, false};
inline constexpr MenuLook kRowMenuLook{"Profile_Edit", 28, 0, 3, 18, -1, 0, 5, true};
inline constexpr MenuLook kBulletMenuLook{"PressureGun", 24, 0, 5, 18, -1, 0, 0, false};
inline constexpr MenuLook kLanguageMenuLook{"lan", 33, 0, 13, 21, -1, 0, 0, false};

class CBtnMenu : public QWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    ~CBtnMenu() override;

    // Decodes the four looks (and the mask when its path is not empty); whole-item pictures give every slot the
    // pictures' top-left corner instead of its own place.
    void SetPictures(const QString& normal, const QString& hover, const QString& pressed, const QString& disabled,
                     const QString& mask, bool wholeItemPictures);
    // The owners' convention: normal, hover, hover as pressed, normal as disabled, from Skins\Menu\<base>_menu_*.
    void SetPicturesFor(const QString& baseName, bool withMask);
    // Everything of a MenuLook but the position.
    void ApplyLook(const MenuLook& look);

    void SetPosition(int x, int y) { position_ = QPoint(x, y); }
    void SetCaptionLayout(int alignment, int indent);
    void SetItemHeight(int pixels) { itemHeight_ = pixels; }
    void SetMargins(int left, int top);
    void SetVisibleCount(int count) { visibleCount_ = count; }
    void SetCaptionFontHeight(int pixels) { captionFontHeight_ = pixels; }
    // The face of the captions, its sub-lists' too; the owner passes its skin's.
    void SetFontFace(const QString& face) { fontFace_ = face; }

    void AddItem(const QString& text, int id, int value, bool enabled);
    // Appends a child to the item at parentPosition, which from then on opens a sub-list.
    void AddChildItem(int parentPosition, const QString& text, int id, int value, bool enabled);

    // Lays the menu out and shows it.
    void Open();

    // Fills the slots from the item at offset (limited to the list).
    void ScrollTo(int offset);
    // Highlights the item (-1 or beyond the list: none); bringIntoView scrolls to it.
    void SelectItem(int index, bool bringIntoView);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    const BMPMENUINFO& Item(int position) const { return items_.at(static_cast<std::size_t>(position)); }
    int FirstVisible() const { return first_; }
    int Highlighted() const { return highlighted_; }
    int VisibleCount() const { return visible_; }
    int Level() const { return level_; }
    const std::vector<CBitmapListBtn*>& Slots() const { return slots_; }
    CSkinScrollBar* ScrollBar() const { return scrollBar_; }
    CBtnMenu* SubList() const { return subList_.get(); }
    // Width and height of the normal picture.
    QSize PictureSize() const { return pictureSize_; }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A shown top-level menu watches the whole tool for what dismisses it (Escape, the tool losing the focus).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MenuHolder;
    CBtnMenu(platform::WindowHandle owner, int level);

    void OnSlotClicked(platform::WindowHandle slot);
    // A sub-list posts its pick to its menu; a top-level menu hands it to its holder's handler once the event at hand
    // is over, unless it was dismissed by then.
    void Report(const MenuPick& pick);
    void OnScroll(int request, int position);
    void OnPointer(const QPoint& screenPoint);
    void OpenSubList(int position, int slot);
    void CloseSubList();
    // True when the menu or one of its open sub-lists lies over the screen point, hiding what is below.
    bool Covers(const QPoint& screenPoint) const;
    // Closes the menu without a pick: it counts as closed at once and goes once the event at hand is handled.
    void Dismiss();

    platform::WindowHandle owner_; // a sub-list's menu
    MenuPickHandler onPick_;       // a top-level menu's holder
    QPointer<QWidget> over_; // the window a top-level menu belongs to
    int level_;
    bool dismissed_ = false;
    std::vector<BMPMENUINFO> items_;
    QImage normal_, hover_, pressed_, disabled_, mask_;
    QSize pictureSize_;
    bool wholeItemPictures_ = false;
    QPoint position_;
    int alignment_ = 1;
    int indent_ = 0;
    int itemHeight_ = -1;
    int leftMargin_ = 0;
    int topMargin_ = 0;
    int visibleCount_ = -1;
    int captionFontHeight_ = 18;
    QString fontFace_ = SkinFile::kFallbackFontFace;

    int visible_ = 0;
    int slotHeight_ = 0;
    int first_ = 0;
    int highlighted_ = -1;
    int checkedSlot_ = -1;
    QImage shownNormal_; // the normal picture as stretched to the menu
    std::vector<CBitmapListBtn*> slots_;
    CSkinScrollBar* scrollBar_ = nullptr;
    std::unique_ptr<CBtnMenu> subList_;
    int subListFor_ = -1;
};

// Holds the one top-level menu its holder has open: beginning a new menu closes the one before, and the menu closes
// with its holder.
class MenuHolder {
public:
    MenuHolder() = default;
    ~MenuHolder() { Close(); }
    MenuHolder(const MenuHolder&) = delete;
    MenuHolder& operator=(const MenuHolder&) = delete;

    // Closes the menu held, if any, and makes a new one whose picks go to onPick; it opens as a pop-up of the window
    // of over.
    CBtnMenu& Begin(QWidget& over, MenuPickHandler onPick);
    // Closes the menu held; true when one was open.
    bool Close();
    // The menu being built or shown, or nullptr once it closed (a pick, a dismissal or Close).
    CBtnMenu* Menu() const;
    // True when the open menu or one of its sub-lists lies over the screen point, hiding what is below.
    bool Covers(const QPoint& screenPoint) const;

private:
    QPointer<CBtnMenu> menu_;
};

// Places a filled menu of the given look under anchor (screen coordinates), or above it when the screen has no room
// below, and opens it; without a screen it opens under anchor.
void OpenMenuUnder(CBtnMenu& menu, const MenuLook& look, const QRect& anchor, const QScreen* screen);

} // namespace zq
