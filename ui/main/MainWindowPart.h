#pragma once
// The base of the main window's parts (the three pages, the profile list and the library panel): each makes its own
// controls from the skin, binding their clicks and slider reports to its own handlers as it makes them, shows the
// current profile and follows the live configuration's announcements, draws its page content, gets the picks of the
// menus it opens and runs its own timers. The clicks and pointer moves on the window's own surface, and what every
// report does first (closing the window's open menu), are left to CPeltaDlg.

#include "core/ProfileSet.h"
#include "platform/Messages.h"
#include "platform/WindowTimers.h"
#include "session/LiveListener.h"
#include "session/SkinFile.h"
#include "ui/controls/CBtnMenu.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPoint;
class QRect;

namespace zq {

class CPngHSliderBar;
class CPngListBtn;
class PageHost;
class SkinButtonBase;
struct MenuLook;

class MainWindowPart : public LiveListener {
public:
    // The page of a part that is always shown.
    static constexpr int kEveryPage = 0;

    explicit MainWindowPart(PageHost& host);
    virtual ~MainWindowPart() = default;
    MainWindowPart(const MainWindowPart&) = delete;
    MainWindowPart& operator=(const MainWindowPart&) = delete;

    // Creates the controls on the first call; once they exist, re-reads their skin lines and re-applies images,
    // backdrop, place and caption, and then the captions and states that come from the profile.
    virtual void Layout(bool controlsCreated) = 0;
    // Shows the current profile.
    virtual void Refresh() = 0;
    // The page the part belongs to, or kEveryPage.
    virtual int Page() const { return kEveryPage; }
    // Shows or hides the controls of a page; the always visible parts ignore it.
    virtual void SetShown(bool) {}
    // Draws the page's content on the window's surface while the page is shown.
    virtual void Paint(QPainter&) {}
    // The language changed; the controls were laid out again from its skin file.
    virtual void OnLanguageChanged() {}
    // The rename of the current profile ended.
    virtual void OnRenameEnded() {}
    void OnEverythingChanged() override { Refresh(); }
    // A click on the control `from` of any part is about to be handled: what the part holds unfinished (an edit in
    // progress) is settled first, so the click acts on it.
    virtual void BeforeCommand(platform::WindowHandle) {}
    // A left click on the window's own surface; surface composes what the window shows, for a part that reads a
    // colour from it. menuJustClosed: the same click closed an open drop-down menu, so it opens none. False when the
    // click meant nothing to the part.
    virtual bool OnSurfaceClick(const QPoint&, bool, const std::function<QImage()>&) { return false; }
    // The pointer moved over the window's surface, or left it (a point outside every part); the cursor the part wants
    // there, if it wants one.
    virtual std::optional<Qt::CursorShape> OnPointerMove(const QPoint&) { return std::nullopt; }
    // Whether one of the part's own timers runs.
    bool IsTimerRunning(int id) const { return timers_.isActive(id); }

    // Closes the drop-down menu the part has open; true when it had one.
    virtual bool CloseMenu() { return menu_.Close(); }
    // The part's open drop-down menu, or nullptr.
    virtual CBtnMenu* OpenMenu() const { return menu_.Menu(); }

protected:
    // What a click on one of the part's controls runs; menuJustClosed as for OnSurfaceClick.
    using ClickHandler = std::function<void(bool menuJustClosed)>;

    // A new drop-down menu of the part; the one open before closes. A pick closes the menu and goes to onPick; one
    // that comes after the menu closed otherwise is dropped.
    CBtnMenu& BeginMenu(MenuPickHandler onPick);
    // Whether the part's open menu lies over the screen point.
    bool MenuCovers(const QPoint& screenPoint) const { return menu_.Covers(screenPoint); }
    const ProfileRecord& Profile() const;
    // The window's skin file, as it is now.
    const SkinFile& Skin() const;
    // MakeSkinButton in the main window's style, its click bound to onClick.
    void MakeButton(CPngListBtn*& button, const QString& section, const QString& key, const QImage& backdrop,
                    bool controlsCreated, ClickHandler onClick);
    // The same with the click bound to the part's OnCommand under commandId, a number of the part's own.
    void MakeCommandButton(CPngListBtn*& button, const QString& section, const QString& key, int commandId,
                           const QImage& backdrop, bool controlsCreated);
    // A click on a button made by MakeCommandButton; the result only tells the part's own callers whether the id was
    // one of its commands.
    virtual bool OnCommand(int, bool) { return false; }
    // Binds a click (or a double-click) of one of the part's controls: the window first closes its open menu and has
    // every part settle what it holds unfinished, then onClick runs.
    void BindClick(SkinButtonBase& control, ClickHandler onClick);
    void BindDoubleClick(SkinButtonBase& control, ClickHandler onDoubleClick);
    // Binds a slider's reports: the window first closes its open menu, then onValue runs with the value reported.
    void BindSlider(CPngHSliderBar& slider, std::function<void(int value)> onValue);
    // An expiry of one of the part's timers.
    virtual void OnTimer(int) {}
    // Places a filled menu of the given look under anchor (screen coordinates), or above it when the screen has no
    // room below, and opens it; its pick comes back to OnMenuPick.
    void OpenMenuAt(CBtnMenu& menu, const MenuLook& look, const QRect& anchor);

    PageHost& host_;
    platform::WindowTimers timers_;

private:
    MenuHolder menu_;
};

} // namespace zq
