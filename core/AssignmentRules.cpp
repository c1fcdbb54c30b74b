/*
 * Decides whether a function code may be given to one button of a profile, by counting what the
 * profile's other buttons hold. A primary click may not be taken from the last button that has
 * one, and a fifth macro or recoil button is refused. WarningFor turns a refusal into its warning
 * number. AssignPlainFunction clears an entry for a plain code. AnyButtonPlays searches the slots
 * in use for a button that refers to a library section.
 */
#include "core/AssignmentRules.h"

namespace zq {

namespace {

bool UsesLibrary(std::uint8_t code)
{
    return code == FunctionCode::Macro || code == FunctionCode::Recoil;
}

} // namespace

int WarningFor(AssignmentVerdict verdict)
{
    switch (verdict) {
    case AssignmentVerdict::LastPrimaryClick:
        return 11;
    case AssignmentVerdict::TooManyLibraryButtons:
        return 17;
    case AssignmentVerdict::Allowed:
        break;
    }
    return 0;
}

AssignmentVerdict CheckAssignment(const ProfileRecord& profile, int button, std::uint8_t code)
{
    int otherPrimary = 0;
    int otherLibrary = 0;
    // The button being changed is skipped, so the counts describe the profile after the change.
    for (int b = 0; b < kButtonsPerProfile; ++b) {
        if (b == button)
            continue;
        const std::uint8_t other = profile.ButtonAssigned[b].functionCode;
        otherPrimary += other == FunctionCode::PrimaryClick;
        otherLibrary += UsesLibrary(other);
    }
    // Example: button 0 holds the only primary click and the code is a macro, so otherPrimary is 0
    // and the change is refused; giving it a primary click again passes.
    if (otherPrimary == 0 && code != FunctionCode::PrimaryClick)
        return AssignmentVerdict::LastPrimaryClick;
    // Bounds-checked because button is not validated; an out-of-range index skips no button in the
    // loop above.
    const bool alreadyHasCode =
        button >= 0 && button < kButtonsPerProfile && profile.ButtonAssigned[button].functionCode == code;
    // Four other library buttons make a fifth too many, unless this button already has this same
    // code, as when a different entry is chosen for it.
    if (UsesLibrary(code) && otherLibrary >= 4 && !alreadyHasCode)
        return AssignmentVerdict::TooManyLibraryButtons;
    return AssignmentVerdict::Allowed;
}

void AssignPlainFunction(ButtonAssignment& entry, std::uint8_t code)
{
    entry.functionCode = code;
    // Clears the events, repeat settings and library index, so no earlier macro or recoil data
    // stays in the entry.
    entry.eventCount = 0;
    entry.events.Clear();
    entry.repeatType = 0;
    entry.repeatCount = 0;
    entry.libraryIndex = 0;
}

bool AnyButtonPlays(const ProfileSet& set, std::uint8_t code, int section)
{
    // A negative section refers to no entry, so no button can play it.
    if (section < 0)
        return false;
    for (int slot = 0; slot < set.SlotsInUse(); ++slot) {
        for (const ButtonAssignment& button : set.profiles[static_cast<std::size_t>(slot)].ButtonAssigned) {
            if (button.functionCode == code && button.libraryIndex == section)
                return true;
        }
    }
    return false;
}

} // namespace zq
