/*
 * Keeps the editor's bullet texts as eight columns of three fields and holds each field inside its
 * range. Load fills the first count columns from a profile's decoded events, and SetText takes raw
 * typing. AfterTyping and Step rewrite one field inside its range, and Steps reads the first count
 * columns back as integers for Save. Every access goes through At or InColumns, so a column
 * outside 0 .. kColumns - 1 is ignored.
 */
#include "recoil/BulletFields.h"

#include "core/LeadingInt.h"
#include "recoil/MoveEvent.h"
#include "recoil/RecoilLibrary.h"
#include "recoil/RecoilProfile.h"

#include <algorithm>

namespace zq {

namespace {

constexpr std::size_t Index(BulletFields::Field field)
{
    return static_cast<std::size_t>(field);
}

bool InColumns(int column)
{
    return column >= 0 && column < BulletFields::kColumns;
}

} // namespace

// Every column starts at delay 100 with no movement, and keeps these texts until Load replaces
// them.
BulletFields::BulletFields()
{
    for (auto& column : texts_)
        column = {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0")};
}

void BulletFields::Load(const RecoilProfile& profile)
{
    SetCount(profile.bulletCount);
    // Decodes with count_ after it is clamped, so a stored count of 0 or 12 still decodes 1 or 8
    // bullets.
    const std::vector<BulletStep> bullets = BulletStep::DecodeAll(profile.events, count_);
    for (int k = 0; k < static_cast<int>(bullets.size()); ++k) {
        const BulletStep& bullet = bullets[static_cast<std::size_t>(k)];
        SetText(k, Field::Delay, QString::number(bullet.delay));
        SetText(k, Field::Horizontal, QString::number(bullet.horizontal));
        SetText(k, Field::Vertical, QString::number(bullet.vertical));
    }
}

void BulletFields::SetCount(int count)
{
    count_ = std::clamp(count, 1, kColumns);
}

QString* BulletFields::At(int column, Field field)
{
    return InColumns(column) ? &texts_[static_cast<std::size_t>(column)][Index(field)] : nullptr;
}

QString BulletFields::Text(int column, Field field) const
{
    return InColumns(column) ? texts_[static_cast<std::size_t>(column)][Index(field)] : QString();
}

void BulletFields::SetText(int column, Field field, const QString& text)
{
    if (QString* kept = At(column, field))
        *kept = text;
}

int BulletFields::Minimum(Field field)
{
    return field == Field::Delay ? 0 : -MoveEvent::kMaxHorizontal;
}

int BulletFields::Maximum(Field field)
{
    switch (field) {
    case Field::Delay:
        return BulletStep::kMaxDelay;
    case Field::Horizontal:
        return MoveEvent::kMaxHorizontal;
    case Field::Vertical:
        return 0;
    }
    return 0;
}

bool BulletFields::AfterTyping(int column, Field field)
{
    QString* text = At(column, field);
    if (!text)
        return false;
    QString wanted = *text;
    if (field == Field::Delay) {
        // Only the top of the range is held while typing: the field takes digits only.
        if (LeadingInteger(*text) > Maximum(field))
            wanted = QString::number(Maximum(field));
    } else {
        bool changed = false;
        // Examples: a vertical "12" reads above its top of 0 and becomes "0". A horizontal "-60"
        // passes Normalised unchanged, reads -60 and becomes "-50". A vertical "-7" is in range
        // and kept.
        const QString normalised = Normalised(*text, &changed);
        const int value = LeadingInteger(normalised);
        if (value < Minimum(field) || value > Maximum(field))
            wanted = QString::number(std::clamp(value, Minimum(field), Maximum(field)));
        else if (changed)
            wanted = normalised;
    }
    // Only a real change is reported, so the caller rewrites the edit just then.
    if (wanted == *text)
        return false;
    *text = wanted;
    return true;
}

void BulletFields::Step(int column, Field field, int delta)
{
    if (QString* text = At(column, field)) {
        // Widened before delta is added, since LeadingInteger may saturate at the int limits and
        // adding 1 there would overflow. For example, a delay of "999" plus 1 is 1000, clamped
        // back to 999.
        const long long stepped = static_cast<long long>(LeadingInteger(*text)) + delta;
        *text = QString::number(std::clamp<long long>(stepped, Minimum(field), Maximum(field)));
    }
}

std::vector<BulletStep> BulletFields::Steps() const
{
    std::vector<BulletStep> steps;
    // Only the first count_ columns are saved.
    for (int k = 0; k < count_; ++k)
        steps.push_back({LeadingInteger(Text(k, Field::Delay)), LeadingInteger(Text(k, Field::Horizontal)),
                         LeadingInteger(Text(k, Field::Vertical))});
    return steps;
}

bool BulletFields::Save(const RecoilLibrary& library, int section, bool isNew, const QString& name,
                        int repeatType) const
{
    const std::vector<BulletStep> steps = Steps();
    return library.WriteRecoil(section, isNew, name, repeatType, steps);
}

int BulletFields::LeadingInteger(const QString& text)
{
    // A text with no digits, an empty one included, reads as 0.
    return LeadingInt(text, {.blanks = LeadingIntRules::Blanks::WhiteSpace}).value_or(0);
}

QString BulletFields::Normalised(const QString& text, bool* changed)
{
    // Handled apart because the rules below would drop the "0" after "-" and leave "-" alone.
    if (text == QStringLiteral("-0")) {
        if (changed)
            *changed = true;
        return QStringLiteral("0");
    }
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Each test reads text[i - 1] from the text as typed, not from kept. So "-007" drops both
        // zeros, the first after "-" and the second after a "0", giving "-7".
        const bool dropped = (c == u'-' && i > 0) || (i == 0 && c == u'0' && text.size() > 1) ||
                             (i > 0 && c == u'0' && (text[i - 1] == u'-' || text[i - 1] == u'0'));
        if (!dropped)
            kept += c;
    }
    if (changed)
        *changed = kept.size() != text.size();
    return kept;
}

} // namespace zq
