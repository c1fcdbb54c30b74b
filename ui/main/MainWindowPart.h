#pragma once
// The base of the main window's parts (the three pages, the profile list and the library panel): each makes its own
// controls from the skin, shows the current profile and follows the live configuration's announcements, draws its
// page content and handles its own commands and slider reports, the picks of the menus it opens, the clicks and
// pointer moves on the window's surface that concern it and its timers. Decoding the window's messages into these
// handlers is left to CPeltaDlg.

#include "core/ProfileSet.h"
#include "platform/Messages.h"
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

class CPngListBtn;
class PageHost;
struct MenuLook;

class MainWindowPart : public LiveListener {
public:
    // The page of a part that is always shown.
    static constexpr int kEveryPage = 0;

    explicit MainWindowPart(PageHost& host) : host_(host) {}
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
    // A command from the control `from` is about to be handled: what the part holds unfinished (an edit in progress)
    // is settled first, so the command acts on it.
    virtual void BeforeCommand(platform::WindowHandle) {}
    // A click on a control; false when the control is not the part's. menuJustClosed: the same click closed an open
    // drop-down menu, so it opens none.
    virtual bool OnCommand(int, bool) { return false; }
    // A slider report; false when the slider is not the part's.
    virtual bool OnSlider(int, int) { return false; }
    // A pick from the drop-down menu this part opened: the item's code, and the sub-item's for a pick in a group.
    virtual void OnMenuPick(int, int) {}
    // A left click on the window's own surface; surface composes what the window shows, for a part that reads a
    // colour from it. menuJustClosed as for OnCommand. False when the click meant nothing to the part.
    virtual bool OnSurfaceClick(const QPoint&, bool, const std::function<QImage()>&) { return false; }
    // The pointer moved over the window's surface, or left it (a point outside every part); the cursor the part wants
    // there, if it wants one.
    virtual std::optional<Qt::CursorShape> OnPointerMove(const QPoint&) { return std::nullopt; }
    // One of the window's timers fired; false when the timer is not the part's.
    virtual bool OnTimer(int) { return false; }

    // Closes the drop-down menu the part has open; true when it had one.
    virtual bool CloseMenu() { return menu_.Close(); }
    // The part's open drop-down menu, or nullptr.
    virtual CBtnMenu* OpenMenu() const { return menu_.Menu(); }

protected:
    // A new drop-down menu of the part, posting its picks to the window; the one open before closes.
    CBtnMenu& BeginMenu();
    // Whether the part's open menu lies over the screen point.
    bool MenuCovers(const QPoint& screenPoint) const { return menu_.Covers(screenPoint); }
    const ProfileRecord& Profile() const;
    // The window's skin file, as it is now.
    const SkinFile& Skin() const;
    // MakeSkinButton in the main window's style, then the command id.
    void MakeButton(CPngListBtn*& button, const QString& section, const QString& key, int commandId,
                    const QImage& backdrop, bool controlsCreated);
    // Places a filled menu of the given look under anchor (screen coordinates), or above it when the screen has no
    // room below, and opens it; its pick comes back to OnMenuPick.
    void OpenMenuAt(CBtnMenu& menu, const MenuLook& look, const QRect& anchor);

    PageHost& host_;

private:
    MenuHolder menu_;
};

} // namespace zq
