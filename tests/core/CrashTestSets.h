#pragma once
// The two configurations the crash-safety test alternates between; they differ in every profile.

#include "core/ProfileSet.h"

#include <array>

namespace zq::test {

inline std::array<ProfileSet, 2> CrashTestSets()
{
    std::array<ProfileSet, 2> sets;
    for (auto& profile : sets[1].profiles) {
        profile.Profil_Name = QString(49, u'x');
        profile.SYNCFilesPath = QString(259, u'y');
        profile.Mouse_Speed = 10;
    }
    return sets;
}

} // namespace zq::test
