/*
 * Builds base macro and recoil libraries whose content follows from each entry's position, and
 * drives the churn the soak test repeats. WriteBase writes the base and the two exchange files.
 * Restore rolls back what a killed churn left. Step makes one save. Problems compares the
 * libraries with every state the steps can leave them in. Each Step loads its library before
 * acting. The fourteen steps alternate between the two libraries, seven for each, and each
 * library's seventh step gives it back its base content.
 */
#include "tests/soak/LibraryChurn.h"

#include <algorithm>
#include <vector>

namespace zq::test {

namespace {

// All that WriteMacro takes for one entry; Holds compares a stored entry with all four fields.
struct MacroEntry {
    QString name;
    int repeatTimes;
    int repeatType;
    MacroEventBlock events;
};

// Has no repeat count, and its steps are stored encoded by section, so Holds encodes them again
// before comparing.
struct RecoilEntry {
    QString name;
    int repeatType;
    std::vector<BulletStep> steps;
};

// count key presses and releases of keys that depend on seed.
MacroEventBlock Keys(int seed, int count)
{
    MacroEventBlock block;
    // Each key takes two events, so count is cut to half the block's events, rounded down, when
    // the pairs would not fit.
    for (int i = 0; i < count && 2 * i + 1 < kEventsPerBlock; ++i) {
        // Codes run over 26 consecutive values from 0x04; seed 50, i 0 gives 0x04 + 24 = 0x1C.
        const auto code = static_cast<std::uint8_t>(0x04 + (seed + i) % 26);
        block.events[2 * i] = {code, 0, 1};
        block.events[2 * i + 1] = {code, 0, 0};
    }
    return block;
}

std::vector<BulletStep> Bullets(int seed, int count)
{
    std::vector<BulletStep> steps;
    // Spread by seed so entries differ: first field 10..99, second -10..10, third -39..0; seed 40,
    // i 0 gives {50, 9, 0}.
    for (int i = 0; i < count; ++i)
        steps.push_back({10 + (seed + i) % 90, (seed + i) % 21 - 10, -((seed + 2 * i) % 40)});
    return steps;
}

MacroEntry BaseMacro(int position)
{
    // Position 3 gives "Macro 3", 3 repeats, type 3 and 4 keys; position 5 gives 5 repeats, type 1
    // and 6 keys, so Problems can rebuild any base entry.
    return {QStringLiteral("Macro %1").arg(position), position % 16, position % 4, Keys(position, 1 + position % 10)};
}

// The other content of the changed macro, different in every field from BaseMacro(kChangedMacro).
const MacroEntry kEditedMacro{QStringLiteral("Macro changed"), 7, 1, Keys(50, 20)};
// What a step adds past the base and what a later step changes it to; Problems accepts either at
// position kBaseMacros.
const MacroEntry kAddedMacro{QStringLiteral("Churned"), 2, 1, Keys(60, 5)};
const MacroEntry kAddedMacroChanged{QStringLiteral("Churned again"), 3, 2, Keys(70, 40)};
// What an import of the exchange file, an export of base macro 5, is called: it has the name of a listed entry.
const QString kImportedMacro = QStringLiteral("Macro 5-1");
// The base macro WriteBase exports and a step imports again.
constexpr int kExportedMacro = 5;

RecoilEntry BaseRecoil(int position)
{
    // Position 10 gives "Recoil 10", type 2 and 3 steps from seed 10.
    return {QStringLiteral("Recoil %1").arg(position), position % 4, Bullets(position, 1 + position % 8)};
}

const RecoilEntry kEditedRecoil{QStringLiteral("Recoil changed"), 3, Bullets(40, 8)};
const RecoilEntry kAddedRecoil{QStringLiteral("Churned"), 1, Bullets(60, 3)};
const RecoilEntry kAddedRecoilChanged{QStringLiteral("Churned again"), 2, Bullets(70, 8)};
// The name that importing the export of recoil 9 gives.
const QString kImportedRecoil = QStringLiteral("Recoil 9-1");
constexpr int kExportedRecoil = 9;

bool Write(const MacroLibrary& library, int section, bool isNew, const MacroEntry& entry)
{
    return library.WriteMacro(section, isNew, entry.name, entry.repeatTimes, entry.repeatType, entry.events);
}

bool Write(const RecoilLibrary& library, int section, bool isNew, const RecoilEntry& entry)
{
    return library.WriteRecoil(section, isNew, entry.name, entry.repeatType, entry.steps);
}

bool Holds(const MacroLibrary& library, int position, const MacroEntry& entry)
{
    // RepeatPair is built type first, then times, each narrowed to a byte; BaseMacro keeps both
    // below 16.
    return library.nameAt(position) == entry.name && library.eventsAt(position) == entry.events &&
           library.repeatAt(position) == EventLibrary::RepeatPair{static_cast<std::uint8_t>(entry.repeatType),
                                                                  static_cast<std::uint8_t>(entry.repeatTimes)};
}

bool Holds(const RecoilLibrary& library, int position, const RecoilEntry& entry)
{
    // The encoding takes the section number, which need not equal the position, so it is read from
    // the library; only the repeat type is compared.
    const int section = library.sectionNumberAt(position);
    return library.nameAt(position) == entry.name &&
           library.eventsAt(position) == BulletStep::Encode(entry.steps, section) &&
           library.repeatAt(position).type == entry.repeatType;
}

bool HoldsPreset(const RecoilLibrary& library, int position)
{
    // Presets are checked against the library's own preset name and block, not BaseRecoil.
    return library.nameAt(position) == RecoilLibrary::PresetName(position) &&
           library.eventsAt(position) == RecoilLibrary::PresetBlock(position);
}

// Removes every entry past base from library, which is loaded.
bool RemoveFrom(EventLibrary& library, int base)
{
    // Removes at base every time instead of walking further, so each pass takes whichever entry
    // now follows the base; the first failed removal ends it with false.
    while (library.count() > base) {
        if (!library.RemoveAt(base))
            return false;
    }
    return true;
}

} // namespace

// Each library gets an empty second argument; the exchange files get fixed names inside
// exchangeFolder, one for each library.
LibraryChurn::LibraryChurn(const DataFiles& files, const QString& exchangeFolder)
    : macros_(files.macros, {}), recoils_(files.bullets, {}), macroExchange_(exchangeFolder + "/churn.mac"),
      recoilExchange_(exchangeFolder + "/churn.mmac")
{
}

bool LibraryChurn::WriteBase() const
{
    // Macro sections equal positions here, 0 to kBaseMacros - 1, each written as new.
    for (int i = 0; i < kBaseMacros; ++i) {
        if (!Write(macros_, i, true, BaseMacro(i)))
            return false;
    }
    if (!recoils_.WritePresetsIfMissing())
        return false;
    // Recoil sections start past the presets that the previous call writes.
    for (int i = RecoilLibrary::kPresetCount; i < kBaseRecoils; ++i) {
        if (!Write(recoils_, i, true, BaseRecoil(i)))
            return false;
    }
    // Saved whole once, as the tool leaves them after an apply or a delete.
    MacroLibrary macros = macros_;
    // WriteBase is const, so loading and saving go through these copies and the members stay as
    // constructed.
    RecoilLibrary recoils = recoils_;
    macros.LoadAll();
    recoils.LoadAll();
    // The exports come from the saved copies; entries 5 and 9 become the files Step imports in
    // case 3.
    return macros.SaveAll() && recoils.SaveAll() && macros.ExportOne(kExportedMacro, macroExchange_) &&
           recoils.ExportOne(kExportedRecoil, recoilExchange_);
}

bool LibraryChurn::Restore()
{
    // Loaded first so counts and positions show what the killed churn left; the changed entry is
    // rewritten to its base content whether or not it was edited.
    macros_.LoadAll();
    recoils_.LoadAll();
    return RemoveFrom(macros_, kBaseMacros) && RemoveFrom(recoils_, kBaseRecoils) &&
           Write(macros_, kChangedMacro, false, BaseMacro(kChangedMacro)) &&
           Write(recoils_, kChangedRecoil, false, BaseRecoil(kChangedRecoil));
}

bool LibraryChurn::Step(int step)
{
    // Even steps act on macros, odd ones on recoils, and step / 2 picks the action 0..6; step 7
    // imports a recoil profile, step 10 edits macro kChangedMacro.
    const bool macro = step % 2 == 0;
    // The cast gives both branches of the conditional one type, which the two library types lack.
    EventLibrary& library = macro ? static_cast<EventLibrary&>(macros_) : recoils_;
    const int base = macro ? kBaseMacros : kBaseRecoils;
    library.LoadAll();
    switch (step / 2) {
    case 0: // a new entry, as the editors add one
        return macro ? Write(macros_, library.NextFreeSection(), true, kAddedMacro)
                     : Write(recoils_, library.NextFreeSection(), true, kAddedRecoil);
    case 1: // the new entry edited
        // The added entry is found at position base, the first past the base, and its section is
        // read since it need not equal that position.
        return macro ? Write(macros_, library.sectionNumberAt(base), false, kAddedMacroChanged)
                     : Write(recoils_, library.sectionNumberAt(base), false, kAddedRecoilChanged);
    case 2: // and deleted from the library panel
    case 4:
        // Both cases remove the single entry past the base: first the added one, then the imported
        // one.
        return library.RemoveAt(base);
    case 3: // an exchange file imported
        // Only an import appended as a new entry counts; any other result fails the step.
        return library.ImportOne(macro ? macroExchange_ : recoilExchange_) == EventLibrary::ImportResult::Appended;
    case 5: // an entry of the base edited
        return macro ? Write(macros_, kChangedMacro, false, kEditedMacro)
                     : Write(recoils_, kChangedRecoil, false, kEditedRecoil);
    // step / 2 of 6: the changed entry gets its base content back, so the turn ends as Restore
    // leaves the libraries.
    default: // and edited back
        return macro ? Write(macros_, kChangedMacro, false, BaseMacro(kChangedMacro))
                     : Write(recoils_, kChangedRecoil, false, BaseRecoil(kChangedRecoil));
    }
}

QStringList LibraryChurn::Problems() const
{
    QStringList problems;
    // A copy again, since Problems is const.
    MacroLibrary macros = macros_;
    macros.LoadAll();
    // The steps leave at most one entry past the base, so both counts pass.
    if (macros.count() != kBaseMacros && macros.count() != kBaseMacros + 1)
        problems.append(QStringLiteral("the macro library holds %1 entries").arg(macros.count()));
    // min keeps the loop inside a library that has lost entries.
    for (int i = 0; i < std::min(macros.count(), kBaseMacros); ++i) {
        if (!Holds(macros, i, BaseMacro(i)) && !(i == kChangedMacro && Holds(macros, i, kEditedMacro)))
            problems.append(QStringLiteral("macro %1 is now \"%2\"").arg(i).arg(macros.nameAt(i)));
    }
    // The extra entry may be the added one in either content, or the import, which is recognised
    // only by its name.
    if (macros.count() > kBaseMacros && !Holds(macros, kBaseMacros, kAddedMacro) &&
        !Holds(macros, kBaseMacros, kAddedMacroChanged) && macros.nameAt(kBaseMacros) != kImportedMacro)
        problems.append(QStringLiteral("the added macro is \"%1\"").arg(macros.nameAt(kBaseMacros)));

    RecoilLibrary recoils = recoils_;
    recoils.LoadAll();
    if (recoils.count() != kBaseRecoils && recoils.count() != kBaseRecoils + 1)
        problems.append(QStringLiteral("the recoil library holds %1 entries").arg(recoils.count()));
    for (int i = 0; i < std::min(recoils.count(), kBaseRecoils); ++i) {
        // Positions below kPresetCount must hold presets, later ones their base content;
        // kChangedRecoil may also hold the edited content.
        const bool whole =
            i < RecoilLibrary::kPresetCount
                ? HoldsPreset(recoils, i)
                : Holds(recoils, i, BaseRecoil(i)) || (i == kChangedRecoil && Holds(recoils, i, kEditedRecoil));
        if (!whole)
            problems.append(QStringLiteral("recoil profile %1 is now \"%2\"").arg(i).arg(recoils.nameAt(i)));
    }
    if (recoils.count() > kBaseRecoils && !Holds(recoils, kBaseRecoils, kAddedRecoil) &&
        !Holds(recoils, kBaseRecoils, kAddedRecoilChanged) && recoils.nameAt(kBaseRecoils) != kImportedRecoil)
        problems.append(QStringLiteral("the added recoil profile is \"%1\"").arg(recoils.nameAt(kBaseRecoils)));
    return problems;
}

} // namespace zq::test
