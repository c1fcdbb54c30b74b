/*
 * Builds the startup window, starts the companion if needed and loads the live configuration; its
 * summary is a plain-text label listing each profile in use with its DPI and polling rate, plus
 * the macro and recoil counts. Every hook the shared message handler calls redraws the whole
 * summary, while a close message is answered here.
 */
#include "app/StartupWindow.h"

#include "app/CPeltaApp.h"
#include "core/CompanionLauncher.h"
#include "core/CompanionProtocol.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDirectory.h"
#include "ui/skin/SkinFile.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace zq {

StartupWindow::StartupWindow(DataFiles files, const QString& companionProgram)
    : live_(std::move(files), [](int number) { return FuncString(number); })
{
    setWindowTitle(kMainWindowTitle);
    setObjectName(QStringLiteral("startupWindow"));
    setStyleSheet(QStringLiteral("background:#111214; color:#e6e6e6; font-size:14px;"));
    resize(520, 280);

    // Run before the change of folder, so an empty companionProgram is resolved with the process's
    // folder as it was at start.
    EnsureCompanionRunning(1000, companionProgram);
    QDir::setCurrent(platform::programFolder());
    platform::registerWindow(kMainWindowTitle, this, platform::Reach::OtherProcesses);
    // Each busy signal sets the wait cursor and each idle one restores it, so the override cursor
    // stack stays balanced.
    live_.setBusyIndicator([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    layout->addWidget(summary_);

    // Must come before the skin is chosen, because the skin depends on the loaded profiles'
    // lan_id.
    live_.Load();
    SetSkinFile(SkinFileForLanguage(live_.profiles().lan_id));
    LoadSkinFontFace();
    FullRefresh();
}

StartupWindow::~StartupWindow()
{
    // Withdrawn first, so no message from another process is dispatched into a window that is
    // being destroyed.
    retireHandle();
}

void StartupWindow::FullRefresh()
{
    const ProfileSet& set = live_.profiles();
    QString text = tr("Configuration: %1\n\n").arg(QDir::toNativeSeparators(live_.files().settings));
    for (int i = 0; i < set.SlotsInUse(); ++i) {
        const ProfileRecord& p = set.profiles[i];
        // An unnamed profile gets a numbered default name counted from 1, so slot index 2 reads as
        // that text followed by "3".
        const QString name = p.Profil_Name.isEmpty() ? QStringLiteral("%1 %2").arg(FuncString(0x10)).arg(i + 1)
                                                     : p.Profil_Name.toQString();
        // Keeps an out-of-range stage from indexing past DPI_Value; for example, a DPI_Cur of -1
        // reads stage 0.
        const int stage = std::clamp(p.DPI_Cur, 0, kDpiStages - 1);
        // The current profile is marked with an arrow, and the others get two spaces so that the
        // names line up.
        text += QStringLiteral("%1 %2  \u2014  %3 DPI, %4 Hz\n")
                    .arg(i == set.Current ? QStringLiteral("\u25B6") : QStringLiteral("  "), name)
                    .arg(DpiValueTable[p.DPI_Value[stage]])
                    .arg(PollRateTable[p.POLLRATE_VALUE]);
    }
    text += tr("\n%1 macros, %2 recoil profiles").arg(live_.macros().count()).arg(live_.recoils().count());
    summary_->setText(text);
}

void StartupWindow::ShowDpiStage(int)
{
    FullRefresh();
}

void StartupWindow::ResetDpiArea()
{
    FullRefresh();
}

void StartupWindow::CloseMainWindow(int)
{
    close();
}

platform::LResult StartupWindow::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    // Closing is handled here first; every other message goes to the handler the main window also
    // uses.
    if (msg == platform::kMsgClose) {
        close();
        return 0;
    }
    return HandleMainWindowMessage(live_, *this, msg, wParam, lParam);
}

void StartupWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        CPeltaApp::OnHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zq
