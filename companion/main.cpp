// The companion: owns the window title the tool sends its settings messages to, puts the applied profile into
// effect on the device backend, and shows the tray icon and the on-screen notice the settings ask for: through the
// desktop's notification service where there is one, else in its own window.
#include "companion/Companion.h"
#include "companion/DesktopNotifier.h"
#include "companion/OsdNotice.h"
#include "companion/TrayIcon.h"
#include "companion/VirtualDevice.h"
#include "core/CompanionProtocol.h"
#include "core/DataFiles.h"
#include "platform/SingleInstance.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    using namespace zq;
    using namespace zq::companion;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hid"));
    // The notice is the only window and it closes all the time; the companion lives on regardless.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quarvel ZQ4105 companion"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Settings file to read instead of the user's."),
                                            QStringLiteral("path"));
    parser.addOption(settingsOption);
    parser.process(application);

    platform::SingleInstance instance(kCompanionInstanceName);
    if (!instance.tryAcquire())
        return 0;

    const QString settings =
        parser.isSet(settingsOption) ? parser.value(settingsOption) : DataFiles::ForCurrentUser().settings;
    const QString stateFolder = platform::stateFolder();
    // Made before the companion serves messages: it asks the session bus once, at its start.
    DesktopNotifier notifier(QDBusConnection::sessionBus());
    Companion companion(std::make_unique<VirtualDevice>(stateFolder), settings,
                        CommandLog(stateFolder + QStringLiteral("device.log")));
    if (!platform::registerWindow(kCompanionTitle, &companion, platform::Reach::OtherProcesses)) {
        companion.log().append(QStringLiteral("start"), QStringLiteral("refused: the window title is taken"));
        return 1;
    }

    TrayIcon tray;
    OsdNotice notice;
    const QString summary = QStringLiteral("Profile applied");
    QObject::connect(&notifier, &DesktopNotifier::undelivered, &notice,
                     [&notice](const QString&, const QString& body) { notice.showNotice(body); });
    QObject::connect(&companion, &Companion::displaySwitchesRead, &tray,
                     [&tray](bool trayIcon, bool) { tray.setWanted(trayIcon); });
    QObject::connect(
        &companion, &Companion::profileApplied, &companion,
        [&](int slot, const QString& name, int dpi) {
            const QString shown = name.isEmpty() ? QStringLiteral("Profile %1").arg(slot + 1) : name;
            const QString dpiText = dpi > 0 ? QStringLiteral("%1 DPI").arg(dpi) : QStringLiteral("DPI off");
            tray.setStatus(QStringLiteral("Quarvel ZQ4105: %1, %2").arg(shown, dpiText));
            const QString text = QStringLiteral("%1  ·  %2").arg(shown, dpiText);
            if (companion.osdWanted() && !notifier.Show(summary, text))
                notice.showNotice(text);
        },
        // Queued: the tool waits for the reply, which must not wait for widgets.
        Qt::QueuedConnection);
    companion.start();
    return QApplication::exec();
}
