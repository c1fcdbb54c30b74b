#include "core/IniDocument.h"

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
    QString clean = value.left(value.indexOf(QChar(0)) < 0 ? value.size() : value.indexOf(QChar(0)));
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
    return name.toString().toCaseFolded();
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
        // Only a file of CR LF lines loses its CRs here; Serialize puts them back.
        if (doc.lineEnding_ == LineEnding::CrLf && length > 0 && text.at(stop - 1) == u'\r')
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

void IniDocument::IndexKey(Section& section, int lineIndex)
{
    if (const auto key = KeyName(section.lines[lineIndex])) {
        const QString folded = Fold(*key);
        if (!section.keys.contains(folded))
            section.keys.insert(folded, lineIndex);
    }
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

const IniDocument::Section* IniDocument::FindSection(QStringView name) const
{
    const auto it = sectionIndex_.constFind(Fold(name.trimmed()));
    return it == sectionIndex_.constEnd() ? nullptr : &sections_[*it];
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    const auto it = found->keys.constFind(Fold(key.trimmed()));
    if (it == found->keys.constEnd())
        return std::nullopt;
    return ValuePart(found->lines[*it]).toString();
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString cleanValue = SingleLine(value);
    const QString foldedSection = Fold(section.trimmed());
    auto sectionIt = sectionIndex_.constFind(foldedSection);
    if (sectionIt == sectionIndex_.constEnd()) {
        sectionIndex_.insert(foldedSection, static_cast<int>(sections_.size()));
        sections_.push_back(Section{section, {QLatin1Char('[') + SingleLine(section) + QLatin1Char(']')}, {}});
        sectionIt = sectionIndex_.constFind(foldedSection);
    }
    Section& target = sections_[*sectionIt];

    const auto keyIt = target.keys.constFind(Fold(key.trimmed()));
    if (keyIt != target.keys.constEnd()) {
        QString& line = target.lines[*keyIt];
        // Keep the key as the file spells it.
        line = KeyName(line)->toString() + QLatin1Char('=') + cleanValue;
        return;
    }
    // After the last non-blank line, so blank lines between sections stay between sections.
    int insertAt = static_cast<int>(target.lines.size());
    while (insertAt > 1 && IsBlank(target.lines[insertAt - 1]))
        --insertAt;
    target.lines.insert(target.lines.begin() + insertAt, SingleLine(key) + QLatin1Char('=') + cleanValue);
    // Only blank lines moved, and blank lines are never keys, so the other indices still hold.
    IndexKey(target, insertAt);
}

} // namespace zq
