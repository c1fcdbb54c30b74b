#include "ui/main/CPeltaDlg.h"

#include "core/CompanionLauncher.h"
#include "core/CompanionProtocol.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/SkinButtons.h"
#include "ui/dialogs/CPreference.h"
#include "ui/dialogs/CTipDlg.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/AppIcon.h"
#include "ui/main/ButtonsPage.h"
#include "ui/main/LibraryPanel.h"
#include "ui/main/LightingPage.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/ProfileList.h"
#include "ui/main/SensitivityPage.h"
#include "ui/skin/ImageWarmUp.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/SkinText.h"
#include "ui/skin/StateImageSet.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace zq {

namespace {

// Set in the environment, the window writes "first-paint" to standard output once its first frame is on screen and
// "settled" once the work deferred until then is done, so a start can be timed and measured from outside.
constexpr char kReportVariable[] = "ZQ4105_REPORT_FIRST_PAINT";

bool Reporting()
{
    return qEnvironmentVariableIsSet(kReportVariable);
}

void Report(const char* line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

} // namespace

CPeltaDlg::CPeltaDlg(DataFiles files, const QString& companionProgram, ErrorBox shapeErrorBox, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), shapeErrorBox_(std::move(shapeErrorBox)),
      live_(std::move(files), [this](int number) { return skin_.Text(number); })
{
    setObjectName(QStringLiteral("PeltaDlg"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    live_.setBusyIndicator([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    PageHost& host = *this;
    profiles_ = std::make_unique<ProfileList>(host);
    library_ = std::make_unique<LibraryPanel>(host);
    buttons_ = std::make_unique<ButtonsPage>(host);
    sensitivity_ = std::make_unique<SensitivityPage>(host);
    lighting_ = std::make_unique<LightingPage>(host);
    parts_ = {profiles_.get(), library_.get(), buttons_.get(), sensitivity_.get(), lighting_.get()};
    live_.addListener(this);

    // The font configuration is read on a second thread while this one lays the window out. The start has no core
    // to spare for decoding ahead (the backdrops are composed on another), so the control images are decoded ahead
    // only after the first paint, for the pages laid out then and the dialogs.
    warmUp_.Start({}, {});
    // Creation: the companion first, then the program folder as the current one, whether or not it was started.
    EnsureCompanionRunning(kCompanionStartWaitMs, companionProgram);
    live_.StartCompanionOnApply(companionProgram);
    QDir::setCurrent(platform::programFolder());
    OnInitDialog();
}

CPeltaDlg::~CPeltaDlg()
{
    warmUp_.Stop();
    live_.removeListener(this);
    retireHandle();
}

void CPeltaDlg::OnInitDialog()
{
    setWindowTitle(kMainWindowTitle);
    setWindowIcon(AppIcon());
    platform::registerWindow(kMainWindowTitle, this, platform::Reach::OtherProcesses, kMainWindowMessagesFromOthers);
    currentPage_ = kPageButtons;
    live_.Load();
    LayoutAtStart();
    SetMainPicture(live_.profiles().BGFilesPath.toQString());
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void CPeltaDlg::Layout()
{
    LayoutWindowButtons(true);
    for (MainWindowPart* part : laidOut_)
        part->Layout(true);
}

void CPeltaDlg::LayoutAtStart()
{
    skin_ = SkinFile(SkinFileForLanguage(live_.profiles().lan_id));
    // Names come from the language just put in force.
    live_.NameUnnamedProfiles();
    const QSize size = surface_.LoadSkinBackground(skin_);
    setGeometry(0, 0, size.width(), size.height());
    // The backdrops of the picture the window is going to show are composed on a second thread while this one makes
    // the controls, fills them in and loads the window's fonts; they are installed here before the first paint, where
    // the controls cut their backgrounds from them, so that paint's rebuild pass has nothing to do.
    surface_.StartRebuild(live_.profiles().BGFilesPath.toQString(), size, skin_);
    LayoutWindowButtons(false);
    for (MainWindowPart* part : parts_)
        if (part->Page() == MainWindowPart::kEveryPage)
            LaidOut(*part);
    SwitchPage(currentPage_);
    surface_.FinishRebuild();
}

void CPeltaDlg::LayoutWindowButtons(bool controlsCreated)
{
    const QImage& backdrop = surface_.PageBackdrop();
    for (int key = 1; key <= static_cast<int>(windowButtons_.size()); ++key) {
        CPngListBtn*& button = windowButtons_[static_cast<std::size_t>(key - 1)];
        MakeSkinButton(button, this, skin_, kSectionMain, QString::number(key), true, kMainWindowButtonStyle, backdrop,
                       controlsCreated, shapeErrorBox_);
        button->SetClickHandler([this, key, from = button->handle()] {
            BeforeControlClick(from);
            OnWindowCommand(kCmdMainBase + key);
        });
    }
}

bool CPeltaDlg::IsLaidOut(const MainWindowPart& part) const
{
    return std::find(laidOut_.begin(), laidOut_.end(), &part) != laidOut_.end();
}

MainWindowPart& CPeltaDlg::LaidOut(MainWindowPart& part)
{
    if (IsLaidOut(part))
        return part;
    // Made after the controls laid out before them, so they stack above those.
    part.Layout(false);
    laidOut_.push_back(&part);
    live_.addListener(&part);
    part.OnEverythingChanged();
    if (part.Page() != MainWindowPart::kEveryPage)
        part.SetShown(part.Page() == currentPage_);
    return part;
}

void CPeltaDlg::AfterFirstFrame()
{
    const bool reporting = Reporting();
    if (reporting)
        Report("first-paint\n");
    // The pages not shown are laid out; the control images nothing loaded yet (the dialogs', the states a pointer
    // brings) are decoded ahead.
    for (MainWindowPart* part : parts_)
        LaidOut(*part);
    warmUp_.Start({}, ControlImagesNotLoaded(SkinControlImages()));
    if (reporting)
        ReportWhenSettled();
}

void CPeltaDlg::ReportWhenSettled()
{
    if (warmUp_.Finished())
        Report("settled\n");
    else
        QTimer::singleShot(5, this, &CPeltaDlg::ReportWhenSettled);
}

SensitivityPage& CPeltaDlg::sensitivityPage()
{
    LaidOut(*sensitivity_);
    return *sensitivity_;
}

LightingPage& CPeltaDlg::lightingPage()
{
    LaidOut(*lighting_);
    return *lighting_;
}

void CPeltaDlg::FullRefresh()
{
    live_.AnnounceEverything();
}

void CPeltaDlg::SwitchPage(int page)
{
    currentPage_ = page;
    for (MainWindowPart* part : parts_)
        if (part->Page() == page)
            LaidOut(*part);
    windowButtons_[kCmdTabButtons - kCmdMainBase - 1]->SetCheck(page == kPageButtons);
    windowButtons_[kCmdTabSensitivity - kCmdMainBase - 1]->SetCheck(page == kPageSensitivity);
    windowButtons_[kCmdTabLighting - kCmdMainBase - 1]->SetCheck(page == kPageLighting);
    for (MainWindowPart* part : laidOut_)
        if (part->Page() != MainWindowPart::kEveryPage)
            part->SetShown(part->Page() == page);
}

void CPeltaDlg::SetMainPicture(const QString& path)
{
    surface_.SetMainPicture(path);
    RebuildPass();
    update();
}

void CPeltaDlg::RefreshMainWindow()
{
    Layout();
    live_.NameCurrentIfUnnamed();
    for (MainWindowPart* part : laidOut_)
        part->OnLanguageChanged();
    RebuildPass();
    update();
}

void CPeltaDlg::RebuildPass()
{
    // The controls cut their backgrounds anew from backdrops that changed when they are drawn next. Each draws the
    // whole of its place, so a repaint of the window leaves them out: they are asked to draw again themselves. That
    // is why the pass runs where the picture or the skin changes, outside any paint.
    if (surface_.Rebuild(size(), skin_)) {
        for (QWidget* control : findChildren<QWidget*>())
            if (!control->isWindow())
                control->update();
    }
    rebuild_ = false;
}

void CPeltaDlg::PaintFrame(QPainter& painter)
{
    painter.drawImage(0, 0, surface_.Base());
    DrawSkinPicture(painter, skin_, kSectionMainPic, QStringLiteral("LOGO"));
    for (MainWindowPart* part : laidOut_)
        if (part->Page() == currentPage_)
            part->Paint(painter);
}

void CPeltaDlg::paintEvent(QPaintEvent*)
{
    if (rebuild_)
        RebuildPass();
    {
        // The window's backing store is itself an off-screen picture, shown whole once the paint is over, so the
        // layers go straight into it: nothing flickers and no copy of the window is made per paint.
        QPainter painter(this);
        PaintFrame(painter);
    }
    if (!painted_) {
        painted_ = true;
        // The frame reaches the screen once this paint is over; what waited for it comes after.
        QMetaObject::invokeMethod(this, &CPeltaDlg::AfterFirstFrame, Qt::QueuedConnection);
    }
}

QImage CPeltaDlg::Surface()
{
    if (rebuild_)
        RebuildPass();
    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    PaintFrame(painter);
    return surface;
}

platform::LResult CPeltaDlg::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    switch (msg) {
    case platform::kMsgClose:
        close();
        return 0;
    case kMsgCommand:
        // The controls report to the parts that made them; the one command the window itself takes closes it.
        if (LowWord(wParam) == kCmdAllBits && HighWord(wParam) == kNotifyClicked) {
            BeforeControlClick(static_cast<platform::WindowHandle>(lParam));
            OnWindowCommand(kCmdAllBits);
        }
        return 0;
    default:
        return HandleMainWindowMessage(live_, *this, msg, wParam, lParam);
    }
}

bool CPeltaDlg::CloseOpenMenu()
{
    return menuOpener_ && menuOpener_->CloseMenu();
}

CBtnMenu* CPeltaDlg::OpenMenu() const
{
    return menuOpener_ ? menuOpener_->OpenMenu() : nullptr;
}

void CPeltaDlg::MenuOpenedBy(MainWindowPart* part)
{
    if (menuOpener_ && menuOpener_ != part)
        menuOpener_->CloseMenu();
    menuOpener_ = part;
}

bool CPeltaDlg::BeforeControlClick(platform::WindowHandle from)
{
    const bool menuClosed = CloseOpenMenu();
    for (MainWindowPart* part : laidOut_)
        part->BeforeCommand(from);
    return menuClosed;
}

void CPeltaDlg::OnWindowCommand(int id)
{
    switch (id) {
    case kCmdAllBits:
    case kCmdClose:
    case kCmdCancel:
        done(kResultCancel);
        break;
    case kCmdApplyAndClose:
    case kCmdApply:
        Apply(id == kCmdApplyAndClose);
        break;
    case kCmdMinimise:
        showMinimized();
        break;
    case kCmdPreferences:
        OnPreferences();
        break;
    case kCmdTabButtons:
    case kCmdTabSensitivity:
    case kCmdTabLighting: {
        const int page = id == kCmdTabButtons       ? kPageButtons
                         : id == kCmdTabSensitivity ? kPageSensitivity
                                                    : kPageLighting;
        if (page != currentPage_) {
            SwitchPage(page);
            update(kPageArea);
        }
        break;
    }
    default:
        break;
    }
}

void CPeltaDlg::OnPreferences()
{
    {
        CPreference preferences(skin_, this);
        preferences.SetLanguage(live_.profiles().lan_id);
        // A pick switches the skin file at once; the window follows it as a preview.
        preferences.SetPreviewHandler([this](const SkinFile& skin) {
            skin_ = skin;
            RefreshMainWindow();
        });
        if (preferences.exec() == kDialogOk)
            live_.SetLanguage(preferences.Language());
    }
    // A cancelled preview goes back to the stored language here.
    skin_ = SkinFile(SkinFileForLanguage(live_.profiles().lan_id));
    RefreshMainWindow();
}

void CPeltaDlg::ChooseBackground()
{
    // A cancelled dialog gives an empty path, which brings the skin's default picture back.
    live_.SetBackground(ProfileList::AskForPicture(this));
}

void CPeltaDlg::OnSettingChanged(SettingChange field)
{
    if (field == SettingChange::Background)
        SetMainPicture(live_.profiles().BGFilesPath.toQString());
    else if (field == SettingChange::Language)
        update();
}

void CPeltaDlg::Apply(bool thenClose)
{
    const LiveConfiguration::ApplyResult result = live_.Apply();
    // Each file that could not be written is named, in the order the apply writes them.
    if (!result.macrosSaved)
        ShowWarning(kWarnMacrosNotSaved);
    if (!result.settingsSaved) {
        // Nothing reached the device, and closing now would lose the edits: say so and stay.
        ShowWarning(kWarnSettingsNotSaved);
        return;
    }
    // Saved, so closing loses nothing; but the mouse still works as before until a companion reads the file.
    if (!result.delivered)
        ShowWarning(kWarnNotInEffect);
    if (thenClose)
        done(kResultOk);
}

void CPeltaDlg::CloseMainWindow(int result)
{
    // A modal dialog runs an event loop of its own inside the window's, and the window's run cannot end before
    // theirs: every one still open is cancelled first, the file dialogs too.
    QList<QPointer<QDialog>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog != this && dialog->isVisible() && dialog->isModal())
            open.append(dialog);
    }
    for (const QPointer<QDialog>& dialog : open)
        if (dialog)
            dialog->reject();
    done(result);
}

int CPeltaDlg::ShowWarning(int number, const QString& detail)
{
    CWarnDlg warning(skin_, this);
    warning.SetMessageNumber(number);
    warning.SetDetail(detail);
    return warning.exec();
}

std::unique_ptr<ValueBubble> CPeltaDlg::MakeValueBubble()
{
    return std::make_unique<CTipDlg>(skin_.FontFace(), shapeErrorBox_);
}

void CPeltaDlg::RepaintArea(const QRect& rect)
{
    update(rect);
}

bool CPeltaDlg::RenameInProgress() const
{
    return profiles_->RenameInProgress();
}

void CPeltaDlg::RenameEnded()
{
    for (MainWindowPart* part : laidOut_)
        part->OnRenameEnded();
}

int CPeltaDlg::SelectedLibraryEntry(bool macros) const
{
    return library_->LastClickedRow(macros);
}

void CPeltaDlg::ResetCurrentProfile()
{
    if (ShowWarning(kWarnConfirmReset) != kDialogOk)
        return;
    // The reset clears the background picture; the window hears of it.
    live_.ResetCurrent();
}

void CPeltaDlg::reject()
{
    done(kResultCancel);
}

void CPeltaDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const bool menuClosed = CloseOpenMenu();
    profiles_->FinishRename(true);
    const QPoint pos = event->position().toPoint();
    if (kTopBand.contains(pos)) {
        // The window manager moves the window where it can; otherwise the window follows the pointer itself.
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    for (MainWindowPart* part : laidOut_)
        if (part->OnSurfaceClick(pos, menuClosed, [this] { return Surface(); }))
            return;
}

void CPeltaDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    // Every part hears of the move; the first that wants a cursor there has it.
    const QPoint pos = event->position().toPoint();
    std::optional<Qt::CursorShape> cursor;
    for (MainWindowPart* part : laidOut_)
        if (const std::optional<Qt::CursorShape> wanted = part->OnPointerMove(pos); wanted && !cursor)
            cursor = wanted;
    setCursor(cursor.value_or(Qt::ArrowCursor));
}

void CPeltaDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

void CPeltaDlg::leaveEvent(QEvent* event)
{
    for (MainWindowPart* part : laidOut_)
        part->OnPointerMove(QPoint(-1, -1));
    QDialog::leaveEvent(event);
}

void CPeltaDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        if (help_)
            help_();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A dialog would close on these; the main window closes only through its buttons.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace zq
