#pragma once
// The runs the macro and the recoil library share, on a library file and on an exchange file, and the properties each
// kind of entry adds. A library file loads into a sound library (at most 100 entries on distinct sections, names as a
// file gives them back) that survives a save and a reload unchanged; an exchange file imports as its entry, or is
// refused when it is no text, and an export into it reads back as the entry.

#include "macro/MacroLibrary.h"
#include "recoil/RecoilLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QByteArray>

#include <algorithm>

namespace zq::fuzz {

// Entries after which the file reads of the entry checks stop: each reads the whole library file.
inline constexpr int kCheckedEntries = 8;

// The numbered texts the libraries take their default names from.
QString LibraryText(int number);

void CheckLoaded(const EventLibrary& library);
bool SameEntry(const EventLibrary& a, int positionInA, const EventLibrary& b, int positionInB);
bool SameEntries(const EventLibrary& a, const EventLibrary& b);

// What an entry of a library whose sections are those of its file reads as, by the editors' own reads.
void CheckMacroEntry(const MacroLibrary& library, int position);
void CheckRecoilEntry(const RecoilLibrary& library, int position);

// A library file of two entries, on sections 0 and 3, the first named firstName.
QByteArray TwoEntryLibrary(const char* sectionPrefix, const QString& firstName);
// The entry an exchange file with its sections named sectionPrefix holds, read by the file format's rules.
struct ExchangedEntry {
    QString name;
    MacroEventBlock events;
    EventLibrary::RepeatPair repeat;
};
ExchangedEntry ReadExchanged(const QString& path, const char* sectionPrefix);

template <class Library, class EntryCheck> void RunLibraryFile(const QByteArray& bytes, EntryCheck check)
{
    static const QString path = ScratchPath(QStringLiteral("library"));
    WriteInput(path, bytes);
    Library loaded(path, LibraryText);
    loaded.LoadAll();
    CheckLoaded(loaded);

    ZQ_FUZZ_CHECK(loaded.SaveAll());
    const QByteArray saved = ReadBack(path);
    Library reloaded(path, LibraryText);
    reloaded.LoadAll();
    ZQ_FUZZ_CHECK(SameEntries(loaded, reloaded));
    for (int position = 0; position < std::min(reloaded.count(), kCheckedEntries); ++position)
        check(reloaded, position);
    ZQ_FUZZ_CHECK(reloaded.SaveAll());
    ZQ_FUZZ_CHECK(ReadBack(path) == saved);
}

template <class Library, class EntryCheck>
void RunExchangeFile(const QByteArray& bytes, const char* sectionPrefix, EntryCheck check)
{
    static const QString path = ScratchPath(QStringLiteral("library"));
    static const QString exchange = ScratchPath(QStringLiteral("exchange"));
    // The first entry has the name a new entry gets first, which an imported one may well have too.
    const QByteArray libraryFile =
        TwoEntryLibrary(sectionPrefix, LibraryText(Library::kDefaultNameText) + QStringLiteral(" 1"));
    WriteInput(path, libraryFile);
    WriteInput(exchange, bytes);
    Library library(path, LibraryText);
    library.LoadAll();
    const Library before = library;
    const bool text = IniFile(exchange).isText();
    const ExchangedEntry expected = ReadExchanged(exchange, sectionPrefix);

    const EventLibrary::ImportResult result = library.ImportOne(exchange);
    if (!text) {
        ZQ_FUZZ_CHECK(result == EventLibrary::ImportResult::Unreadable);
        ZQ_FUZZ_CHECK(SameEntries(library, before) && ReadBack(path) == libraryFile);
        return;
    }
    ZQ_FUZZ_CHECK(result == EventLibrary::ImportResult::Appended);
    const int last = before.count();
    ZQ_FUZZ_CHECK(library.count() == last + 1);
    for (int position = 0; position < last; ++position)
        ZQ_FUZZ_CHECK(SameEntry(library, position, before, position));
    ZQ_FUZZ_CHECK(library.sectionNumberAt(last) == before.NextFreeSection());
    ZQ_FUZZ_CHECK(library.eventsAt(last) == expected.events && library.repeatAt(last) == expected.repeat);
    // An equal name gets a suffix that survives the length limit.
    const QString name = library.nameAt(last);
    ZQ_FUZZ_CHECK(name == expected.name ||
                  (before.names().contains(expected.name) && name.endsWith(QStringLiteral("-1"))));
    CheckLoaded(library);
    Library reloaded(path, LibraryText);
    reloaded.LoadAll();
    ZQ_FUZZ_CHECK(SameEntries(library, reloaded));
    check(reloaded, last);

    // Exported into the same file, whatever else it holds, the entry reads back as it is in the library.
    ZQ_FUZZ_CHECK(library.ExportOne(last, exchange));
    const ExchangedEntry exported = ReadExchanged(exchange, sectionPrefix);
    ZQ_FUZZ_CHECK(exported.name == name && exported.events == library.eventsAt(last) &&
                  exported.repeat == library.repeatAt(last));
}

} // namespace zq::fuzz
