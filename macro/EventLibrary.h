#pragma once
// The machinery shared by the macro and the recoil library: up to 100 named event blocks in list order, each
// kept in its own numbered section of one INI library file, with the whole-file save, one-entry exchange files
// and the copying of events into button entries. The subclasses name their sections and add their single-
// section operations; dialogs, warnings and the language texts themselves are left to the callers.
//
// The library file is kept in memory like the settings file: it is read once and read again only when a look at it
// shows it changed (CachedIniFile's rule), so the reads by section number answer from memory.

#include "core/CachedIniFile.h"
#include "core/IniFile.h"
#include "core/MacroEvent.h"
#include "core/ProfileSet.h"
#include "macro/MacroRecord.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace zq {

class EventLibrary {
public:
    static constexpr int kCapacity = 100;
    // Names are held like the other names of the configuration: 49 characters and a terminator.
    static constexpr int kNameMaxLength = 49;

    // Numbered language text for a number (the skin layer's FuncString).
    using TextLookup = std::function<QString(int number)>;

    struct RepeatPair {
        std::uint8_t type = 0;
        std::uint8_t times = 0;
        friend bool operator==(const RepeatPair&, const RepeatPair&) = default;
    };

    enum class ImportResult {
        Appended,   // appended and saved
        Refused,    // the library already holds kCapacity entries; nothing changed
        Unreadable, // the exchange file could not be read or is not text; nothing changed
        NotSaved,   // appended in memory, but the library file could not be written
    };

    const QString& path() const { return path_; }
    // The button function that plays entries of this library.
    std::uint8_t functionCode() const { return layout_.functionCode; }
    // Positions below this one are never removed.
    int firstRemovable() const { return layout_.firstRemovable; }

    // The in-memory library, by list position.
    int count() const { return static_cast<int>(names_.size()); }
    const QStringList& names() const { return names_; }
    QString nameAt(int position) const;
    int sectionNumberAt(int position) const; // -1 outside the list
    const MacroEventBlock& eventsAt(int position) const;
    RepeatPair repeatAt(int position) const;

    // Replaces the memory with the library file, which is read again only when it changed since it was last read or
    // written; an unchanged file leaves memory as it is. At most kCapacity positions are read, and only those whose
    // section the file holds; a position whose section number lies outside 0 .. kCapacity - 1 or repeats an earlier
    // one gets a free number. A file that lists other positions than memory now holds is written back at once
    // (without a word when that fails), so the editors' single-section writes and the memory name the same sections.
    void LoadAll();
    // Fills the events and repeat pair of position (0 .. kCapacity - 1) from its section of the library file,
    // or from the exchange file at path when path is not empty, and returns the name read; the names list is
    // left to the caller.
    QString LoadOne(int position, const QString& path);
    // Rewrites the library file from memory as a whole, replacing the old file only once the new one is
    // complete. False when it could not be written.
    bool SaveAll() const;
    // SaveAll, unless memory is what the last SaveAll wrote and the file, read again where it changed (LoadAll), still
    // gives it back: then nothing is encoded or compared. False when it could not be written.
    bool SaveChanges();
    // Writes the entry at position into the exchange file at path, keeping whatever else the file holds.
    // False when position is outside the list or the file could not be written.
    bool ExportOne(int position, const QString& path) const;
    // Appends the entry of the exchange file at path (an empty path appends an empty entry with the default
    // name), giving it "-1" for every listed name it equals, then saves. A text without the entry's section gives
    // an empty entry with an empty name; a file that is no exchange file at all (not text, or far too large) is
    // refused. When the save fails, memory is as it was before.
    ImportResult ImportOne(const QString& path);
    // Removes a removable position inside the list and saves; other positions change nothing. False only when
    // the save failed, which leaves the memory as it was.
    bool RemoveAt(int position);

    // Section number of position; -1 outside the list. Memory and file list the same sections (see LoadAll).
    int SectionAt(int position) const { return sectionNumberAt(position); }
    // First list position whose section is section; -1 when no position has it (always for a negative section).
    int PositionOfSection(int section) const;
    // Name shown for the entry with that section number, as the library file holds it; any int is safe. -1 is the
    // library index of a button without an entry, which says so.
    QString NameOf(int section) const;
    // The entry in that section of the library file, looked at first: name, repeat setting and events; a missing or
    // damaged one reads empty.
    MacroRecord ReadEntry(int section) const;
    // Smallest section number 0 .. kCapacity - 1 no position uses; -1 when all are used.
    int NextFreeSection() const;
    // First "<default text> k", k = 1 .. 100, that no entry is called; empty when all are taken.
    QString DefaultNewName() const;

    // Copies the events of the button's library entry as the library file holds it, and for a macro its repeat pair,
    // and returns the new event count; a button without an entry (negative library index) is given no events.
    int LoadIntoButton(ButtonAssignment& button) const;
    // The same for every button of profile that plays an entry of this library.
    void LoadIntoButtons(ProfileRecord& profile) const;

    // A name as it can be stored on one INI line and read back unchanged: cut at a NUL, line breaks made
    // blanks, unpaired surrogates replaced, outer blanks trimmed, cut to kNameMaxLength characters.
    static QString CleanName(const QString& name);

protected:
    struct Layout {
        const char* sectionPrefix;  // "<prefix><number>" in the library file, "<prefix>" in an exchange file
        int defaultNameText;        // number of the language text that default names are made from
        std::uint8_t functionCode;  // button function that plays entries of this library
        int firstRemovable;         // positions below this are never removed
        const char* extraKey;       // integer key written after "Macro" by SaveAll and ExportOne, or nullptr
        int extraValue;
        int noEntryText;            // number of the language text a button without an entry shows
        bool buttonRepeats;         // a button playing an entry takes the entry's repeat pair along
    };

    static constexpr QLatin1String kSetting{"Setting"};
    static constexpr QLatin1String kTotal{"Total"};
    static constexpr QLatin1String kName{"Name"};
    static constexpr QLatin1String kMacro{"Macro"};
    static constexpr QLatin1String kRepeatTimes{"ReaptTimes"};
    static constexpr QLatin1String kRepeatType{"ReaptType"};

    EventLibrary(const Layout& layout, QString path, TextLookup text);

    QString SectionName(int section) const;
    QString DefaultText() const;

    // "Macro" of a section; all zero when it is missing or damaged.
    static MacroEventBlock ReadBlock(const IniFile& ini, const QString& section);
    // Lists section at the end of "Setting" as a new position; false, writing nothing, when "Total" already
    // counts kCapacity entries.
    static bool AppendPosition(IniFile& ini, int section);
    // The library file as it is now, to read a key of a section the common reads leave out.
    const IniFile& File() const { return file_.Kept(); }
    // Lets write change the library file as it is now, then commits. write refuses (returns false) before it changes
    // anything, and then nothing is written. False also when the file could not be written.
    bool WriteFile(const std::function<bool(IniFile&)>& write) const;
    // WriteFile for one section: lists it as a new last position when isNew, then lets fill write its keys. False,
    // with nothing written, for a negative section or a new entry in a full library.
    bool WriteSection(int section, bool isNew, const std::function<void(IniFile&, const QString&)>& fill) const;

private:
    template <class Ini> void WriteEntry(Ini& ini, const QString& section, int position) const;
    QString LoadOne(const IniFile& ini, int position, const QString& section);
    void LoadIntoButton(const IniFile& ini, ButtonAssignment& button) const;
    void ClearFrom(int position);
    // Gives a position whose section number is out of range or taken by an earlier one a free number; true when
    // any position got one.
    bool SeparateSectionNumbers();
    // SaveAll after a change from before, which was what the file holds; when the save fails, memory is before again.
    // True when saved.
    bool SaveOrRestore(const EventLibrary& before);

    Layout layout_;
    QString path_;
    TextLookup text_;
    // The library file in memory. Reads and single-section writes go through it without changing the positions
    // below, so they are kept in a const library too.
    mutable CachedIniFile file_;
    // The count of reads of file_ the positions below were taken from.
    quint64 loadedFrom_ = ~quint64(0);
    // The positions below are what SaveAll last wrote, and every read of the file since gave them back.
    mutable bool saved_ = false;
    QStringList names_;
    std::array<int, kCapacity> sections_{};
    std::array<MacroEventBlock, kCapacity> blocks_{};
    std::array<RepeatPair, kCapacity> repeats_{};
};

} // namespace zq
