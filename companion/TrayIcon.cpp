/*
 * Gives the companion its tray icon and the icon's menu. The constructor builds the menu once, and
 * the icon itself is created only when setWanted first shows it. setStatus stores its text in
 * status_, so an icon created later still starts with the latest tool tip. The menu's open action
 * and a double click both go to openTool, which starts the tool only when its main window is not
 * found.
 */
#include "companion/TrayIcon.h"

#include "core/CompanionProtocol.h"
#include "platform/ProcessStarter.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDirectory.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace zq::companion {

namespace {

// Pen colour for both the outline and the letter, because drawText paints with the current pen.
const QColor kAccent(255, 103, 97);

// Drawn here rather than shipped as a file: a dark rounded square with the accent colour's "Z".
QIcon MakeIcon()
{
    QPixmap pixmap(64, 64);
    // Transparent first, so the corners outside the rounded square (radius 12) stay see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kAccent, 3));
    painter.setBrush(QColor(18, 18, 20));
    // Inset by 2 on the 64-pixel map: the 3-pixel pen is centred on the edge, so its outer half
    // reaches 62 + 1.5 and is not clipped.
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Z"));
    return QIcon(pixmap);
}

} // namespace

TrayIcon::TrayIcon(QObject* parent) : QObject(parent)
{
    menu_.setObjectName(QStringLiteral("trayMenu"));
    QAction* open = menu_.addAction(QStringLiteral("Open configuration tool"));
    open->setObjectName(QStringLiteral("openTool"));
    connect(open, &QAction::triggered, this, &TrayIcon::openTool);
    QAction* quit = menu_.addAction(QStringLiteral("Quit"));
    quit->setObjectName(QStringLiteral("quit"));
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::setWanted(bool wanted)
{
    // Hiding keeps the object, so a later call shows the same icon again without rebuilding it.
    if (!wanted || !QSystemTrayIcon::isSystemTrayAvailable()) {
        if (icon_)
            icon_->hide();
        return;
    }
    if (!icon_) {
        icon_ = new QSystemTrayIcon(MakeIcon(), this);
        icon_->setContextMenu(&menu_);
        // Applies a status set before the icon existed.
        icon_->setToolTip(status_);
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only a double click opens the tool; other activations are left to the context menu.
            if (reason == QSystemTrayIcon::DoubleClick)
                openTool();
        });
    }
    icon_->show();
}

void TrayIcon::setStatus(const QString& text)
{
    // Kept even without an icon, for the icon created by a later setWanted(true).
    status_ = text;
    if (icon_)
        icon_->setToolTip(text);
}

void TrayIcon::openTool()
{
    // The tool refuses a second copy on its own, but starting one only to have it quit would flash for nothing.
    if (platform::findWindow(kMainWindowTitle) != 0)
        return;
    const QString folder = platform::programFolder();
    // The executable name is appended directly to the folder string, and the same folder is the
    // working directory.
    platform::startDetached(folder + QStringLiteral("zq4105"), {}, folder);
}

} // namespace zq::companion
