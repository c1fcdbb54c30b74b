#pragma once
// The macro library: the main window's copy of the macros in the file "MacroSetting" (sections
// "MacroProfile<n>"), the ".mac" exchange file (section "MacroProfile") and the single-section reads and writes
// of the macro editor. Building the file path, the language text of default names and every dialog or warning
// are left to the owner.

#include "macro/EventLibrary.h"

namespace zq {

class MacroLibrary : public EventLibrary {
public:
    // Numbered language text of the default names ("<text> <n>").
    static constexpr int kDefaultNameText = 144;

    MacroLibrary(QString path, TextLookup text);

    // The macro in section "MacroProfile<section>" of the library file; a missing or damaged one reads empty.
    MacroRecord ReadMacro(int section) const { return ReadEntry(section); }
    // Writes name, repeat setting and events into section "MacroProfile<section>", leaving the rest of the file
    // as it is; isNew also lists the section as a new last position. False, with nothing written, for a
    // negative section or a new macro in a full library, and when the file could not be written.
    bool WriteMacro(int section, bool isNew, const QString& name, int repeatTimes, int repeatType,
                    const MacroEventBlock& events) const;
};

} // namespace zq
