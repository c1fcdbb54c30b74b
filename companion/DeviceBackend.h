#pragma once
// The interface through which the companion puts a configuration into effect on a mouse: one call per command
// the tool can give, each answering with a short outcome for the command log. Reading the settings file, deciding
// which profile is meant and keeping the log are the companion's business; talking to hardware is each backend's.

#include "core/ProfileSet.h"

#include <QString>

namespace zq::companion {

// Outcome of one device command; detail is a short text for the log.
struct DeviceResult {
    bool ok = false;
    QString detail;
};

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    // Short name of the backend, for the log and the tray icon's tool tip.
    virtual QString name() const = 0;

    // Makes profile `slot` of `set` the profile in effect on the device, with every setting and button it holds.
    // Its state report follows through writeReport().
    virtual DeviceResult applyProfile(const ProfileSet& set, int slot) = 0;

    // Tells the device that the tool reset profile `slot`; `set` is the configuration the settings file holds now.
    // Its state report follows through writeReport().
    virtual DeviceResult resetProfile(const ProfileSet& set, int slot) = 0;

    // Records the state the last command put into effect where readers look for it. The companion calls it right
    // after it answered the tool, which waits for the command alone.
    virtual DeviceResult writeReport() = 0;
};

} // namespace zq::companion
