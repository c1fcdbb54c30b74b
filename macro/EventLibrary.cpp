#include "macro/EventLibrary.h"

#include "core/ExchangeFile.h"
#include "core/TextEncoding.h"

#include <algorithm>
#include <set>

namespace zq {

namespace {

// text cut to at most length characters without leaving half of a surrogate pair behind.
QString CutTo(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// The name made different from an equal one; the suffix survives the length limit.
QString WithSuffix(const QString& name)
{
    const QString suffix = QStringLiteral("-1");
    return CutTo(name, EventLibrary::kNameMaxLength - suffix.size()) + suffix;
}

const MacroEventBlock kEmptyBlock{};

} // namespace

EventLibrary::EventLibrary(const Layout& layout, QString path, TextLookup text)
    : layout_(layout), path_(std::move(path)), text_(std::move(text)), file_(path_)
{
    sections_.fill(-1);
}

QString EventLibrary::nameAt(int position) const
{
    return position >= 0 && position < count() ? names_.at(position) : QString();
}

int EventLibrary::sectionNumberAt(int position) const
{
    return position >= 0 && position < count() ? sections_[position] : -1;
}

const MacroEventBlock& EventLibrary::eventsAt(int position) const
{
    return position >= 0 && position < count() ? blocks_[position] : kEmptyBlock;
}

EventLibrary::RepeatPair EventLibrary::repeatAt(int position) const
{
    return position >= 0 && position < count() ? repeats_[position] : RepeatPair{};
}

QString EventLibrary::SectionName(int section) const
{
    return QLatin1String(layout_.sectionPrefix) + QString::number(section);
}

QString EventLibrary::DefaultText() const
{
    return text_ ? text_(layout_.defaultNameText) : QString();
}

QString EventLibrary::CleanName(const QString& name)
{
    const qsizetype nul = name.indexOf(QChar(0));
    QString clean = WithoutLoneSurrogates(nul < 0 ? name : name.left(nul));
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    // Trimmed before and after the cut, as the INI read would trim it.
    return CutTo(clean.trimmed(), kNameMaxLength).trimmed();
}

MacroEventBlock EventLibrary::ReadBlock(const IniFile& ini, const QString& section)
{
    MacroEventBlock block;
    // A damaged value must give an empty sequence, never part of one.
    if (!ini.GetStruct(section, kMacro, &block, sizeof block))
        block.Clear();
    return block;
}

bool EventLibrary::AppendPosition(IniFile& ini, int section)
{
    // A negative total lists nothing; counting on from it would leave the new entry unlisted.
    const int total = std::max(ini.GetInt(kSetting, kTotal, 0), 0);
    if (total >= kCapacity)
        return false;
    ini.WriteInt(kSetting, QString::number(total), section);
    ini.WriteInt(kSetting, kTotal, total + 1);
    return true;
}

QString EventLibrary::LoadOne(const IniFile& ini, int position, const QString& section)
{
    blocks_[position] = ReadBlock(ini, section);
    repeats_[position].times = static_cast<std::uint8_t>(ini.GetInt(section, kRepeatTimes, 0));
    repeats_[position].type = static_cast<std::uint8_t>(ini.GetInt(section, kRepeatType, 0));
    return CleanName(ini.GetString(section, kName, QString()));
}

QString EventLibrary::LoadOne(int position, const QString& path)
{
    if (position < 0 || position >= kCapacity)
        return QString();
    if (path.isEmpty())
        return LoadOne(file_.Kept(), position, SectionName(sections_[position]));
    return LoadOne(IniFile(path), position, QLatin1String(layout_.sectionPrefix));
}

void EventLibrary::ClearFrom(int position)
{
    for (int i = position; i < kCapacity; ++i) {
        sections_[i] = -1;
        blocks_[i].Clear();
        repeats_[i] = {};
    }
}

void EventLibrary::LoadAll()
{
    const IniFile& ini = file_.Current();
    if (file_.reads() == loadedFrom_)
        return;
    loadedFrom_ = file_.reads();
    // A file read again that gives back the memory it was saved from leaves that save standing: the next apply
    // writes only a change.
    const QStringList names = names_;
    const std::array<int, kCapacity> sections = sections_;
    const std::array<MacroEventBlock, kCapacity> blocks = blocks_;
    const std::array<RepeatPair, kCapacity> repeats = repeats_;
    names_.clear();
    ClearFrom(0);
    // Entries beyond the capacity lie outside the model; they are not read, and the next save drops them. A position
    // whose section the file does not hold has nothing to show: a "Total" far too large must not fill the library
    // with blank entries.
    const int listed = ini.GetInt(kSetting, kTotal, 0);
    const int total = std::clamp(listed, 0, kCapacity);
    int position = 0;
    for (int i = 0; i < total; ++i) {
        const int section = ini.GetInt(kSetting, QString::number(i), i);
        if (ini.HasSection(SectionName(section)))
            sections_[position++] = section;
    }
    for (int i = 0; i < position; ++i)
        names_.append(LoadOne(ini, i, SectionName(sections_[i])));
    const bool renumbered = SeparateSectionNumbers();
    saved_ = saved_ && names_ == names && sections_ == sections && blocks_ == blocks && repeats_ == repeats;
    // The editors write single sections and list new ones after the file's last position: they must find in the file
    // the positions and sections memory holds.
    if (listed != count() || renumbered)
        SaveAll();
}

bool EventLibrary::SeparateSectionNumbers()
{
    // Two positions sharing a section would be one entry on disk; a number outside 0 .. kCapacity - 1 could
    // never be assigned to a button, which holds only those. Each keeps the data it was loaded with under a
    // number of its own.
    std::set<int> taken;
    std::vector<int> homeless;
    for (int i = 0; i < count(); ++i) {
        if (sections_[i] < 0 || sections_[i] >= kCapacity || !taken.insert(sections_[i]).second)
            homeless.push_back(i);
    }
    for (const int position : homeless) {
        int section = 0;
        while (taken.count(section) != 0)
            ++section;
        sections_[position] = section; // below kCapacity: fewer than kCapacity other positions hold numbers
        taken.insert(section);
    }
    return !homeless.empty();
}

template <class Ini> void EventLibrary::WriteEntry(Ini& ini, const QString& section, int position) const
{
    ini.WriteString(section, kName, names_.at(position));
    ini.WriteStruct(section, kMacro, &blocks_[position], sizeof(MacroEventBlock));
    if (layout_.extraKey)
        ini.WriteInt(section, QLatin1String(layout_.extraKey), layout_.extraValue);
    ini.WriteInt(section, kRepeatTimes, repeats_[position].times);
    ini.WriteInt(section, kRepeatType, repeats_[position].type);
}

bool EventLibrary::SaveAll() const
{
    // Built from nothing: the result is what deleting the old file and writing a new one gave, but the old
    // file stays in place until the new one is complete. The copy in memory is what was written.
    IniFile& ini = file_.Fresh();
    ini.WriteInt(kSetting, kTotal, count());
    for (int i = 0; i < count(); ++i)
        ini.WriteInt(kSetting, QString::number(i), sections_[i]);
    for (int i = 0; i < count(); ++i)
        WriteEntry(ini, SectionName(sections_[i]), i);
    saved_ = file_.Commit();
    return saved_;
}

bool EventLibrary::SaveChanges()
{
    LoadAll();
    return saved_ || SaveAll();
}

bool EventLibrary::WriteFile(const std::function<bool(IniFile&)>& write) const
{
    return write(file_.Current()) && file_.Commit();
}

bool EventLibrary::WriteSection(int section, bool isNew,
                                const std::function<void(IniFile&, const QString&)>& fill) const
{
    if (section < 0)
        return false;
    return WriteFile([&](IniFile& ini) {
        if (isNew && !AppendPosition(ini, section))
            return false;
        fill(ini, SectionName(section));
        return true;
    });
}

bool EventLibrary::ExportOne(int position, const QString& path) const
{
    if (position < 0 || position >= count())
        return false;
    IniFile ini(path);
    WriteEntry(ini, QLatin1String(layout_.sectionPrefix), position);
    return ini.Commit();
}

EventLibrary::ImportResult EventLibrary::ImportOne(const QString& path)
{
    if (count() + 1 > kCapacity)
        return ImportResult::Refused;
    // A missing section is the exchange file's own business; a file that never was one is not taken for an entry.
    std::optional<IniFile> exchange;
    if (!path.isEmpty()) {
        exchange = ReadExchangeFile(path);
        if (!exchange)
            return ImportResult::Unreadable;
    }
    const EventLibrary before = *this;
    const int position = count();
    sections_[position] = NextFreeSection();
    blocks_[position].Clear();
    repeats_[position] = {};
    QString name = CleanName(DefaultNewName());
    if (exchange)
        name = LoadOne(*exchange, position, QLatin1String(layout_.sectionPrefix));
    for (const QString& listed : std::as_const(names_)) {
        if (listed == name)
            name = WithSuffix(name);
    }
    names_.append(name);
    return SaveOrRestore(before) ? ImportResult::Appended : ImportResult::NotSaved;
}

bool EventLibrary::RemoveAt(int position)
{
    if (position < layout_.firstRemovable || position >= count())
        return true;
    const EventLibrary before = *this;
    const int last = count() - 1;
    for (int i = position; i < last; ++i) {
        sections_[i] = sections_[i + 1];
        blocks_[i] = blocks_[i + 1];
        repeats_[i] = repeats_[i + 1];
    }
    ClearFrom(last);
    names_.removeAt(position);
    return SaveOrRestore(before);
}

bool EventLibrary::SaveOrRestore(const EventLibrary& before)
{
    if (SaveAll())
        return true;
    // A memory ahead of its file would hand out the section numbers the file still lists to new entries, and an
    // apply would write the change after all: memory goes back to what the file still holds.
    *this = before;
    return false;
}

int EventLibrary::PositionOfSection(int section) const
{
    if (section < 0)
        return -1;
    const auto* end = sections_.begin() + count();
    const auto* found = std::find(sections_.begin(), end, section);
    return found == end ? -1 : static_cast<int>(found - sections_.begin());
}

QString EventLibrary::NameOf(int section) const
{
    if (section == -1)
        return text_ ? text_(layout_.noEntryText) : QString();
    const QString name = CleanName(file_.Kept().GetString(SectionName(section), kName, QString()));
    // Widened: any int may come in, and the largest has no successor as an int.
    return name.isEmpty() ? DefaultText() + u' ' + QString::number(qint64(section) + 1) : name;
}

int EventLibrary::NextFreeSection() const
{
    for (int section = 0; section < kCapacity; ++section) {
        if (std::find(sections_.begin(), sections_.begin() + count(), section) == sections_.begin() + count())
            return section;
    }
    return -1;
}

QString EventLibrary::DefaultNewName() const
{
    const QString text = DefaultText();
    for (int k = 1; k <= kCapacity; ++k) {
        const QString candidate = text + u' ' + QString::number(k);
        if (!names_.contains(candidate))
            return candidate;
    }
    return QString();
}

void EventLibrary::LoadIntoButton(const IniFile& ini, ButtonAssignment& button) const
{
    // A button without an entry plays nothing, whatever an entry it had before left in it.
    if (button.libraryIndex < 0) {
        button.events.Clear();
        button.eventCount = 0;
        return;
    }
    const QString section = SectionName(button.libraryIndex);
    button.events = ReadBlock(ini, section);
    button.eventCount = static_cast<std::uint8_t>(button.events.EventCount());
    // The repeat setting is the entry's as much as its events are: an edit of either reaches the button together.
    if (layout_.buttonRepeats) {
        button.repeatCount = static_cast<std::uint8_t>(ini.GetInt(section, kRepeatTimes, 0));
        button.repeatType = static_cast<std::uint8_t>(ini.GetInt(section, kRepeatType, 0));
    }
}

MacroRecord EventLibrary::ReadEntry(int section) const
{
    const IniFile& ini = file_.Current();
    const QString s = SectionName(section);
    MacroRecord record;
    record.name = CleanName(ini.GetString(s, kName, QString()));
    record.events = ReadBlock(ini, s);
    record.repeatTimes = ini.GetInt(s, kRepeatTimes, 0);
    record.repeatType = ini.GetInt(s, kRepeatType, 0);
    return record;
}

int EventLibrary::LoadIntoButton(ButtonAssignment& button) const
{
    LoadIntoButton(file_.Kept(), button);
    return button.eventCount;
}

void EventLibrary::LoadIntoButtons(ProfileRecord& profile) const
{
    const IniFile& ini = file_.Kept();
    for (ButtonAssignment& button : profile.ButtonAssigned) {
        if (button.functionCode == layout_.functionCode)
            LoadIntoButton(ini, button);
    }
}

} // namespace zq
