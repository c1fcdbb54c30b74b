#pragma once
// The rules that decide whether a function may be given to a button of a profile, and the change a plain
// function makes to the entry. Showing the warnings and choosing a macro or recoil entry are the window's job.

#include "core/ProfileSet.h"

#include <cstdint>

namespace zq {

enum class AssignmentVerdict {
    Allowed,
    LastPrimaryClick,       // warning 11: the last primary click cannot be removed
    TooManyLibraryButtons,  // warning 17: more than four macro/recoil buttons
};

// Warning number shown for a refused assignment; 0 when allowed.
int WarningFor(AssignmentVerdict verdict);

// Checks giving `code` to button index `button` (0..6) of `profile`.
AssignmentVerdict CheckAssignment(const ProfileRecord& profile, int button, std::uint8_t code);

// Stores a function that is neither a macro nor a recoil profile: code set, events and repeat cleared,
// library index 0.
void AssignPlainFunction(ButtonAssignment& entry, std::uint8_t code);

// Whether a button of a profile in use plays the library entry of section under code (the macro or the recoil
// function): such an entry must not be deleted, or the button would play whatever takes its section next.
bool AnyButtonPlays(const ProfileSet& set, std::uint8_t code, int section);

} // namespace zq
