#pragma once
// The texts of the recoil editor's bullet columns: a delay, a horizontal and a vertical field for each of the eight
// possible bullets, how many of them the profile has, the rules that keep typed texts and step-button presses inside
// the fields' ranges, and the steps a save writes. Columns beyond the count keep their texts until the editor closes.
// Showing the fields is left to the editor window.

#include "recoil/BulletStep.h"

#include <QString>

#include <array>
#include <vector>

namespace zq {

class RecoilLibrary;
struct RecoilProfile;

class BulletFields {
public:
    enum class Field { Delay, Horizontal, Vertical };
    static constexpr int kColumns = BulletStep::kMaxBullets;

    // One column of "100", "0", "0"; the other columns hold the same texts.
    BulletFields();

    // Bullet count and the decoded values of the profile's bullets; the texts of the columns after them stay.
    void Load(const RecoilProfile& profile);

    int count() const { return count_; }
    // Forced into 1 .. kColumns; no text changes, so a column hidden by a smaller count shows its values again.
    void SetCount(int count);

    // The text of a field; empty for a column outside 0 .. kColumns - 1.
    QString Text(int column, Field field) const;
    // Takes the text as the user typed it; nothing is checked until AfterTyping.
    void SetText(int column, Field field, const QString& text);

    // After a key was released in a field: a delay above 999 becomes "999"; a horizontal or vertical text is
    // normalised and brought into its range. True when the text changed.
    bool AfterTyping(int column, Field field);
    // A step button: the field's leading integer plus delta, forced into the field's range, as "%d".
    void Step(int column, Field field, int delta);

    // The bullets of columns 0 .. count - 1, each field read as its leading integer.
    std::vector<BulletStep> Steps() const;
    // Writes name, repeat type and Steps() into the section of the library file; isNew lists the section as a new
    // position. False when nothing could be written.
    bool Save(const RecoilLibrary& library, int section, bool isNew, const QString& name, int repeatType) const;

    static int Minimum(Field field);
    static int Maximum(Field field);

    // The integer a text starts with: blanks, an optional sign and digits, saturated to the int range; 0 without
    // digits.
    static int LeadingInteger(const QString& text);
    // A horizontal or vertical text with its stray characters dropped: "-0" becomes "0"; otherwise a "-" after the
    // first place, a leading "0" of a longer text and a "0" after "-" or after another "0" go. Each rule looks at the
    // text as typed. changed tells whether anything was dropped.
    static QString Normalised(const QString& text, bool* changed = nullptr);

private:
    QString* At(int column, Field field);

    int count_ = 1;
    std::array<std::array<QString, 3>, kColumns> texts_;
};

} // namespace zq
