/*
 * Shared checks and inputs for the macro and recoil library fuzz targets: rules a loaded library
 * must keep, comparison of two libraries by position, per-entry checks that read an entry back
 * through the macro or recoil editor's own reads, a fixed two-entry library file, and a separate
 * read of what an exchange file holds. The header's run templates compare imports and exports
 * against that read.
 */
#include "tests/fuzz/LibraryFuzz.h"

#include "core/IniFile.h"
#include "recoil/BulletFields.h"

#include <set>

namespace zq::fuzz {

// Passed to each library's constructor as its text source; any number other than the two
// default-name texts gives an empty string.
QString LibraryText(int number)
{
    return number == MacroLibrary::kDefaultNameText    ? QStringLiteral("Macro")
           : number == RecoilLibrary::kDefaultNameText ? QStringLiteral("Recoil")
                                                       : QString();
}

void CheckLoaded(const EventLibrary& library)
{
    ZQ_FUZZ_CHECK(library.count() <= EventLibrary::kCapacity);
    // A negative free section must mean the library is full, and a full library must report no
    // free section; a mismatch either way fails.
    ZQ_FUZZ_CHECK((library.NextFreeSection() < 0) == (library.count() == EventLibrary::kCapacity));
    std::set<int> sections;
    for (int position = 0; position < library.count(); ++position) {
        const int section = library.sectionNumberAt(position);
        // insert(...).second is false for a repeated section, so two entries on one section fail
        // here.
        ZQ_FUZZ_CHECK(section >= 0 && section < EventLibrary::kCapacity && sections.insert(section).second);
        const QString name = library.nameAt(position);
        // A stored name must already be what CleanName makes of it, so cleaning changes no loaded
        // name.
        ZQ_FUZZ_CHECK(name.size() <= EventLibrary::kNameMaxLength && EventLibrary::CleanName(name) == name);
    }
}

bool SameEntry(const EventLibrary& a, int positionInA, const EventLibrary& b, int positionInB)
{
    return a.nameAt(positionInA) == b.nameAt(positionInB) &&
           a.sectionNumberAt(positionInA) == b.sectionNumberAt(positionInB) &&
           a.eventsAt(positionInA) == b.eventsAt(positionInB) && a.repeatAt(positionInA) == b.repeatAt(positionInB);
}

bool SameEntries(const EventLibrary& a, const EventLibrary& b)
{
    if (a.count() != b.count())
        return false;
    for (int position = 0; position < a.count(); ++position) {
        if (!SameEntry(a, position, b, position))
            return false;
    }
    return true;
}

void CheckMacroEntry(const MacroLibrary& library, int position)
{
    const int section = library.sectionNumberAt(position);
    const MacroRecord record = library.ReadMacro(section);
    ZQ_FUZZ_CHECK(record.name == library.nameAt(position) && record.events == library.eventsAt(position));
    ZQ_FUZZ_CHECK(record.repeatTimes == library.repeatAt(position).times &&
                  record.repeatType == library.repeatAt(position).type);
    // A button playing the entry gets its events.
    ButtonAssignment button;
    button.libraryIndex = section;
    ZQ_FUZZ_CHECK(library.LoadIntoButton(button) == library.eventsAt(position).EventCount());
    ZQ_FUZZ_CHECK(button.events == library.eventsAt(position));
}

void CheckRecoilEntry(const RecoilLibrary& library, int position)
{
    const int section = library.sectionNumberAt(position);
    const RecoilProfile profile = library.ReadRecoil(section);
    ZQ_FUZZ_CHECK(profile.name == library.nameAt(position) && profile.events == library.eventsAt(position));
    ZQ_FUZZ_CHECK(profile.bulletCount >= 1 && profile.bulletCount <= BulletStep::kMaxBullets);

    // The editor shows the profile; a key released in each field brings it into range, and a save writes bullets
    // that read back as shown.
    using Field = BulletFields::Field;
    BulletFields fields;
    fields.Load(profile);
    // Each of the kColumns columns gets AfterTyping on all three fields before Steps is read, so
    // the range checks below see the values after the editor has brought them into range.
    for (int column = 0; column < BulletFields::kColumns; ++column) {
        for (const Field field : {Field::Delay, Field::Horizontal, Field::Vertical})
            fields.AfterTyping(column, field);
    }
    const std::vector<BulletStep> steps = fields.Steps();
    ZQ_FUZZ_CHECK(static_cast<int>(steps.size()) == profile.bulletCount);
    for (const BulletStep& step : steps) {
        ZQ_FUZZ_CHECK(step.delay >= BulletFields::Minimum(Field::Delay) &&
                      step.delay <= BulletFields::Maximum(Field::Delay));
        ZQ_FUZZ_CHECK(step.horizontal >= BulletFields::Minimum(Field::Horizontal) &&
                      step.horizontal <= BulletFields::Maximum(Field::Horizontal));
        ZQ_FUZZ_CHECK(step.vertical >= BulletFields::Minimum(Field::Vertical) &&
                      step.vertical <= BulletFields::Maximum(Field::Vertical));
    }
    // Encoding the steps under the entry's section and decoding bulletCount steps from the result
    // must give the same steps back.
    ZQ_FUZZ_CHECK(BulletStep::DecodeAll(BulletStep::Encode(steps, section), profile.bulletCount) == steps);
}

QByteArray TwoEntryLibrary(const char* sectionPrefix, const QString& firstName)
{
    const QByteArray prefix(sectionPrefix);
    // With prefix "MacroProfile" this gives [MacroProfile0], which holds only the name, and
    // [MacroProfile3], named Second with repeat times 2 and type 1; the Setting section maps
    // positions 0 and 1 to sections 0 and 3.
    return "[Setting]\nTotal=2\n0=0\n1=3\n[" + prefix + "0]\nName=" + firstName.toUtf8() + "\n[" + prefix +
           "3]\nName=Second\nReaptTimes=2\nReaptType=1\n";
}

ExchangedEntry ReadExchanged(const QString& path, const char* sectionPrefix)
{
    const IniFile ini(path);
    const QString section = QLatin1String(sectionPrefix);
    ExchangedEntry entry;
    entry.name = EventLibrary::CleanName(ini.GetString(section, QStringLiteral("Name"), QString()));
    // The events are read as raw bytes of the block's own size; when that read fails they are
    // cleared, so the expected entry then has no events.
    if (!ini.GetStruct(section, QStringLiteral("Macro"), &entry.events, sizeof entry.events))
        entry.events.Clear();
    // A missing key reads as 0, and the cast keeps only the low eight bits, so ReaptTimes=300 is
    // expected as 44.
    entry.repeat.times = static_cast<std::uint8_t>(ini.GetInt(section, QStringLiteral("ReaptTimes"), 0));
    entry.repeat.type = static_cast<std::uint8_t>(ini.GetInt(section, QStringLiteral("ReaptType"), 0));
    return entry;
}

} // namespace zq::fuzz
