#include "core/IniDocument.h"

#include <algorithm>

namespace zq {

namespace {

// Name of a "[name]" header line, or nullopt when the line is no header.
std::optional<QStringView> HeaderName(QStringView line)
{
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

bool IsBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

} // namespace

IniDocument::IniDocument(LineEnding lineEnding) : lineEnding_(lineEnding) {}

QString IniDocument::Fold(QStringView name)
{
    // Names are nearly always ASCII: lower-case them in one allocation and leave full folding to the rest.
    QString folded(name.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (c >= 0x80)
            return name.toString().toCaseFolded();
        *out++ = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return folded;
}

IniDocument IniDocument::Parse(const QString& text, LineEnding fallback)
{
    const qsizetype firstBreak = text.indexOf(u'\n');
    IniDocument doc(firstBreak < 0 ? fallback
                    : (firstBreak > 0 && text.at(firstBreak - 1) == u'\r') ? LineEnding::CrLf
                                                                           : LineEnding::Lf);
    doc.endsWithLineBreak_ = text.isEmpty() || text.endsWith(u'\n');

    qsizetype start = 0;
    const qsizetype end = doc.endsWithLineBreak_ ? text.size() - (text.isEmpty() ? 0 : 1) : text.size();
    while (start <= end && !(text.isEmpty())) {
        qsizetype stop = text.indexOf(u'\n', start);
        if (stop < 0 || stop > end)
            stop = end;
        qsizetype length = stop - start;
        // Only a file of CR LF lines loses its CRs here, and only those a LF follows; Serialize puts them back.
        if (doc.lineEnding_ == LineEnding::CrLf && length > 0 && stop < text.size() && text.at(stop - 1) == u'\r')
            --length;
        QString line = text.sliced(start, length);
        start = stop + 1;

        if (const auto name = HeaderName(line)) {
            const QString folded = Fold(*name);
            if (!doc.sectionIndex_.contains(folded))
                doc.sectionIndex_.insert(folded, static_cast<int>(doc.sections_.size()));
            doc.sections_.push_back(Section{name->toString(), {std::move(line)}, {}});
        } else if (doc.sections_.empty()) {
            doc.preamble_.push_back(std::move(line));
        } else {
            Section& section = doc.sections_.back();
            section.lines.push_back(std::move(line));
            doc.IndexKey(section, static_cast<int>(section.lines.size()) - 1);
        }
        if (stop == end)
            break;
    }
    return doc;
}

quint32 IniDocument::FoldedHash(QStringView name)
{
    quint32 hash = 2166136261u; // FNV-1a over the folded UTF-16 units
    for (const QChar ch : name) {
        char16_t c = ch.unicode();
        c = c < 0x80 ? (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) : ch.toCaseFolded().unicode();
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

void IniDocument::IndexKey(Section& section, int lineIndex)
{
    const QString& line = section.lines[lineIndex];
    if (const auto key = KeyName(line)) {
        const auto start = static_cast<int>(key->data() - line.data());
        section.keyLines.push_back({lineIndex, start, static_cast<int>(key->size()), FoldedHash(*key)});
    }
}

const IniDocument::KeyLine* IniDocument::FindKey(const Section& section, QStringView key)
{
    const QStringView wanted = key.trimmed();
    const quint32 hash = FoldedHash(wanted);
    for (const KeyLine& entry : section.keyLines) {
        if (entry.hash == hash && entry.length == wanted.size() &&
            QStringView(section.lines[entry.line]).sliced(entry.start, entry.length).compare(wanted,
                                                                                          Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QString IniDocument::Serialize() const
{
    const QString eol = lineEnding_ == LineEnding::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    qsizetype size = 0;
    qsizetype count = static_cast<qsizetype>(preamble_.size());
    for (const QString& line : preamble_)
        size += line.size();
    for (const Section& section : sections_) {
        count += static_cast<qsizetype>(section.lines.size());
        for (const QString& line : section.lines)
            size += line.size();
    }
    QString text;
    text.reserve(size + count * eol.size());
    qsizetype written = 0;
    const auto append = [&](const QString& line) {
        text += line;
        if (++written < count || endsWithLineBreak_)
            text += eol;
    };
    for (const QString& line : preamble_)
        append(line);
    for (const Section& section : sections_) {
        for (const QString& line : section.lines)
            append(line);
    }
    return text;
}

int IniDocument::FindSectionIndex(QStringView name) const
{
    if (lastSectionIndex_ >= 0 && name == lastSectionName_)
        return lastSectionIndex_;
    const auto it = sectionIndex_.constFind(Fold(name.trimmed()));
    if (it == sectionIndex_.constEnd())
        return -1;
    lastSectionName_ = name.toString();
    lastSectionIndex_ = *it;
    return *it;
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const
{
    const int index = FindSectionIndex(section);
    if (index < 0)
        return std::nullopt;
    const Section& found = sections_[index];
    const KeyLine* entry = FindKey(found, key);
    if (!entry)
        return std::nullopt;
    // Read as SetValue would have left it, so that a value read and written back reads the same again.
    return SingleLine(ValuePart(found.lines[entry->line]).toString()).trimmed();
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString cleanValue = SingleLine(value);
    int index = FindSectionIndex(section);
    if (index < 0) {
        index = static_cast<int>(sections_.size());
        sectionIndex_.insert(Fold(section.trimmed()), index);
        sections_.push_back(Section{section, {QLatin1Char('[') + SingleLine(section) + QLatin1Char(']')}, {}});
    }
    Section& target = sections_[index];

    if (const KeyLine* found = FindKey(target, key)) {
        KeyLine& entry = target.keyLines[found - target.keyLines.data()];
        QString& line = target.lines[entry.line];
        // Most saves rewrite values that did not change; such a line stays as it is.
        if (ValuePart(line) == cleanValue && line.at(entry.start + entry.length) == u'=')
            return;
        // Keep the key as the file spells it.
        line = line.sliced(entry.start, entry.length) + QLatin1Char('=') + cleanValue;
        entry.start = 0;
        return;
    }
    // After the last non-blank line, so blank lines between sections stay between sections.
    int insertAt = static_cast<int>(target.lines.size());
    while (insertAt > 1 && IsBlank(target.lines[insertAt - 1]))
        --insertAt;
    target.lines.insert(target.lines.begin() + insertAt, SingleLine(key) + QLatin1Char('=') + cleanValue);
    // Only blank lines moved, and blank lines are never keys, so the other entries still hold; the new key is
    // the last key of the section.
    IndexKey(target, insertAt);
}

} // namespace zq
