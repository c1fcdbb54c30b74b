#pragma once
// The live configuration of the running tool: the ProfileSet and both libraries, with the flows that move them
// between memory, the user's files and the companion (load, apply, reset, profile import and export). It has
// no widgets: showing results, warnings and the wait cursor is left to the window, through BusyIndicator. Each
// operation that changes what is shown tells the listeners what it changed.

#include "core/CachedIniFile.h"
#include "core/DataFiles.h"
#include "core/ProfileSet.h"
#include "macro/MacroLibrary.h"
#include "recoil/RecoilLibrary.h"
#include "session/LiveListener.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zq {

class LiveConfiguration {
public:
    using TextLookup = EventLibrary::TextLookup;
    // Called with true before a message is sent to the companion and with false after it returned.
    using BusyIndicator = std::function<void(bool busy)>;

    struct ApplyResult {
        bool macrosSaved = false;
        bool settingsSaved = false;
        bool delivered = false; // the companion answered the message, started again first where it had to be
        bool ok() const { return macrosSaved && settingsSaved; }
    };

    LiveConfiguration(DataFiles files, TextLookup text);

    const DataFiles& files() const { return files_; }
    ProfileSet& profiles() { return profiles_; }
    const ProfileSet& profiles() const { return profiles_; }
    MacroLibrary& macros() { return macros_; }
    const MacroLibrary& macros() const { return macros_; }
    RecoilLibrary& recoils() { return recoils_; }
    const RecoilLibrary& recoils() const { return recoils_; }
    ProfileRecord& current() { return profiles_.profiles[profiles_.Current]; }

    void setBusyIndicator(BusyIndicator indicator) { busy_ = std::move(indicator); }
    // From now on an apply that no companion answers starts one as the tool's start does (program; hid in the program
    // folder when empty) and tells it again. Without this an apply only tells a companion that runs.
    void StartCompanionOnApply(QString program) { companionProgram_ = std::move(program); }
    // listener hears every change from now on; it must outlive this configuration or be removed first.
    void addListener(LiveListener* listener) { listeners_.push_back(listener); }
    void removeListener(LiveListener* listener) { std::erase(listeners_, listener); }

    // Start-up and reload from path (the settings file when empty): loads and repairs the set, writes a missing
    // settings file and the recoil presets of a first run, reloads both libraries. False when one of those
    // first writes failed.
    bool Load(const QString& path = QString());

    // Saves the macro library where its file does not hold it yet, makes the current profile the active one,
    // refreshes the events of its macro and recoil buttons from the libraries (each file read again only when it
    // changed), saves the settings file and, only when that worked, tells the companion to put it into effect,
    // starting it first when it is gone and StartCompanionOnApply asked for that.
    ApplyResult Apply();

    // Restores the current profile's defaults and colours in memory, clears the background picture and tells
    // the companion. True when the companion answered.
    bool ResetCurrent();

    enum class ProfileImportResult {
        Imported,   // the profile is in the current slot and the settings file
        Unreadable, // the file holds no profile (not text, no profile section, far too large); nothing changed
        NotSaved,   // the settings file could not be written; nothing changed
    };
    // Loads the exchange file into the current slot under a name made from the file's name (made unique among
    // the other profiles), saves that slot into its own section and the settings at once, then reloads everything,
    // which drops unapplied edits of the other profiles. Unless it is Imported, memory is left exactly as it was.
    ProfileImportResult ImportProfile(const QString& file);
    // Writes the current profile as it is in memory into the exchange file.
    bool ExportProfile(const QString& file) const;

    // Makes slot the current profile; false, with nothing changed, when it is the current one or not in use.
    bool SelectProfile(int slot);
    // Gives button (0-based) of the current profile a plain function.
    void AssignFunction(int button, std::uint8_t code);
    // Gives button the macro of library section `section`, with the repeat setting the library file holds for it (0
    // without one); or the recoil profile of that section. Section -1, what a choice from an empty list gives, is the
    // function with no entry and no repeat. The events follow at the next apply.
    void AssignMacro(int button, int section);
    void AssignRecoil(int button, int section);

    // Where a selection dialog for button starts: the button's library index, 0 when no library can hold it, and for
    // a button already running a macro its repeat setting. Nothing is written.
    struct SelectionStart {
        int libraryIndex = 0;
        int repeatType = 0;
        int repeatTimes = 0;
    };
    SelectionStart SelectionStartFor(int button, std::uint8_t code) const;
    // The list position a selection dialog of code's library starts on for button: where that start's entry stands
    // when the button already plays code, else 0.
    int SelectionPositionFor(int button, std::uint8_t code) const;
    // The mouse reports stage as the DPI stage of the profile in slot; both numbers come from another process and
    // change nothing unless they are a slot and a stage. A current profile's stage out of range is repaired.
    void ReportDpiStage(qint64 slot, qint64 stage);
    enum class DeleteResult {
        Deleted,  // removed, and the library file saved
        Kept,     // no such position, or a recoil preset: nothing changed
        InUse,    // a button plays the entry; nothing changed
        NotSaved, // the library file could not be written: the library is what the file still holds
    };
    // Removes the entry at position of the macro library (macros) or the recoil library unless it is in use.
    DeleteResult DeleteEntry(bool macros, int position);
    // Appends the entry of an exchange file to the macro library (macros) or the recoil library and saves it; a
    // library that could not be saved is what its file still holds.
    EventLibrary::ImportResult ImportEntry(bool macros, const QString& file);
    // Per list position of the library, the button (1 .. 7) of the current profile that plays the entry, or an entry
    // of the same name (rows of one name are marked together), 0 for none; a later button wins.
    std::vector<int> AssignedButtons(bool macros) const;
    // Whether a button plays the entry at position: one of any profile in use plays its section, or a button of the
    // current profile marks it.
    bool EntryInUse(bool macros, int position) const;

    // Re-reads the macro library after an editor or an import wrote into its file.
    void ReloadMacros();
    // Re-reads the recoil library after an editor or an import wrote into its file.
    void ReloadRecoils();
    // Tells the listeners that anything shown may have changed, after edits made directly on the profiles.
    void AnnounceEverything();

    // Sends a message to the companion when it runs; true when it answered.
    bool SendToCompanion(quint32 message);

    // The name an imported profile gets from its file: the file name without ".ini", made unique among the
    // names of the profiles other than slot.
    static QString ImportedProfileName(const QString& file, const ProfileSet& set, int slot);

private:
    EventLibrary& LibraryOf(bool macros);
    const EventLibrary& LibraryOf(bool macros) const;
    // Starts the companion when StartCompanionOnApply asked for it and none runs; true when one was started and
    // answers.
    bool StartCompanion();
    // The entry of button (0-based) in the current profile; nullptr for a button no profile has.
    ButtonAssignment* ButtonEntry(int button);
    const ButtonAssignment* ButtonEntry(int button) const;

    // Calls handler on every listener; a listener added or removed meanwhile does not disturb the round.
    template <typename... Args> void Tell(void (LiveListener::*handler)(Args...), Args... args)
    {
        const std::vector<LiveListener*> listeners = listeners_;
        for (LiveListener* listener : listeners)
            (listener->*handler)(args...);
    }

    DataFiles files_;
    CachedIniFile settingsFile_;
    ProfileSet profiles_;
    MacroLibrary macros_;
    RecoilLibrary recoils_;
    BusyIndicator busy_;
    std::optional<QString> companionProgram_;
    std::vector<LiveListener*> listeners_;
};

} // namespace zq
