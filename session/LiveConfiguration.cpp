#include "session/LiveConfiguration.h"

#include "core/AssignmentRules.h"
#include "core/CompanionLauncher.h"
#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/ExchangeFile.h"
#include "platform/Messages.h"
#include "platform/WindowDirectory.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace zq {

namespace {

// The library index of a button that plays no entry.
constexpr int kNoEntry = -1;

// A button that plays no entry carries no events: an entry it played before must not go on playing.
void ClearEvents(ButtonAssignment& entry)
{
    entry.events.Clear();
    entry.eventCount = 0;
}

} // namespace

LiveConfiguration::LiveConfiguration(DataFiles files, TextLookup text)
    : files_(std::move(files)), text_(text), settingsFile_(files_.settings), macros_(files_.macros, text),
      recoils_(files_.bullets, std::move(text))
{
}

bool LiveConfiguration::Load(const QString& path)
{
    bool written = path.isEmpty() ? LoadConfiguration(profiles_, settingsFile_)
                                  : LoadConfiguration(profiles_, path, files_.settings);
    if (!files_.bullets.isEmpty())
        written &= recoils_.WritePresetsIfMissing();
    macros_.LoadAll();
    recoils_.LoadAll();
    AnnounceEverything();
    return written;
}

LiveConfiguration::ApplyResult LiveConfiguration::Apply()
{
    ApplyResult result;
    // Both libraries are in memory; a file is read again only when another program changed it since, and the macro
    // file is written only when it does not hold what memory would write.
    result.macrosSaved = macros_.SaveChanges();
    recoils_.LoadAll();
    profiles_.Active = profiles_.Current;
    ProfileRecord& profile = Current();
    macros_.LoadIntoButtons(profile);
    recoils_.LoadIntoButtons(profile);
    // The settings file as loaded or last saved is in memory: only what changed is written, and the file is read
    // again only when something else changed it since.
    SaveAll(settingsFile_.Current(), profiles_);
    result.settingsSaved = settingsFile_.Commit();
    // A file that was not written must not be put into effect: the companion would apply the old one.
    if (result.settingsSaved) {
        result.delivered = SendToCompanion(kMsgSettingsWritten);
        // A companion that died since the tool's start would leave the file saved but not in effect.
        if (!result.delivered && StartCompanion())
            result.delivered = SendToCompanion(kMsgSettingsWritten);
    }
    AnnounceEverything();
    return result;
}

bool LiveConfiguration::ResetCurrent()
{
    ProfileRecord& profile = Current();
    profile.MarkUnset();
    profile.Validate(true);
    profiles_.BGFilesPath.clear();
    AnnounceEverything();
    const bool delivered = SendToCompanion(kMsgProfileReset);
    // The window shows its own picture again once the companion heard of the reset.
    Tell(&LiveListener::OnSettingChanged, SettingChange::Background);
    return delivered;
}

QString LiveConfiguration::ImportedProfileName(const QString& file, const ProfileSet& set, int slot)
{
    QString name = QFileInfo(file).fileName();
    // Only a real ".ini" extension is dropped; a name without one stays whole.
    if (name.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        name.chop(4);
    name = ProfileName(name).toQString();

    int counter = 0;
    for (int other = 0; other < set.SlotsInUse(); ++other) {
        if (other == slot || set.profiles[other].Profil_Name.toQString() != name)
            continue;
        ++counter;
        if (counter == 1)
            name += QStringLiteral("(%1)").arg(counter);
        else
            name = name.left(name.size() - 3) + QStringLiteral("(%1)").arg(counter);
        name = ProfileName(name).toQString();
        other = -1; // compare again from the first profile
    }
    return name;
}

LiveConfiguration::ProfileImportResult LiveConfiguration::ImportProfile(const QString& file)
{
    // A file that holds no profile must not turn the current one into defaults named after it.
    const std::optional<IniFile> exchange = ReadExchangeFile(file);
    if (!exchange || !exchange->HasSection(QLatin1String(kSingleProfileSection)))
        return ProfileImportResult::Unreadable;
    // The profile goes to the file only; memory follows through the reload. So an import that cannot be written
    // leaves every unapplied edit as it was.
    const int slot = profiles_.Current;
    ProfileRecord imported;
    LoadProfile(*exchange, imported, 0, true);
    imported.Profil_Name = ImportedProfileName(file, profiles_, slot);

    // The slot keeps its own section: taking the slot index could name the section of another slot.
    const std::array<std::int32_t, kProfileSlots> numbers = profiles_.DistinctSectionNumbers();
    IniFile& ini = settingsFile_.Current();
    SaveSettings(ini, profiles_);
    SaveProfile(ini, imported, numbers[static_cast<std::size_t>(slot)], false);
    if (!settingsFile_.Commit())
        return ProfileImportResult::NotSaved;
    Load();
    return ProfileImportResult::Imported;
}

bool LiveConfiguration::ExportProfile(const QString& file) const
{
    return SaveProfile(file, profiles_.profiles[profiles_.Current], 0, true);
}

bool LiveConfiguration::SelectProfile(int slot)
{
    if (slot == profiles_.Current || slot < 0 || slot >= profiles_.SlotsInUse())
        return false;
    profiles_.Current = slot;
    AnnounceEverything();
    return true;
}

ButtonAssignment* LiveConfiguration::ButtonEntry(int button)
{
    return const_cast<ButtonAssignment*>(std::as_const(*this).ButtonEntry(button));
}

const ButtonAssignment* LiveConfiguration::ButtonEntry(int button) const
{
    if (button < 0 || button >= kButtonsPerProfile)
        return nullptr;
    return &profiles_.profiles[static_cast<std::size_t>(profiles_.Current)]
                .ButtonAssigned[static_cast<std::size_t>(button)];
}

void LiveConfiguration::AssignFunction(int button, std::uint8_t code)
{
    ButtonAssignment* entry = ButtonEntry(button);
    if (!entry)
        return;
    AssignPlainFunction(*entry, code);
    Tell(&LiveListener::OnButtonFunctionsChanged);
}

void LiveConfiguration::AssignMacroAt(int button, int position)
{
    // A position outside the list gives section -1, no entry.
    AssignMacro(button, macros_.SectionAt(position));
}

void LiveConfiguration::AssignRecoilAt(int button, int position)
{
    AssignRecoil(button, recoils_.SectionAt(position));
}

void LiveConfiguration::AssignMacro(int button, int section)
{
    ButtonAssignment* entry = ButtonEntry(button);
    if (!entry || section < kNoEntry || section >= kLibraryCapacity)
        return;
    const MacroRecord macro = section == kNoEntry ? MacroRecord() : macros_.ReadMacro(section);
    entry->functionCode = FunctionCode::Macro;
    entry->libraryIndex = section;
    entry->repeatType = static_cast<std::uint8_t>(macro.repeatType);
    entry->repeatCount = static_cast<std::uint8_t>(macro.repeatTimes);
    if (section == kNoEntry)
        ClearEvents(*entry);
    Tell(&LiveListener::OnButtonFunctionsChanged);
}

void LiveConfiguration::AssignRecoil(int button, int section)
{
    ButtonAssignment* entry = ButtonEntry(button);
    if (!entry || section < kNoEntry || section >= kLibraryCapacity)
        return;
    entry->functionCode = FunctionCode::Recoil;
    entry->libraryIndex = section;
    if (section == kNoEntry)
        ClearEvents(*entry);
    Tell(&LiveListener::OnButtonFunctionsChanged);
}

EventLibrary& LiveConfiguration::LibraryOf(bool macros)
{
    return const_cast<EventLibrary&>(std::as_const(*this).LibraryOf(macros));
}

const EventLibrary& LiveConfiguration::LibraryOf(bool macros) const
{
    return macros ? static_cast<const EventLibrary&>(macros_) : static_cast<const EventLibrary&>(recoils_);
}

std::vector<int> LiveConfiguration::AssignedButtons(bool macros) const
{
    const EventLibrary& library = LibraryOf(macros);
    const std::uint8_t code = library.functionCode();
    std::vector<int> marks(static_cast<std::size_t>(library.count()), 0);
    const ProfileRecord& profile = profiles_.profiles[static_cast<std::size_t>(profiles_.Current)];
    for (int button = 0; button < kButtonsPerProfile; ++button) {
        const ButtonAssignment& entry = profile.ButtonAssigned[static_cast<std::size_t>(button)];
        if (entry.functionCode != code)
            continue;
        // Matched by the name shown, and by the section itself: an entry without a name shows another text.
        const QString name = library.NameOf(entry.libraryIndex);
        for (int position = 0; position < library.count(); ++position) {
            if (library.nameAt(position) == name || library.SectionAt(position) == entry.libraryIndex)
                marks[static_cast<std::size_t>(position)] = button + 1;
        }
    }
    return marks;
}

bool LiveConfiguration::EntryInUse(bool macros, int position) const
{
    const EventLibrary& library = LibraryOf(macros);
    if (position < 0 || position >= library.count())
        return false;
    return AnyButtonPlays(profiles_, library.functionCode(), library.SectionAt(position)) ||
           AssignedButtons(macros)[static_cast<std::size_t>(position)] != 0;
}

LiveConfiguration::DeleteResult LiveConfiguration::DeleteEntry(bool macros, int position)
{
    EventLibrary& library = LibraryOf(macros);
    // The recoil presets stay whatever happens.
    if (position < library.firstRemovable() || position >= library.count())
        return DeleteResult::Kept;
    if (EntryInUse(macros, position))
        return DeleteResult::InUse;
    const bool saved = library.RemoveAt(position);
    Tell(&LiveListener::OnLibraryChanged, macros ? Library::Macros : Library::Recoils);
    return saved ? DeleteResult::Deleted : DeleteResult::NotSaved;
}

EventLibrary::ImportResult LiveConfiguration::ImportEntry(bool macros, const QString& file)
{
    const EventLibrary::ImportResult result = LibraryOf(macros).ImportOne(file);
    if (result == EventLibrary::ImportResult::Appended || result == EventLibrary::ImportResult::NotSaved)
        Tell(&LiveListener::OnLibraryChanged, macros ? Library::Macros : Library::Recoils);
    return result;
}

bool LiveConfiguration::ExportEntry(bool macros, int position, const QString& file) const
{
    const EventLibrary& library = LibraryOf(macros);
    return position >= 0 && position < library.count() && library.ExportOne(position, file);
}

MacroRecord LiveConfiguration::MacroAt(int position) const
{
    const int section = macros_.SectionAt(position);
    return section < 0 ? MacroRecord() : macros_.ReadMacro(section);
}

RecoilProfile LiveConfiguration::RecoilAt(int position) const
{
    const int section = recoils_.SectionAt(position);
    return section < 0 ? RecoilProfile() : recoils_.ReadRecoil(section);
}

bool LiveConfiguration::SaveMacro(int position, const QString& name, int repeatTimes, int repeatType,
                                  const MacroEventBlock& events)
{
    const bool isNew = position < 0;
    const int section = isNew ? macros_.NextFreeSection() : macros_.SectionAt(position);
    if (!macros_.WriteMacro(section, isNew, name, repeatTimes, repeatType, events))
        return false;
    ReloadMacros();
    return true;
}

bool LiveConfiguration::SaveRecoil(int position, const QString& name, int repeatType, std::span<const BulletStep> steps)
{
    const bool isNew = position < 0;
    const int section = isNew ? recoils_.NextFreeSection() : recoils_.SectionAt(position);
    if (!recoils_.WriteRecoil(section, isNew, name, repeatType, steps))
        return false;
    ReloadRecoils();
    return true;
}

LiveConfiguration::SelectionStart LiveConfiguration::SelectionStartFor(int button, std::uint8_t code) const
{
    const ButtonAssignment* entry = ButtonEntry(button);
    if (!entry)
        return {};
    SelectionStart start;
    start.libraryIndex = entry->libraryIndex >= 0 && entry->libraryIndex < kLibraryCapacity ? entry->libraryIndex : 0;
    if (code == FunctionCode::Macro && entry->functionCode == FunctionCode::Macro) {
        start.repeatType = entry->repeatType;
        start.repeatTimes = entry->repeatCount;
    }
    return start;
}

int LiveConfiguration::SelectionPositionFor(int button, std::uint8_t code) const
{
    const ButtonAssignment* entry = ButtonEntry(button);
    if (!entry || entry->functionCode != code || (code != FunctionCode::Macro && code != FunctionCode::Recoil))
        return 0;
    const EventLibrary& library = code == FunctionCode::Macro ? static_cast<const EventLibrary&>(macros_) : recoils_;
    return std::max(library.PositionOfSection(SelectionStartFor(button, code).libraryIndex), 0);
}

void LiveConfiguration::ReportDpiStage(qint64 slot, qint64 stage)
{
    if (slot < 0 || slot >= kProfileSlots || stage < 0 || stage > kDpiStages)
        return;
    profiles_.profiles[static_cast<std::size_t>(slot)].DPI_Cur = static_cast<std::int32_t>(stage);
    Tell(&LiveListener::OnDpiStageReported, static_cast<int>(stage));
    RepairDpiStage();
}

void LiveConfiguration::RepairDpiStage()
{
    if (Current().RepairCurrentStage())
        Tell(&LiveListener::OnDpiStageRepaired);
}

void LiveConfiguration::ReloadMacros()
{
    macros_.LoadAll();
    Tell(&LiveListener::OnLibraryChanged, Library::Macros);
}

void LiveConfiguration::ReloadRecoils()
{
    recoils_.LoadAll();
    Tell(&LiveListener::OnLibraryChanged, Library::Recoils);
}

void LiveConfiguration::AnnounceEverything()
{
    // Names are filled in before anybody shows them; the everything announcement covers them.
    if (nameUnnamed_)
        for (int slot = 0; slot < profiles_.SlotsInUse(); ++slot)
            NameIfUnnamed(slot);
    Tell(&LiveListener::OnEverythingChanged);
}

bool LiveConfiguration::StartCompanion()
{
    if (!companionProgram_)
        return false;
    if (busy_)
        busy_(true);
    const CompanionStart start = EnsureCompanionRunning(kCompanionStartWaitMs, *companionProgram_);
    if (busy_)
        busy_(false);
    // One that runs but did not answer is busy; telling it again would only wait as long once more.
    return start.started && start.answering;
}

bool LiveConfiguration::SendToCompanion(quint32 message)
{
    const platform::WindowHandle companion = platform::findWindow(kCompanionTitle);
    if (busy_)
        busy_(true);
    const bool delivered = companion != 0 && platform::sendMessage(companion, message, 0, 0) != 0;
    if (busy_)
        busy_(false);
    return delivered;
}

} // namespace zq
