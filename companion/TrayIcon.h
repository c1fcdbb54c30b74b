#pragma once
// The companion's icon in the system tray, with a menu to open the configuration tool and to quit. Whether it is
// wanted is decided from the settings by the caller; it shows nothing where the desktop has no system tray.

#include <QMenu>
#include <QObject>

class QSystemTrayIcon;

namespace zq::companion {

class TrayIcon : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    // Shows or hides the icon; showing needs a system tray, checked on every call since one may appear later.
    void setWanted(bool wanted);
    // Tool tip text, e.g. the profile in effect.
    void setStatus(const QString& text);

private:
    // Starts the tool from the program folder unless its main window already exists.
    void openTool();

    QMenu menu_;
    QSystemTrayIcon* icon_ = nullptr; // created the first time it is shown
    QString status_;
};

} // namespace zq::companion
