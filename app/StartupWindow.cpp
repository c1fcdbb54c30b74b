#include "app/StartupWindow.h"

#include "app/CPeltaApp.h"
#include "core/CompanionLauncher.h"
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDirectory.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zq {

StartupWindow::StartupWindow(DataFiles files, const QString& companionProgram) : files_(std::move(files))
{
    setWindowTitle(kMainWindowTitle);
    setObjectName(QStringLiteral("startupWindow"));
    setStyleSheet(QStringLiteral("background:#111214; color:#e6e6e6; font-size:14px;"));
    resize(480, 260);

    EnsureCompanionRunning(1000, companionProgram);
    QDir::setCurrent(platform::programFolder());
    platform::registerWindow(kMainWindowTitle, this, platform::Reach::OtherProcesses);

    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    layout->addWidget(summary_);

    Reload();
}

StartupWindow::~StartupWindow()
{
    retireHandle();
}

void StartupWindow::Reload()
{
    LoadConfiguration(profiles_, QString(), files_.settings);
    QString text = tr("Configuration: %1\n\n").arg(QDir::toNativeSeparators(files_.settings));
    for (int i = 0; i < profiles_.Totle; ++i) {
        const ProfileRecord& p = profiles_.profiles[i];
        const QString name = p.Profil_Name.isEmpty() ? QStringLiteral("Profile %1").arg(i + 1) : p.Profil_Name.toQString();
        text += QStringLiteral("%1 %2  \u2014  %3 DPI, %4 Hz\n")
                    .arg(i == profiles_.Current ? QStringLiteral("\u25B6") : QStringLiteral(" "), name)
                    .arg(DpiValueTable[p.DPI_Value[std::clamp(p.DPI_Cur, 0, kDpiStages - 1)]])
                    .arg(PollRateTable[p.POLLRATE_VALUE]);
    }
    summary_->setText(text);
}

platform::LResult StartupWindow::onMessage(quint32 msg, platform::WParam, platform::LParam)
{
    switch (msg) {
    case platform::kMsgClose:
    case kMsgQuit:
        close();
        return 0;
    case kMsgReload:
    case kMsgReloadToo:
        Reload();
        return 0;
    default:
        return 0;
    }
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
