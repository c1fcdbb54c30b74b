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
    const DeviceResult result = backend_->applyProfile(*set, slot);
    log_.append(QStringLiteral("%1 slot %2").arg(command).arg(slot), Outcome(result));
    if (result.ok) {
        const ProfileRecord& profile = set->profiles[slot];
        emit profileApplied(slot, profile.Profil_Name.toQString(), ProfileReport::CurrentDpi(profile));
    }
}

void Companion::recordReset()
{
    const QString command = QStringLiteral("reset");
    const std::unique_ptr<ProfileSet> set = readSettings(command);
    if (!set)
        return;
    // The reset profile is the one shown in the tool; the file names it as Current as of the last save.
    const int slot = set->Current;
    log_.append(QStringLiteral("%1 slot %2").arg(command).arg(slot), Outcome(backend_->resetProfile(*set, slot)));
}

} // namespace zq::companion
