#pragma once
// One recoil profile as the recoil editor reads it from its section of the library file: name, bullet count,
// the repeat setting it carries and the event block of its bullets. Reading and writing it is RecoilLibrary's
// job; laying the bullets out on screen is the editor's.

#include "core/MacroEvent.h"
#include "recoil/BulletStep.h"

#include <QString>

#include <vector>

namespace zq {

struct RecoilProfile {
    QString name;
    int bulletCount = 1; // 1 .. 8
    int repeatTimes = 0; // carried only; the editor writes 0
    int repeatType = 0;  // carried only and written back as read
    MacroEventBlock events;

    std::vector<BulletStep> bullets() const { return BulletStep::DecodeAll(events, bulletCount); }
};

} // namespace zq
