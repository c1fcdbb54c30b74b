/*
 * Keeps, in memory, the profile that the last successful apply or reset put into effect, and
 * writes it out as text on request. applyProfile and resetProfile both end in takeState, which
 * checks the slot and copies the profile, slot and command name. writeReport turns that copy into
 * a header, ProfileReport's text and the last reset note. It then replaces the state file
 * atomically without forcing it to disk. Until one command has succeeded, slot_ stays -1 and
 * writeReport refuses.
 */
#include "companion/VirtualDevice.h"

#include "core/AtomicWrite.h"
#include "session/ProfileReport.h"

#include <QDateTime>
#include <QDir>

namespace zq::companion {

namespace {

QString TimeStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Converted to a fixed offset, so the ISO text carries the UTC offset explicitly.
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString WithTrailingSlash(QString folder)
{
    // An empty folder stays empty, so writeReport refuses it instead of writing to "/";
    // "/tmp/state" becomes "/tmp/state/".
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

VirtualDevice::VirtualDevice(QString folder) : folder_(WithTrailingSlash(std::move(folder))) {}

QString VirtualDevice::name() const
{
    return QStringLiteral("virtual device");
}

QString VirtualDevice::statePath() const
{
    return folder_ + QLatin1String(kStateFileName);
}

DeviceResult VirtualDevice::applyProfile(const ProfileSet& set, int slot)
{
    return takeState(set, slot, QStringLiteral("apply"));
}

DeviceResult VirtualDevice::resetProfile(const ProfileSet& set, int slot)
{
    // Checked here as well, because the reset note indexes profiles by slot before takeState
    // checks anything.
    if (slot < 0 || slot >= kProfileSlots)
        return {false, QStringLiteral("no profile slot %1").arg(slot)};
    lastReset_ = QStringLiteral("slot %1 \"%2\" at %3")
                     .arg(slot)
                     .arg(set.profiles[slot].Profil_Name.toQString().simplified(), TimeStamp());
    // The tool resets only its in-memory copy; what the device holds stays the applied profile until the next apply.
    return takeState(set, set.Active, QStringLiteral("reset"));
}

DeviceResult VirtualDevice::takeState(const ProfileSet& set, int slot, const QString& command)
{
    if (slot < 0 || slot >= kProfileSlots)
        return {false, QStringLiteral("no profile slot %1").arg(slot)};
    // A copy, so later edits to set do not change what the report shows.
    profile_ = set.profiles[slot];
    slot_ = slot;
    command_ = command;
    // Nothing is written yet; the file changes only in writeReport.
    return {true, QStringLiteral("in effect")};
}

DeviceResult VirtualDevice::writeReport()
{
    if (slot_ < 0)
        return {false, QStringLiteral("nothing in effect yet")};
    // mkpath also succeeds when the folder already exists.
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return {false, QStringLiteral("cannot create the state folder %1").arg(folder_)};

    QString text = QStringLiteral("# Quarvel ZQ4105 virtual device: the configuration in effect\n");
    text += QStringLiteral("device: %1\n").arg(name());
    text += QStringLiteral("updated: %1\n").arg(TimeStamp());
    text += QStringLiteral("command: %1\n").arg(command_);
    text += QStringLiteral("active-slot: %1\n").arg(slot_);
    text += ProfileReport::Describe(profile_);
    // The reset note stays in every later report until another reset replaces it.
    text += QStringLiteral("last-reset: %1\n").arg(lastReset_.isEmpty() ? QStringLiteral("none") : lastReset_);

    // Rewritten on every apply and only a record of the running device: replaced atomically, not forced to disk.
    if (!WriteFileAtomically(statePath(), text.toUtf8(), SyncToDisk::No))
        return {false, QStringLiteral("cannot write %1").arg(statePath())};
    return {true, QStringLiteral("state written to %1").arg(statePath())};
}

} // namespace zq::companion
