/*
 * Range and equality checks on a profile set, driven by the profile field table. Each number
 * element must lie within its row's bounds, and each button element must carry a valid function or
 * its row's substitute. The set checks cover only the slots below Totle. SameInUse compares the
 * globals first and then only the slots in use.
 */
#include "tests/fuzz/ProfileChecks.h"

#include "tests/fuzz/FuzzSupport.h"

#include <array>

namespace zq::fuzz {

void CheckProfileRanges(const ProfileRecord& record)
{
    for (const ProfileField& field : ProfileFields()) {
        const FieldMember& member = field.member;
        for (int d = 0; d < member.count; ++d) {
            if (member.kind == FieldKind::Number) {
                const std::int32_t value = member.number(record, d);
                ZQ_FUZZ_CHECK(value >= field.lowest && value <= field.highest);
            } else if (member.kind == FieldKind::Button) {
                const ButtonAssignment button = member.button(record, d);
                // substitute is indexed by element, so each element of a button row has its own
                // fallback code.
                ZQ_FUZZ_CHECK(FunctionCode::IsValid(button.functionCode) || button.functionCode == field.substitute[d]);
                ZQ_FUZZ_CHECK(button.libraryIndex >= -1 && button.libraryIndex < kLibraryCapacity);
            }
        }
    }
}

void CheckSetRanges(const ProfileSet& set)
{
    ZQ_FUZZ_CHECK(set.Totle >= 1 && set.Totle <= kProfileSlots);
    ZQ_FUZZ_CHECK(set.Current >= 0 && set.Current < set.Totle);
    ZQ_FUZZ_CHECK(set.Active >= 0 && set.Active < set.Totle);
    ZQ_FUZZ_CHECK(set.lan_id == 0 || set.lan_id == 1);
    ZQ_FUZZ_CHECK(set.Show_TrayIcon == 0 || set.Show_TrayIcon == 1);
    ZQ_FUZZ_CHECK(set.Show_OSD == 0 || set.Show_OSD == 1);
    std::array<bool, kProfileSlots> taken{};
    for (int slot = 0; slot < set.Totle; ++slot) {
        const std::int32_t section = set.sectionNumbers[slot];
        // The range test comes first, so taken is indexed only with a section inside 0 ..
        // kProfileSlots - 1; a repeated section then fails on the taken flag.
        ZQ_FUZZ_CHECK(section >= 0 && section < kProfileSlots && !taken[section]);
        taken[section] = true;
        CheckProfileRanges(set.profiles[slot]);
    }
}

bool SameInUse(const ProfileSet& a, const ProfileSet& b)
{
    if (a.lan_id != b.lan_id || a.Show_TrayIcon != b.Show_TrayIcon || a.Show_OSD != b.Show_OSD || a.Totle != b.Totle ||
        a.Current != b.Current || a.Active != b.Active || !(a.BGFilesPath == b.BGFilesPath))
        return false;
    for (int slot = 0; slot < a.SlotsInUse(); ++slot) {
        if (a.sectionNumbers[slot] != b.sectionNumbers[slot] || !(a.profiles[slot] == b.profiles[slot]))
            return false;
    }
    return true;
}

} // namespace zq::fuzz
