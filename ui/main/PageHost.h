#pragma once
// What the parts of the main window need from the window itself: the widget their controls live on, the live
// configuration, the skin file they are made from, warnings, repainting and the few window-wide actions a part can
// trigger. The window implements it; the parts never see the rest of the window.

#include "ui/controls/ValueBubble.h"
#include "ui/controls/WindowSkin.h"

#include "platform/Messages.h"

#include <QRect>
#include <QString>

#include <memory>

class QImage;
class QWidget;

namespace zq {

class LiveConfiguration;
class MainWindowPart;
class SkinFile;

class PageHost {
public:
    virtual ~PageHost() = default;
    // The window the controls are children of and report to.
    virtual QWidget* Window() = 0;
    virtual LiveConfiguration& Live() = 0;
    // The skin file of the language in force, which the parts make their controls from and draw with, and hand to the
    // dialogs they open. A language change replaces it and lays the parts out again.
    virtual const SkinFile& Skin() const = 0;
    // Where a control shape that cannot be made is reported.
    virtual const ErrorBox& ShapeErrorBox() const = 0;
    // A hidden bubble for a slider a part makes.
    virtual std::unique_ptr<ValueBubble> MakeValueBubble() = 0;
    // What the controls cut their backgrounds from: the composed page without page content, and the same with the
    // mouse picture; both stay where they are for the window's life and follow every change of the main picture.
    virtual const QImage& PageBackdrop() const = 0;
    virtual const QImage& MouseBackdrop() const = 0;
    // The main picture as decoded, for the windows that show it behind them too.
    virtual const QImage& MainPicture() const = 0;
    // The entry selected in the library panel's macro or recoil list (the one clicked, made or imported last), -1 for
    // none.
    virtual int SelectedLibraryEntry(bool macros) const = 0;
    // Shows a numbered warning modally, followed by detail (such as a file's path) on a line of its own unless that is
    // empty; 1 when it was confirmed.
    virtual int ShowWarning(int number, const QString& detail) = 0;
    int ShowWarning(int number) { return ShowWarning(number, QString()); }
    // Redraws a part of the window's own surface.
    virtual void RepaintArea(const QRect& rect) = 0;
    // Whether the current profile's name is being edited in place.
    virtual bool RenameInProgress() const = 0;
    // The rename of the current profile ended, committed or not.
    virtual void RenameEnded() = 0;
    // Resets the current profile after the user confirmed it.
    virtual void ResetCurrentProfile() = 0;
    // Asks for the window's background picture; a cancel restores the default one.
    virtual void ChooseBackground() = 0;
    // The part opened the drop-down menu now shown; the one another part had open closes.
    virtual void MenuOpenedBy(MainWindowPart* part) = 0;
    // Closes the drop-down menu one of the parts has open; true when there was one.
    virtual bool CloseOpenMenu() = 0;
    // A click on the control `from` is about to be handled: closes the open menu and has every part settle what it
    // holds unfinished. True when a menu was open, so the click opens none.
    virtual bool BeforeControlClick(platform::WindowHandle from) = 0;
};

} // namespace zq
