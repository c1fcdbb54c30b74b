#pragma once
// An INI text held in memory line by line, with lookups and edits that follow the Windows private-profile
// rules: names compare without regard to case, the first of duplicated sections or keys counts, a new key
// goes to the end of its section, a new section to the end of the text. Every line it does not understand
// is kept as it was. Files and encodings are IniFile's job.

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace zq {

class IniDocument {
public:
    enum class LineEnding { Lf, CrLf };

    // An empty text that ends lines with lineEnding.
    explicit IniDocument(LineEnding lineEnding = LineEnding::Lf);

    // Splits text into lines; the line ending is the one of the first line break, else fallback.
    static IniDocument Parse(const QString& text, LineEnding fallback = LineEnding::Lf);
    QString Serialize() const;

    // Value of the first key in the first section of that name, trimmed; nullopt when either is missing. A NUL ends
    // the value and a CR in it reads as a space, as SetValue would have stored it.
    std::optional<QString> Value(QStringView section, QStringView key) const;
    // Sets the first matching key, or appends the key (and the section) when missing. Line breaks in value
    // become spaces and a NUL ends it, so a value can never add lines.
    void SetValue(const QString& section, const QString& key, const QString& value);

    LineEnding lineEnding() const { return lineEnding_; }
    bool isEmpty() const { return preamble_.empty() && sections_.empty(); }

private:
    // Where a key stands in its line; lookups compare these spans, which needs no copies of the names.
    struct KeyLine {
        int line;
        int start;
        int length;
        quint32 hash; // of the case-folded name, checked before the names themselves
    };
    struct Section {
        QString name;
        std::vector<QString> lines;   // the header line first
        std::vector<KeyLine> keyLines; // every key line in file order, so the first match is the first key
    };

    static QString Fold(QStringView name);
    static quint32 FoldedHash(QStringView name);
    static void IndexKey(Section& section, int lineIndex);
    static const KeyLine* FindKey(const Section& section, QStringView key);
    int FindSectionIndex(QStringView name) const;

    LineEnding lineEnding_;
    bool endsWithLineBreak_ = true;
    std::vector<QString> preamble_; // lines before the first section header
    std::vector<Section> sections_;
    QHash<QString, int> sectionIndex_; // folded section name -> index of its first occurrence
    // Callers read and write a section key after key; remembering the last one spares the folding and hashing.
    mutable QString lastSectionName_;
    mutable int lastSectionIndex_ = -1;
};

} // namespace zq
