#pragma once
// The recoil library: the main window's copy of the recoil profiles in the file "BulletSetting" (sections
// "BulletProfile<n>"), the ".mmac" exchange file (section "BulletProfile"), the eight presets written on first
// run, and the single-section reads and writes of the recoil editor. Building the file path, the language text
// of default names and every dialog or warning are left to the owner.

#include "macro/EventLibrary.h"
#include "recoil/BulletStep.h"
#include "recoil/RecoilProfile.h"

#include <span>

namespace zq {

class RecoilLibrary : public EventLibrary {
public:
    // Numbered language text of the default names ("<text> <n>").
    static constexpr int kDefaultNameText = 145;
    // Presets stand at positions and sections 0 .. 7 and are never removed.
    static constexpr int kPresetCount = 8;

    RecoilLibrary(QString path, TextLookup text);

    // The profile in section "BulletProfile<section>". A "BulletNum" of -1, or one outside 1 .. 8, is replaced
    // by the number of moves in the block, forced into 1 .. 8.
    RecoilProfile ReadRecoil(int section) const;
    // Writes name, repeat type and the encoded steps (at most 8) into section "BulletProfile<section>", leaving
    // the rest of the file as it is; isNew also lists the section as a new last position. False, with nothing
    // written, for a negative section or a new profile in a full library, and when the file could not be
    // written.
    bool WriteRecoil(int section, bool isNew, const QString& name, int repeatType,
                     std::span<const BulletStep> steps) const;

    // Appends preset index (0 .. 7) to the library file. False for another index or when the file could not be
    // written.
    bool WritePreset(int index) const;
    // On first run, when the library file does not exist, writes the eight presets in one go. True when the
    // file existed or was written.
    bool WritePresetsIfMissing() const;

    static QString PresetName(int index);
    static MacroEventBlock PresetBlock(int index);

private:
    bool WritePreset(IniFile& ini, int index) const;
};

} // namespace zq
