/*
 * Specialises EventLibrary for recoil profiles: the Layout handed to the base names the section
 * prefix, the count key and the other settings. This class adds the bullet encoding on the way in
 * and out, plus the eight built-in presets. ReadRecoil and WriteRecoil work on one section. The
 * presets are written singly or all at once on first run, each time through the base's WriteFile.
 */
#include "recoil/RecoilLibrary.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace zq {

namespace {

constexpr char kBulletNumKey[] = "BulletNum";
// The same key as a QLatin1String for the file reads and writes; the char array goes into the
// Layout.
const QLatin1String kBulletNum(kBulletNumKey);

// Saves and exports leave the count to the events.
constexpr int kCountFromEvents = -1;

// A built-in profile: its name and the vertical step of its single bullet.
struct Preset {
    const char* name;
    int vertical;
};
constexpr std::array<Preset, RecoilLibrary::kPresetCount> kPresets{{{"VECTOR", -27},
                                                                    {"UZI", -18},
                                                                    {"TOMPSON", -30},
                                                                    {"UNP9", -28},
                                                                    {"AKR", -30},
                                                                    {"M16", -28},
                                                                    {"SCAR-L", -22},
                                                                    {"M4", -30}}};
// Every preset's bullet waits this many ms after its press and moves 0 horizontally.
constexpr int kPresetDelay = 40;
// The text a recoil button without a profile shows. A recoil button keeps the repeat bytes it holds: only a macro's
// travel with it.
constexpr int kNoRecoilText = 0x93;
constexpr bool kButtonRepeats = false;

bool IsPreset(int index)
{
    return index >= 0 && index < RecoilLibrary::kPresetCount;
}

} // namespace

RecoilLibrary::RecoilLibrary(QString path, TextLookup text)
    : EventLibrary(Layout{"BulletProfile", kDefaultNameText, FunctionCode::Recoil, kPresetCount, kBulletNumKey,
                          kCountFromEvents, kNoRecoilText, kButtonRepeats},
                   std::move(path), std::move(text))
{
}

QString RecoilLibrary::PresetName(int index)
{
    return IsPreset(index) ? QString::fromLatin1(kPresets[index].name) : QString();
}

MacroEventBlock RecoilLibrary::PresetBlock(int index)
{
    if (!IsPreset(index))
        return MacroEventBlock{};
    // Encoded with the preset's own index as the section, so preset 2 presses code 4.
    const BulletStep step{kPresetDelay, 0, kPresets[index].vertical};
    return BulletStep::Encode(std::span(&step, 1), index);
}

RecoilProfile RecoilLibrary::ReadRecoil(int section) const
{
    const MacroRecord entry = ReadEntry(section);
    RecoilProfile profile;
    profile.name = entry.name;
    profile.events = entry.events;
    profile.repeatTimes = entry.repeatTimes;
    profile.repeatType = entry.repeatType;
    // A section without the key reads as 1. A -1 count with three moves in the block gives 3, and
    // one with no moves gives 1.
    const int count = File().GetInt(SectionName(section), kBulletNum, 1);
    // The editor shows 1 .. 8 bullets; any other count is taken from the moves the block holds.
    profile.bulletCount = count >= 1 && count <= BulletStep::kMaxBullets
                              ? count
                              : std::clamp(BulletStep::CountMoves(profile.events), 1, BulletStep::kMaxBullets);
    return profile;
}

bool RecoilLibrary::WriteRecoil(int section, bool isNew, const QString& name, int repeatType,
                                std::span<const BulletStep> steps) const
{
    return WriteSection(section, isNew, [&](IniFile& ini, const QString& s) {
        // Encoded with the target section, so the press code follows the section written to, not
        // the one the steps came from.
        const MacroEventBlock events = BulletStep::Encode(steps, section);
        ini.WriteString(s, kName, CleanName(name));
        // Repeat times are always written as 0, whatever the profile held.
        ini.WriteInt(s, kRepeatTimes, 0);
        ini.WriteInt(s, kRepeatType, repeatType);
        // The count matches what Encode kept, since both cut at eight.
        ini.WriteInt(s, kBulletNum, std::min(static_cast<int>(steps.size()), BulletStep::kMaxBullets));
        ini.WriteStruct(s, kMacro, &events, sizeof events);
    });
}

bool RecoilLibrary::WritePreset(IniFile& ini, int index) const
{
    // Nothing is written for the preset when its position cannot be added.
    if (!AppendPosition(ini, index))
        return false;
    const QString s = SectionName(index);
    const MacroEventBlock events = PresetBlock(index);
    ini.WriteString(s, kName, PresetName(index));
    // Unlike WriteRecoil, no repeat keys are written for a preset.
    ini.WriteInt(s, kBulletNum, 1);
    ini.WriteStruct(s, kMacro, &events, sizeof events);
    return true;
}

bool RecoilLibrary::WritePreset(int index) const
{
    if (!IsPreset(index))
        return false;
    return WriteFile([&](IniFile& ini) { return WritePreset(ini, index); });
}

bool RecoilLibrary::WritePresetsIfMissing() const
{
    if (path().isEmpty())
        return false;
    // An existing file is never rewritten here, whatever it holds.
    if (QFileInfo::exists(path()))
        return true;
    return WriteFile([&](IniFile& ini) {
        for (int i = 0; i < kPresetCount; ++i)
            WritePreset(ini, i); // a fresh file has room for all of them
        // The results of the individual WritePreset calls are ignored here.
        return true;
    });
}

} // namespace zq
