#pragma once
// The companion's message handling: on "settings written" it reads the settings file and puts the active profile
// into effect on its device backend, on "profile reset" it re-reads the file and tells the backend; it answers once
// the command is in effect, then has the backend write its state report and logs the command with its outcome. Owning the endpoint title, the tray icon and the on-screen notice is main()'s.

#include "companion/CommandLog.h"
#include "companion/DeviceBackend.h"
#include "platform/Messages.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zq::companion {

class Companion : public QObject, public platform::MessageTarget {
    Q_OBJECT

public:
    Companion(std::unique_ptr<DeviceBackend> backend, QString settingsPath, CommandLog log, QObject* parent = nullptr);
    ~Companion() override;

    // Reads the tray icon and on-screen display switches; nothing is put into effect on the device.
    void start();

    // 1 for the settings-written and profile-reset messages (also when the file was refused: the message arrived),
    // 0 for every other message, which is ignored.
    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    bool trayIconWanted() const { return trayIconWanted_; }
    bool osdWanted() const { return osdWanted_; }
    const QString& settingsPath() const { return settingsPath_; }
    DeviceBackend& backend() { return *backend_; }
    CommandLog& log() { return log_; }

signals:
    // After every successful read of the settings file, with Show_TrayIcon and Show_OSD.
    void displaySwitchesRead(bool trayIcon, bool osd);
    // After a profile was put into effect; dpi is its current stage's DPI, 0 when that stage is off.
    void profileApplied(int slot, const QString& name, int dpi);

private:
    // Null, with the refusal logged under `command`, when the file cannot be used.
    std::unique_ptr<ProfileSet> readSettings(const QString& command);
    void applySettings();
    void recordReset();
    // Has the backend write its state report right after the answer to the current message, then logs the command
    // under `logged` with the outcome and, when the report was written, calls reported.
    void reportAfterAnswer(const QString& logged, std::function<void()> reported);

    std::unique_ptr<DeviceBackend> backend_;
    QString settingsPath_;
    CommandLog log_;
    bool trayIconWanted_ = true;
    bool osdWanted_ = true;
};

} // namespace zq::companion
