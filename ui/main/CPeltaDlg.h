#pragma once
// The main window: a borderless, skinned window that brings the configuration up, owns the skin file of the language
// in force and lays out its parts from it (a page on its first use), composes its surface off screen, switches pages,
// handles its own buttons, dragging and closing, and hands the clicks and pointer moves on its own surface and the
// messages from other processes on. Each part binds its controls' reports and its menus' picks to its own handlers and
// runs its own timers; what it does and shows is left to it, following the live configuration's announcements; the
// configuration and its flows to LiveConfiguration.

#include "core/DataFiles.h"
#include "platform/Messages.h"
#include "session/LiveConfiguration.h"
#include "session/MainWindowMessages.h"
#include "session/SkinFile.h"
#include "ui/main/MainSurface.h"
#include "ui/main/PageHost.h"
#include "ui/skin/ImageWarmUp.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zq {

class ButtonsPage;
class CBtnMenu;
class CPngListBtn;
class LibraryPanel;
class LightingPage;
class MainWindowPart;
class ProfileList;
class SensitivityPage;

class CPeltaDlg : public QDialog,
                  public platform::MessageTarget,
                  private MainWindowHooks,
                  private PageHost,
                  private LiveListener {
    Q_OBJECT

public:
    // Starts the companion when its window is missing (companionProgram, default hid in the program folder), makes
    // the program folder the current one, then loads the user's files and lays the window out. shapeErrorBox hears of
    // a control shape that cannot be made.
    explicit CPeltaDlg(DataFiles files = DataFiles::ForCurrentUser(), const QString& companionProgram = QString(),
                       ErrorBox shapeErrorBox = ShowErrorBox, QWidget* parent = nullptr);
    ~CPeltaDlg() override;

    // Re-reads the skin lines of every control made so far and re-applies images, places and captions without
    // creating anything or resizing the window.
    void Layout();
    // Shows one page's controls, laying them out on the page's first showing, and hides the other pages'.
    void SwitchPage(int page);
    // Shows the current profile anew in every part, after edits made directly on the configuration.
    void FullRefresh();
    // Makes path (or the default picture when it is empty or missing) the main picture, rebuilds the backdrops and
    // has the window and every control drawn again on them.
    void SetMainPicture(const QString& path);
    // Lays the window out again from its skin file after a language or profile change.
    void RefreshMainWindow();
    // The skin file of the language in force, which the window and its parts are made from.
    const SkinFile& Skin() const override { return skin_; }

    int CurrentPage() const { return currentPage_; }
    LiveConfiguration& live() { return live_; }
    ButtonsPage& buttonsPage() const { return *buttons_; }
    SensitivityPage& sensitivityPage();
    LightingPage& lightingPage();
    ProfileList& profileList() const { return *profiles_; }
    LibraryPanel& libraryPanel() const { return *library_; }
    const MainSurface& surface() const { return surface_; }
    // The drop-down menu one of the parts has open, or nullptr.
    CBtnMenu* OpenMenu() const;
    // The window's surface as the next paint draws it.
    QImage Surface();

    // What the help key does (the application opens the help document).
    void SetHelpHandler(std::function<void()> handler) { help_ = std::move(handler); }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();
    // The first layout: the window's own buttons, the parts always shown and the first page, their contents and the
    // fonts, made while the backdrops are composed.
    void LayoutAtStart();
    // The part with its controls: on its first use it is laid out, shows the current profile and from then on hears
    // the configuration's announcements. The pages not shown at start are laid out just after the first paint, or
    // as soon as they are shown or a caller needs them.
    MainWindowPart& LaidOut(MainWindowPart& part);
    bool IsLaidOut(const MainWindowPart& part) const;
    // The first frame is on screen: decoding ahead starts and the pages not shown are laid out.
    void AfterFirstFrame();
    // Writes "settled" once decoding ahead is over, for a start measured from outside.
    void ReportWhenSettled();
    // Makes or re-skins the window's own buttons, their clicks bound to OnWindowCommand.
    void LayoutWindowButtons(bool controlsCreated);
    // A click on one of the window's own buttons (MAIN 1..9, by their command ids), or the command with every bit of
    // its id set.
    void OnWindowCommand(int id);
    void OnPreferences();
    // Applies, naming each file that could not be written; only settings that were not saved keep the window open.
    void Apply(bool thenClose);
    // Composes the backdrops anew when picture, skin or size changed, and has every control drawn again from them.
    void RebuildPass();
    // The base, the logo and the current page's content: what a paint draws and Surface composes.
    void PaintFrame(QPainter& painter);

    // MainWindowHooks
    void CloseMainWindow(int result) override;

    // LiveListener: the window shows the background picture and the language itself.
    void OnSettingChanged(SettingChange field) override;

    // PageHost
    QWidget* Window() override { return this; }
    const QImage& PageBackdrop() const override { return surface_.PageBackdrop(); }
    const QImage& MouseBackdrop() const override { return surface_.MouseBackdrop(); }
    const QImage& MainPicture() const override { return surface_.MainPicture(); }
    LiveConfiguration& Live() override { return live_; }
    const ErrorBox& ShapeErrorBox() const override { return shapeErrorBox_; }
    std::unique_ptr<ValueBubble> MakeValueBubble() override;
    int SelectedLibraryEntry(bool macros) const override;
    using PageHost::ShowWarning;
    int ShowWarning(int number, const QString& detail) override;
    void RepaintArea(const QRect& rect) override;
    void ResetCurrentProfile() override;
    bool RenameInProgress() const override;
    void RenameEnded() override;
    void MenuOpenedBy(MainWindowPart* part) override;
    bool CloseOpenMenu() override;
    bool BeforeControlClick(platform::WindowHandle from) override;
    // Asks for the window's background picture; a cancel restores the default one.
    void ChooseBackground() override;

    SkinFile skin_;
    ErrorBox shapeErrorBox_;
    LiveConfiguration live_;
    MainSurface surface_;
    std::array<CPngListBtn*, 9> windowButtons_{}; // MAIN 1..9
    MainWindowPart* menuOpener_ = nullptr;        // the part whose drop-down menu is open, if any
    std::unique_ptr<ProfileList> profiles_;
    std::unique_ptr<LibraryPanel> library_;
    std::unique_ptr<ButtonsPage> buttons_;
    std::unique_ptr<SensitivityPage> sensitivity_;
    std::unique_ptr<LightingPage> lighting_;
    std::array<MainWindowPart*, 5> parts_{}; // in layout order
    std::vector<MainWindowPart*> laidOut_;   // the parts with controls, in the order they got them
    int currentPage_ = 0;
    bool rebuild_ = true;
    bool painted_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
    std::function<void()> help_;
    ImageWarmUp warmUp_;
};

} // namespace zq
