#pragma once
// The device backend shipped while the mouse's own protocol is unknown: it keeps the configuration that would be
// in effect and writes it, readable, to a state file that scripts and tests can inspect. The text of a profile is
// ProfileReport's; the command log and reading the settings file are the companion's.

#include "companion/DeviceBackend.h"

#include <QString>

namespace zq::companion {

class VirtualDevice : public DeviceBackend {
public:
    static constexpr char kStateFileName[] = "device-state";

    // Keeps its state file in folder (created when needed).
    explicit VirtualDevice(QString folder);

    QString name() const override;
    // Takes profile `slot` of `set` as the active profile.
    DeviceResult applyProfile(const ProfileSet& set, int slot) override;
    // Takes `set`'s active profile and notes the reset of `slot`.
    DeviceResult resetProfile(const ProfileSet& set, int slot) override;
    // Rewrites the state file, atomically, from what the last command took.
    DeviceResult writeReport() override;

    QString statePath() const;

private:
    DeviceResult takeState(const ProfileSet& set, int slot, const QString& command);

    QString folder_;
    QString lastReset_; // "slot 0 \"Name\" at <time>", or empty before the first reset
    // What the last command put into effect.
    ProfileRecord profile_;
    int slot_ = -1;
    QString command_;
};

} // namespace zq::companion
