#pragma once
// The tests' way into a LiveConfiguration's state: a test that prepares a configuration (a profile as a hand-edited
// file leaves it, entries written straight into a library) reaches the members the named edits guard. Production
// code has only the const views and the edits.

#include "session/LiveConfiguration.h"

namespace zq {

class LiveConfigurationSeam {
public:
    static ProfileSet& Profiles(LiveConfiguration& live) { return live.profiles_; }
    static ProfileRecord& Current(LiveConfiguration& live) { return live.Current(); }
    static MacroLibrary& Macros(LiveConfiguration& live) { return live.macros_; }
    static RecoilLibrary& Recoils(LiveConfiguration& live) { return live.recoils_; }
    // The section-numbered assignments, for tests about sections no list position names.
    static void AssignMacro(LiveConfiguration& live, int button, int section) { live.AssignMacro(button, section); }
    static void AssignRecoil(LiveConfiguration& live, int button, int section) { live.AssignRecoil(button, section); }
};

} // namespace zq
