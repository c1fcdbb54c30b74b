#include "companion/Companion.h"

#include "companion/SettingsReader.h"
#include "core/CompanionProtocol.h"
#include "session/ProfileReport.h"

namespace zq::companion {

namespace {

QString Outcome(const DeviceResult& result)
{
    return (result.ok ? QStringLiteral("ok: ") : QStringLiteral("failed: ")) + result.detail;
}

} // namespace

Companion::Companion(std::unique_ptr<DeviceBackend> backend, QString settingsPath, CommandLog log, QObject* parent)
    : QObject(parent), backend_(std::move(backend)), settingsPath_(std::move(settingsPath)), log_(std::move(log))
{
}

Companion::~Companion()
{
    // No message may reach the backend while it is being destroyed.
    retireHandle();
}

void Companion::start()
{
    log_.append(QStringLiteral("start"), QStringLiteral("%1, settings file %2").arg(backend_->name(), settingsPath_));
    readSettings(QStringLiteral("start"));
}

platform::LResult Companion::onMessage(quint32 msg, platform::WParam, platform::LParam)
{
    switch (msg) {
    case kMsgSettingsWritten:
        applySettings();
        return 1;
    case kMsgProfileReset:
        recordReset();
        return 1;
    default:
        log_.append(QStringLiteral("message %1").arg(msg), QStringLiteral("ignored: unknown message"));
        return 0;
    }
}

std::unique_ptr<ProfileSet> Companion::readSettings(const QString& command)
{
    // A ProfileSet is tens of kilobytes; it lives on the heap, not on the stack of a socket callback.
    auto set = std::make_unique<ProfileSet>();
    QString reason;
    if (!SettingsReader::Read(settingsPath_, *set, reason)) {
        log_.append(command, QStringLiteral("refused: %1; the device keeps its state").arg(reason));
        return nullptr;
    }
    trayIconWanted_ = set->Show_TrayIcon == 1;
    osdWanted_ = set->Show_OSD == 1;
    emit displaySwitchesRead(trayIconWanted_, osdWanted_);
    return set;
}

void Companion::applySettings()
{
    const QString command = QStringLiteral("apply");
    const std::unique_ptr<ProfileSet> set = readSettings(command);
    if (!set)
        return;
    const int slot = set->Active;
    const QString logged = QStringLiteral("%1 slot %2").arg(command).arg(slot);
    const DeviceResult result = backend_->applyProfile(*set, slot);
    if (!result.ok) {
        log_.append(logged, Outcome(result));
        return;
    }
    const ProfileRecord& profile = set->profiles[slot];
    reportAfterAnswer(logged, [this, slot, name = profile.Profil_Name.toQString(),
                               dpi = ProfileReport::CurrentDpi(profile)] { emit profileApplied(slot, name, dpi); });
}

void Companion::recordReset()
{
    const QString command = QStringLiteral("reset");
    const std::unique_ptr<ProfileSet> set = readSettings(command);
    if (!set)
        return;
    // The reset profile is the one shown in the tool; the file names it as Current as of the last save.
    const int slot = set->Current;
    const QString logged = QStringLiteral("%1 slot %2").arg(command).arg(slot);
    const DeviceResult result = backend_->resetProfile(*set, slot);
    if (!result.ok) {
        log_.append(logged, Outcome(result));
        return;
    }
    reportAfterAnswer(logged, {});
}

void Companion::reportAfterAnswer(const QString& logged, std::function<void()> reported)
{
    // The tool waits for the answer alone: the report and the log follow once the answer has gone out.
    QMetaObject::invokeMethod(
        this,
        [this, logged, reported = std::move(reported)] {
            const DeviceResult report = backend_->writeReport();
            log_.append(logged, Outcome(report));
            if (report.ok && reported)
                reported();
        },
        Qt::QueuedConnection);
}

} // namespace zq::companion
