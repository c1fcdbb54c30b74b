#pragma once
// An INI text held in memory line by line, with lookups and edits that follow the Windows private-profile
// rules: names compare without regard to case, the first of duplicated sections or keys counts, a new key
// goes to the end of its section, a new section to the end of the text. Every line it does not understand
// is kept as it was. Files and encodings are IniFile's job.
//
// The text is kept whole and its lines are spans of it, so a file costs its own size plus a few bytes per line,
// however large it is; only lines that are edited or added get strings of their own. The keys of a section are
// indexed when the section is first asked for, so sections nobody reads cost nothing beyond their lines.

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace zq {

class IniDocument {
public:
    enum class LineEnding { Lf, CrLf };

    // An empty text that ends lines with lineEnding.
    explicit IniDocument(LineEnding lineEnding = LineEnding::Lf);

    // Splits text into lines; the line ending is the one of the first line break, else fallback. Texts of 2^31
    // characters or more are not split (IniFile never reads files that large).
    static IniDocument Parse(const QString& text, LineEnding fallback = LineEnding::Lf);
    QString Serialize() const;
    // The serialized text piece by piece in order (lines and line breaks), so a caller can encode it without a
    // second copy of the whole text.
    void Write(const std::function<void(QStringView)>& out) const;

    // Value of the first key in the first section of that name, trimmed; nullopt when either is missing. A NUL ends
    // the value and a CR in it reads as a space, as SetValue would have stored it.
    std::optional<QString> Value(QStringView section, QStringView key) const;
    // Whether a section of that name stands in the text, with or without keys.
    bool HasSection(QStringView section) const { return FindSectionIndex(section) >= 0; }
    // Sets the first matching key, or appends the key (and the section) when missing. Line breaks in value
    // become spaces and a NUL ends it, so a value can never add lines. True when the text changed.
    bool SetValue(const QString& section, const QString& key, const QString& value);

    // About the number of characters Serialize gives, to size a buffer once.
    qsizetype SizeHint() const;

    LineEnding lineEnding() const { return lineEnding_; }
    bool isEmpty() const { return lines_.empty(); }

private:
    // A line of the text: a span of text_, or (start < 0) the string owned_[-start - 1].
    struct Line {
        qint32 start;
        qint32 length;
    };
    // Where a key stands in its line; lookups compare these spans, which needs no copies of the names.
    struct KeyLine {
        qint32 line; // index in lines_, or for an added key in its section's added lines
        qint32 start;
        qint32 length;
        quint32 hash; // of the case-folded name, checked before the names themselves
    };
    // Keys added to a section: they follow its last non-blank line, in the order they were added.
    struct Additions {
        qint32 after;
        std::vector<Line> lines;
        std::vector<KeyLine> keys;
    };
    struct Section {
        qint32 header;                // index of the "[name]" line in lines_
        qint32 end;                   // one past its last line in lines_
        qint32 name = -1;             // owned_ index of the name a new section was given; -1: read from the header
        mutable qint32 keyBegin = -1; // its keys in keys_ once indexed
        mutable qint32 keyEnd = -1;
        qint32 additions = -1; // index in additions_, or -1
    };

    QStringView Text(Line line) const;
    Line Own(QString text);
    QStringView SectionName(const Section& section) const;
    // A key's entry and its line; both null when the section has no such key.
    struct FoundKey {
        const KeyLine* key = nullptr;
        const Line* line = nullptr;
    };
    FoundKey FindKey(const Section& section, QStringView key) const;
    void IndexKeys(const Section& section) const;
    int FindSectionIndex(QStringView name) const;
    void IndexSectionName(int index);
    qint32 LastNonBlankLine(const Section& section) const;

    static quint32 FoldedHash(QStringView name);

    LineEnding lineEnding_;
    bool endsWithLineBreak_ = true;
    QString text_;
    std::vector<Line> lines_;    // every line of the text in order, the preamble before the first header
    std::vector<QString> owned_; // edited and added lines
    std::vector<Section> sections_;
    std::vector<Additions> additions_;
    mutable std::vector<KeyLine> keys_; // the keys of the sections indexed so far, section by section
    // Open addressing from the folded hash of a section name to the first section of that name (index + 1; 0 is
    // an empty slot). Its size is a power of two at least twice the number of names.
    std::vector<std::pair<quint32, qint32>> sectionTable_;
    qint32 namedSections_ = 0;
    // Callers read and write a section key after key; remembering the last one spares the folding and hashing.
    mutable QString lastSectionName_;
    mutable int lastSectionIndex_ = -1;
};

} // namespace zq
