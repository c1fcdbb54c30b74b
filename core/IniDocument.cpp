/*
 * Keeps the parsed INI text untouched and edits it line by line, so lines that no edit touched
 * keep their text. A Line is a span of that text or, with a negative start, an owned string that
 * an edit created; section names sit in an open-addressing hash table, and a section's keys are
 * indexed on its first lookup. SetValue rewrites a found key's line or appends the key to its
 * section's additions, which Write emits after that section's last non-blank line.
 */
#include "core/IniDocument.h"

#include <algorithm>
#include <limits>

namespace zq {

namespace {

// Name of a "[name]" header line, or nullopt when the line is no header.
std::optional<QStringView> HeaderName(QStringView line)
{
    // "  [ Setting ] ; x" gives "Setting": only the text between '[' and the first ']' counts,
    // trimmed.
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed.sliced(1, close - 1).trimmed();
}

// Key name of a "key=value" line, or nullopt for blank lines, comments and lines without '='.
std::optional<QStringView> KeyName(QStringView line)
{
    // The key is the trimmed text before the first '=', so " Show = 1" gives "Show"; a ';' before
    // the key marks a comment.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringView key = line.first(equals).trimmed();
    if (key.isEmpty() || key.startsWith(u';'))
        return std::nullopt;
    return key;
}

QStringView ValuePart(QStringView line)
{
    return line.sliced(line.indexOf(u'=') + 1).trimmed();
}

// Cuts at the first NUL and turns each CR or LF into a space, so no value can end a line early or
// start a new one: "a\nb\0c" becomes "a b".
QString SingleLine(const QString& value)
{
    const auto special = [](QChar ch) { return ch == u'\0' || ch == u'\r' || ch == u'\n'; };
    // Nearly every value is clean already and is then shared, not copied.
    if (std::none_of(value.begin(), value.end(), special))
        return value;
    const qsizetype nul = value.indexOf(QChar(0));
    QString clean = nul < 0 ? value : value.left(nul);
    for (QChar& ch : clean) {
        if (ch == u'\r' || ch == u'\n')
            ch = u' ';
    }
    return clean;
}

bool SameName(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument::IniDocument(LineEnding lineEnding) : lineEnding_(lineEnding) {}

// A negative start encodes an owned string: start -1 is owned_[0], -2 is owned_[1]; the length is
// then unused.
QStringView IniDocument::Text(Line line) const
{
    if (line.start >= 0)
        return QStringView(text_).sliced(line.start, line.length);
    return owned_[static_cast<std::size_t>(-line.start - 1)];
}

IniDocument::Line IniDocument::Own(QString text)
{
    owned_.push_back(std::move(text));
    return {-static_cast<qint32>(owned_.size()), 0};
}

IniDocument IniDocument::Parse(const QString& text, LineEnding fallback)
{
    const qsizetype firstBreak = text.indexOf(u'\n');
    // The first LF decides the ending for the whole document: "a\r\nb" gives CrLf, "a\nb" Lf, and
    // text without any LF the fallback.
    IniDocument doc(firstBreak < 0                                         ? fallback
                    : (firstBreak > 0 && text.at(firstBreak - 1) == u'\r') ? LineEnding::CrLf
                                                                           : LineEnding::Lf);
    // Remembered so that Write ends with a line break exactly when the parsed text did; empty text
    // counts as ending with one.
    doc.endsWithLineBreak_ = text.isEmpty() || text.endsWith(u'\n');
    // Lines are stored as qint32 offsets, so text that long is not kept and the document starts
    // empty, as it does for empty text.
    if (text.isEmpty() || text.size() >= std::numeric_limits<qint32>::max())
        return doc;
    doc.text_ = text;
    // Sized once: a large file's line table is never copied while it grows.
    doc.lines_.reserve(static_cast<std::size_t>(QStringView(text).count(u'\n') + 1));

    qsizetype start = 0;
    // A final LF opens no empty last line: for "a\nb\n" (size 4) end is 3, giving lines "a" and
    // "b".
    const qsizetype end = doc.endsWithLineBreak_ ? text.size() - 1 : text.size();
    while (start <= end) {
        qsizetype stop = text.indexOf(u'\n', start);
        if (stop < 0 || stop > end)
            stop = end;
        qsizetype length = stop - start;
        // Only a file of CR LF lines loses its CRs here, and only those a LF follows; Serialize puts them back.
        if (doc.lineEnding_ == LineEnding::CrLf && length > 0 && stop < text.size() && text.at(stop - 1) == u'\r')
            --length;
        const auto index = static_cast<qint32>(doc.lines_.size());
        doc.lines_.push_back({static_cast<qint32>(start), static_cast<qint32>(length)});
        start = stop + 1;

        // A header opens a section that grows with each following line until the next header;
        // lines before the first header belong to no section and are only written back.
        if (HeaderName(doc.Text(doc.lines_.back()))) {
            doc.sections_.push_back(Section{index, index + 1});
            doc.IndexSectionName(static_cast<int>(doc.sections_.size()) - 1);
        } else if (!doc.sections_.empty()) {
            doc.sections_.back().end = index + 1;
        }
        if (stop == end)
            break;
    }
    return doc;
}

quint32 IniDocument::FoldedHash(QStringView name)
{
    // ASCII letters are lowered directly, other units case-folded one by one, so names differing
    // only in ASCII case hash alike.
    quint32 hash = 2166136261u; // FNV-1a over the folded UTF-16 units
    for (const QChar ch : name) {
        char16_t c = ch.unicode();
        c = c < 0x80 ? (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) : ch.toCaseFolded().unicode();
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

QStringView IniDocument::SectionName(const Section& section) const
{
    // Sections made by SetValue keep their trimmed name in owned_; parsed ones re-read it from
    // their header, which HeaderName accepted when parsing.
    if (section.name >= 0)
        return owned_[static_cast<std::size_t>(section.name)];
    return *HeaderName(Text(lines_[static_cast<std::size_t>(section.header)]));
}

void IniDocument::IndexSectionName(int index)
{
    // Linear probing in a power-of-two table kept at most half full, entries holding index + 1 so
    // that 0 marks an empty slot: the first call makes 16 slots, and the ninth name grows it to
    // 32, since (8 + 1) * 2 > 16.
    if (static_cast<std::size_t>(namedSections_ + 1) * 2 > sectionTable_.size()) {
        // Twice as large, every name entered again.
        std::vector<std::pair<quint32, qint32>> old(std::max<std::size_t>(16, sectionTable_.size() * 2));
        old.swap(sectionTable_);
        const std::size_t mask = sectionTable_.size() - 1;
        for (const auto& [hash, entry] : old) {
            if (entry == 0)
                continue;
            std::size_t slot = hash & mask;
            while (sectionTable_[slot].second != 0)
                slot = (slot + 1) & mask;
            sectionTable_[slot] = {hash, entry};
        }
    }
    const QStringView name = SectionName(sections_[static_cast<std::size_t>(index)]);
    const quint32 hash = FoldedHash(name);
    const std::size_t mask = sectionTable_.size() - 1;
    std::size_t slot = hash & mask;
    for (; sectionTable_[slot].second != 0; slot = (slot + 1) & mask) {
        const auto& [otherHash, entry] = sectionTable_[slot];
        // Only the first section of a name is ever found.
        if (otherHash == hash && SameName(SectionName(sections_[static_cast<std::size_t>(entry - 1)]), name))
            return;
    }
    sectionTable_[slot] = {hash, index + 1};
    ++namedSections_;
}

int IniDocument::FindSectionIndex(QStringView name) const
{
    // A one-entry cache keyed on the exact name as given, checked before trimming or hashing;
    // sections are only ever appended, so a cached index stays correct.
    if (lastSectionIndex_ >= 0 && name == lastSectionName_)
        return lastSectionIndex_;
    if (sectionTable_.empty())
        return -1;
    const QStringView wanted = name.trimmed();
    const quint32 hash = FoldedHash(wanted);
    const std::size_t mask = sectionTable_.size() - 1;
    for (std::size_t slot = hash & mask; sectionTable_[slot].second != 0; slot = (slot + 1) & mask) {
        const auto& [otherHash, entry] = sectionTable_[slot];
        if (otherHash == hash && SameName(SectionName(sections_[static_cast<std::size_t>(entry - 1)]), wanted)) {
            lastSectionName_ = name.toString();
            lastSectionIndex_ = entry - 1;
            return lastSectionIndex_;
        }
    }
    return -1;
}

void IniDocument::IndexKeys(const Section& section) const
{
    // A negative keyBegin marks a section not yet indexed; each indexing appends one contiguous
    // run to keys_, which keyBegin..keyEnd delimit.
    if (section.keyBegin >= 0)
        return;
    section.keyBegin = static_cast<qint32>(keys_.size());
    for (qint32 i = section.header + 1; i < section.end; ++i) {
        const QStringView line = Text(lines_[static_cast<std::size_t>(i)]);
        // Each entry keeps the key's offset and length within its line: "  Foo = 1" gives start 2,
        // length 3.
        if (const auto key = KeyName(line))
            keys_.push_back({i, static_cast<qint32>(key->data() - line.data()), static_cast<qint32>(key->size()),
                             FoldedHash(*key)});
    }
    section.keyEnd = static_cast<qint32>(keys_.size());
}

IniDocument::FoundKey IniDocument::FindKey(const Section& section, QStringView key) const
{
    IndexKeys(section);
    const QStringView wanted = key.trimmed();
    const quint32 hash = FoldedHash(wanted);
    const auto matches = [&](const KeyLine& entry, Line line) {
        return entry.hash == hash && entry.length == wanted.size() &&
               Text(line).sliced(entry.start, entry.length).compare(wanted, Qt::CaseInsensitive) == 0;
    };
    // Parsed key lines are searched before added ones, and the first match wins.
    for (qint32 k = section.keyBegin; k < section.keyEnd; ++k) {
        const KeyLine& entry = keys_[static_cast<std::size_t>(k)];
        const Line& line = lines_[static_cast<std::size_t>(entry.line)];
        if (matches(entry, line))
            return {&entry, &line};
    }
    if (section.additions >= 0) {
        const Additions& added = additions_[static_cast<std::size_t>(section.additions)];
        for (const KeyLine& entry : added.keys) {
            const Line& line = added.lines[static_cast<std::size_t>(entry.line)];
            if (matches(entry, line))
                return {&entry, &line};
        }
    }
    return {};
}

qint32 IniDocument::LastNonBlankLine(const Section& section) const
{
    // New keys go after the last non-blank line, so blank lines that separate sections stay after
    // them; a section with only blanks gives its header.
    qint32 last = section.end - 1;
    while (last > section.header && Text(lines_[static_cast<std::size_t>(last)]).trimmed().isEmpty())
        --last;
    return last;
}

void IniDocument::Write(const std::function<void(QStringView)>& out) const
{
    const QStringView eol = lineEnding_ == LineEnding::CrLf ? QStringView(u"\r\n") : QStringView(u"\n");
    // The sections with added keys, in the order of the lines the keys follow.
    std::vector<const Additions*> pending;
    std::size_t count = lines_.size();
    for (const Additions& added : additions_) {
        pending.push_back(&added);
        count += added.lines.size();
    }
    std::sort(pending.begin(), pending.end(),
              [](const Additions* a, const Additions* b) { return a->after < b->after; });

    std::size_t written = 0;
    const auto line = [&](Line l) {
        out(Text(l));
        // Every line but the last gets a break; the last gets one only when the parsed text ended
        // with one, so "a\nb" writes back unchanged.
        if (++written < count || endsWithLineBreak_)
            out(eol);
    };
    auto next = pending.begin();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        line(lines_[i]);
        for (; next != pending.end() && static_cast<std::size_t>((*next)->after) == i; ++next) {
            for (const Line added : (*next)->lines)
                line(added);
        }
    }
}

qsizetype IniDocument::SizeHint() const
{
    // Each owned string adds its length plus 2 for a line break; parsed text already holds its
    // breaks, and a replaced line is counted in both, so this is only an estimate.
    qsizetype size = text_.size() + static_cast<qsizetype>(owned_.size()) * 2;
    for (const QString& line : owned_)
        size += line.size();
    return size;
}

QString IniDocument::Serialize() const
{
    QString text;
    text.reserve(SizeHint());
    Write([&text](QStringView piece) { text += piece; });
    return text;
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const
{
    const int index = FindSectionIndex(section);
    if (index < 0)
        return std::nullopt;
    const FoundKey found = FindKey(sections_[static_cast<std::size_t>(index)], key);
    if (!found.key)
        return std::nullopt;
    // Read as SetValue would have left it, so that a value read and written back reads the same again.
    return SingleLine(ValuePart(Text(*found.line)).toString()).trimmed();
}

bool IniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString cleanValue = SingleLine(value);
    int index = FindSectionIndex(section);
    if (index < 0) {
        // A new section is appended after all parsed lines, so Write puts it and its keys at the
        // end; its trimmed name is owned for SectionName.
        const Line header = Own(QLatin1Char('[') + SingleLine(section) + QLatin1Char(']'));
        lines_.push_back(header);
        const auto line = static_cast<qint32>(lines_.size()) - 1;
        owned_.push_back(section.trimmed());
        sections_.push_back(Section{line, line + 1, static_cast<qint32>(owned_.size()) - 1});
        index = static_cast<int>(sections_.size()) - 1;
        IndexSectionName(index);
    }
    Section& target = sections_[static_cast<std::size_t>(index)];

    if (const FoundKey found = FindKey(target, key); found.key) {
        // Both are entries of this document's own tables, found through a const lookup.
        auto& entry = const_cast<KeyLine&>(*found.key);
        auto& line = const_cast<Line&>(*found.line);
        const QStringView current = Text(line);
        // Most saves rewrite values that did not change; such a line stays as it is.
        if (ValuePart(current) == cleanValue && current.at(entry.start + entry.length) == u'=')
            return false;
        // Keep the key as the file spells it.
        QString edited = current.sliced(entry.start, entry.length).toString() + QLatin1Char('=') + cleanValue;
        // An owned line is replaced in place; a parsed line is pointed at a new owned string,
        // leaving text_ untouched.
        if (line.start < 0)
            owned_[static_cast<std::size_t>(-line.start - 1)] = std::move(edited);
        else
            line = Own(std::move(edited));
        entry.start = 0;
        return true;
    }
    if (target.additions < 0) {
        // The block is anchored when the section's first key is added; later additions to it
        // follow in order.
        additions_.push_back(Additions{LastNonBlankLine(target), {}, {}});
        target.additions = static_cast<qint32>(additions_.size()) - 1;
    }
    const Line line = Own(SingleLine(key) + QLatin1Char('=') + cleanValue);
    Additions& added = additions_[static_cast<std::size_t>(target.additions)];
    added.lines.push_back(line);
    if (const auto name = KeyName(Text(line)))
        added.keys.push_back({static_cast<qint32>(added.lines.size()) - 1,
                              static_cast<qint32>(name->data() - Text(line).data()), static_cast<qint32>(name->size()),
                              FoldedHash(*name)});
    return true;
}

} // namespace zq
