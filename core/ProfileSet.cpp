/*
 * Describes each profile field and global setting once, as rows of constant tables, and builds
 * ProfileRecord and ProfileSet construction, unset marking and validation on those rows. A
 * ProfileField row pairs an INI key with accessors generated from a member pointer; its kind
 * (number, colour, text or button) follows from the member's type, and the row also holds
 * defaults, a valid range and a substitute. SettingField rows do the same for the ProfileSet
 * globals. Compile-time checks reject inconsistent rows. Validation repairs values in place,
 * reports whether anything changed, and gives the slots in use distinct section numbers.
 */
#include "core/ProfileSet.h"

#include <algorithm>
#include <string_view>

namespace zq {

using namespace std::string_view_literals;

namespace {

// Puts substitute into field when it lies outside lo..hi; true when it did.
bool Repair(std::int32_t& field, std::int32_t lo, std::int32_t hi, std::int32_t substitute)
{
    // The range is inclusive, and an in-range field is never touched. For example, DPI_Cur = 7
    // against 0..4 becomes its substitute 1 and the function returns true.
    if (field >= lo && field <= hi)
        return false;
    field = substitute;
    return true;
}

// A member entry by entry: a plain value is an array of one.
template <typename T> struct Entries {
    using Entry = T;
    // A plain member counts as one entry, and EntryOf ignores the entry index for it.
    static constexpr int count = 1;
    static constexpr bool indexed = false;
};
// A std::array member has N entries, each reached by index.
template <typename T, std::size_t N> struct Entries<std::array<T, N>> {
    using Entry = T;
    static constexpr int count = static_cast<int>(N);
    static constexpr bool indexed = true;
};

// True for FixedString of any length, so every such member becomes a Text field.
template <typename T> inline constexpr bool kIsText = false;
template <std::size_t N> inline constexpr bool kIsText<FixedString<N>> = true;

// Entry d of Member in record, a ProfileRecord const or not.
template <auto Member, typename Record> auto& EntryOf(Record& record, int d)
{
    // Returns a reference into the record, which lets the setters below write through it. For a
    // non-array member, d is ignored.
    auto& field = record.*Member;
    if constexpr (Entries<std::remove_cvref_t<decltype(field)>>::indexed)
        return field[static_cast<std::size_t>(d)];
    else
        return field;
}

// The description of Member, its kind following from its type.
template <auto Member> constexpr FieldMember MemberOf()
{
    using Field = std::remove_cvref_t<decltype(std::declval<ProfileRecord&>().*Member)>;
    using Entry = typename Entries<Field>::Entry;
    // Each accessor is a captureless lambda bound to Member through the template, so the field
    // table needs no per-member code.
    FieldMember member;
    member.count = Entries<Field>::count;
    member.indexed = Entries<Field>::indexed;
    // Signed numbers and ColorRef share the same accessors: reads cast the entry to int32, writes
    // cast back to the entry type, and only the kind tells them apart.
    if constexpr (std::is_same_v<Entry, std::int32_t> || std::is_same_v<Entry, ColorRef>) {
        member.kind = std::is_same_v<Entry, ColorRef> ? FieldKind::Colour : FieldKind::Number;
        member.number = [](const ProfileRecord& r, int d) { return static_cast<std::int32_t>(EntryOf<Member>(r, d)); };
        member.setNumber = [](ProfileRecord& r, int d, std::int32_t value) {
            EntryOf<Member>(r, d) = static_cast<Entry>(value);
        };
    } else if constexpr (kIsText<Entry>) {
        member.kind = FieldKind::Text;
        // The button getter returns a copy, so changing a button means reading it, changing the
        // copy and writing it back with setButton.
        member.text = [](const ProfileRecord& r, int d) { return EntryOf<Member>(r, d).toQString(); };
        member.setText = [](ProfileRecord& r, int d, const QString& value) { EntryOf<Member>(r, d) = value; };
    } else {
        // Reached only for types other than numbers, colours and text, so a member of any other
        // type fails to compile.
        static_assert(std::is_same_v<Entry, ButtonAssignment>, "a profile field of a type the table does not know");
        member.kind = FieldKind::Button;
        member.button = [](const ProfileRecord& r, int d) { return EntryOf<Member>(r, d); };
        member.setButton = [](ProfileRecord& r, int d, const ButtonAssignment& value) {
            EntryOf<Member>(r, d) = value;
        };
    }
    return member;
}

template <auto Member>
constexpr ProfileField Number(const char* key, FieldValues initial, std::int32_t lowest, std::int32_t highest,
                              FieldValues substitute)
{
    // Rejects a ColorRef or non-numeric member given to the wrong factory at compile time. The
    // other factories below do the same for their kinds.
    static_assert(MemberOf<Member>().kind == FieldKind::Number);
    return {.key = key,
            .member = MemberOf<Member>(),
            .initial = initial,
            .lowest = lowest,
            .highest = highest,
            .substitute = substitute};
}

template <auto Member> constexpr ProfileField Colour(const char* key, FieldValues initial, FieldValues reset)
{
    static_assert(MemberOf<Member>().kind == FieldKind::Colour);
    // A colour row has no range. Its substitute is the value the colour reset applies.
    return {.key = key, .member = MemberOf<Member>(), .initial = initial, .substitute = reset};
}

template <auto Member> constexpr ProfileField Text(const char* key)
{
    static_assert(MemberOf<Member>().kind == FieldKind::Text);
    return {.key = key, .member = MemberOf<Member>()};
}

template <auto Member> constexpr ProfileField Button(const char* key, FieldValues functions)
{
    static_assert(MemberOf<Member>().kind == FieldKind::Button);
    // Both defaults and substitute hold the function codes, so a new profile and a reset give each
    // button the same function.
    return {.key = key, .member = MemberOf<Member>(), .initial = functions, .substitute = functions};
}

constexpr FieldValues Each(std::int32_t value)
{
    // Fills every one of the kMaxFieldEntries slots, not only as many as the member has.
    FieldValues values{};
    values.fill(value);
    return values;
}

// Colours as the signed numbers the file holds.
template <std::size_t N> constexpr FieldValues Colours(const std::array<ColorRef, N>& colours)
{
    // Slots past N stay 0.
    static_assert(N <= kMaxFieldEntries);
    FieldValues values{};
    for (std::size_t d = 0; d < N; ++d)
        values[d] = static_cast<std::int32_t>(colours[d]);
    return values;
}

using R = ProfileRecord;
using S = ReportStyle;

// Button 7 has no function by default.
constexpr FieldValues kDefaultFunctions{0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, FunctionCode::None};

// Number<member>(key, default, lowest, highest, substitute), Colour<member>(key, default, value of the colour reset),
// Text<member>(key) and Button<member>(key, default functions, which a reset restores).
constexpr ProfileField kProfileFields[] = {
    Number<&R::GroupID>("GroupID", {0}, 0, 20, {0}),
    Number<&R::DPI_Cur>("DPI_Cur", {1}, 0, 4, {1}).Shown(2, "dpi-current", S::CurrentStage),
    Number<&R::DPI_Value>("DPI_Value", {1, 2, 3, 4}, 0, 4, {1, 2, 3, 4})
        .StoredWithNext()
        .Shown(1, "dpi-stage-", S::DpiStage),
    Colour<&R::DPI_Color>("DPI_Color", Colours(kDefaultDpiColors), Colours(kDefaultDpiColors)).Unmarked(),
    Number<&R::POLLRATE_VALUE>("POLLRATE_VALUE", {2}, 0, 3, {2}).Shown(3, "polling-rate", S::PollRate),
    Number<&R::Enable_light>("Enable_light", {1}, 0, 1, {1}).Shown(4, "lighting", S::Switch),
    Number<&R::Cycle_enable>("Cycle_enable", {0}, 0, 1, {0}).Unmarked().Shown(8, "lighting-cycle", S::Switch),
    Number<&R::light_type>("light_type", {0}, 0, 6, {0}).Shown(5, "lighting-effect", S::Effect),
    Number<&R::light_bright>("light_bright", {5}, 0, 5, {5}).Shown(6, "lighting-brightness", S::Number),
    Number<&R::light_speed>("light_speed", {3}, 1, 5, {3}).Shown(7, "lighting-speed", S::Number),
    Number<&R::light_bright_colorID>("light_bright_colorID", {0}, 0, 6, {0}).Unmarked(),
    // The colour reset gives the lighting colours the cycle colours, not the one colour they start with.
    Colour<&R::light_Color>("light_Color", Each(kDefaultLightColor), Colours(kDefaultLightCycle))
        .Unmarked()
        .Shown(9, "lighting-colours", S::Colours),
    Colour<&R::light_Cycle>("light_Cycle", Colours(kDefaultLightCycle), Colours(kDefaultLightCycle))
        .Unmarked()
        .Shown(10, "lighting-cycle-colours", S::Colours),
    Number<&R::DBClick_Speed>("DBClick_Speed", {4}, 1, 10, {4}).Shown(15, "double-click-speed", S::Number),
    Number<&R::Scroll_Speed>("Scroll_Speed", {3}, 1, 10, {3}).Shown(13, "scroll-speed", S::Number),
    Number<&R::scroll_page>("scroll_page", {0}, 0, 1, {0}).Shown(14, "scroll-by-page", S::Switch),
    Number<&R::Mouse_Speed>("Mouse_Speed", {5}, 1, 10, {5}).Shown(11, "pointer-speed", S::Number),
    Number<&R::mouse_enhance>("mouse_enhance", {0}, 0, 1, {0}).Shown(12, "pointer-enhance", S::Switch),
    Text<&R::Profil_Name>("Profil_Name").Shown(0, "name", S::Text),
    Text<&R::SYNCFilesPath>("SYNCFilesPath"),
    Text<&R::ExePath>("ExePath").StoredWithNext(),
    Text<&R::ExeName>("ExeName").StoredWithNext(),
    Button<&R::ButtonAssigned>("ButtonAssigned", kDefaultFunctions).Shown(16, "button-", S::Button),
};

// Mistakes in a row that would otherwise show only in a file: more entries than the value columns hold, rows stored
// together whose entry counts differ, a default or substitute outside its own valid range.
constexpr bool RowsAreConsistent()
{
    // Runs at compile time through the static_assert below, so a bad row stops the build.
    const std::size_t rows = std::size(kProfileFields);
    for (std::size_t i = 0; i < rows; ++i) {
        const ProfileField& field = kProfileFields[i];
        if (field.member.count > kMaxFieldEntries)
            return false;
        // The last row cannot be stored with a following one, since no row follows it.
        if (field.withNext && (i + 1 == rows || kProfileFields[i + 1].member.count != field.member.count))
            return false;
        // Only Number rows have a range to check. For every other kind the loop condition ends the
        // loop at once.
        for (int d = 0; field.member.kind == FieldKind::Number && d < field.member.count; ++d) {
            for (const std::int32_t value : {field.initial[d], field.substitute[d]}) {
                if (value < field.lowest || value > field.highest)
                    return false;
            }
        }
    }
    return true;
}
static_assert(RowsAreConsistent());

using P = ProfileSet;

// Numeric global rows only. The text row sets its text member directly.
constexpr SettingField Global(const char* key, std::int32_t P::*member, std::int32_t initial, std::int32_t lowest,
                              std::int32_t highest, std::int32_t substitute)
{
    return {.key = key,
            .number = member,
            .initial = initial,
            .lowest = lowest,
            .highest = highest,
            .substitute = substitute};
}

// Global(key, member, default, lowest, highest, substitute); Totle's substitute is one slot, not its default of six.
constexpr SettingField kSettingFields[] = {
    Global("Totle", &P::Totle, kProfileSlots, 1, kProfileSlots, 1).Unmarked().Unreported(),
    Global("Current", &P::Current, 0, 0, 0, 0).UpToLastSlot().Unmarked(),
    Global("Active", &P::Active, 0, 0, 0, 0).UpToLastSlot(),
    Global("Show_TrayIcon", &P::Show_TrayIcon, 1, 0, 1, 1),
    Global("Show_OSD", &P::Show_OSD, 1, 0, 1, 1),
    Global("lan_id", &P::lan_id, 1, 0, 1, 1).Unreported(),
    {.key = "BGFilesPath", .text = &P::BGFilesPath},
};

// A row that sets neither or both members, or whose default or substitute lies outside its own range (a range up to
// the last slot holds 0 whatever Totle is).
constexpr bool SettingRowsAreConsistent()
{
    for (const SettingField& field : kSettingFields) {
        // Exactly one of the number and text members must be set.
        if ((field.number == nullptr) == (field.text == nullptr))
            return false;
        // At compile time Totle is unknown, so a range that runs up to the last slot is checked
        // against 0. Validate uses Totle - 1 at run time.
        const std::int32_t highest = field.highestIsLastSlot ? 0 : field.highest;
        for (const std::int32_t value : {field.initial, field.substitute}) {
            if (field.number && (value < field.lowest || value > highest))
                return false;
        }
    }
    return true;
}
static_assert(SettingRowsAreConsistent());

// Gives entry d the value a new profile or a repair gives it: a number or colour, empty text, or a button reset to
// that function code.
void Restore(ProfileRecord& record, const ProfileField& field, int d, std::int32_t value)
{
    // The value is ignored for text, which is always cleared. For a button, the value is the
    // function code to reset it to.
    const FieldMember& member = field.member;
    switch (member.kind) {
    case FieldKind::Number:
    case FieldKind::Colour:
        member.setNumber(record, d, value);
        break;
    case FieldKind::Text:
        member.setText(record, d, QString());
        break;
    case FieldKind::Button: {
        // The button is copied, reset and written back, because its getter returns a copy.
        ButtonAssignment button = member.button(record, d);
        button.Reset(d, static_cast<std::uint8_t>(value));
        member.setButton(record, d, button);
        break;
    }
    }
}

} // namespace

std::span<const ProfileField> ProfileFields()
{
    // A view over the static table, valid for the whole run.
    return kProfileFields;
}

std::span<const SettingField> SettingFields()
{
    return kSettingFields;
}

void ButtonAssignment::Reset(int buttonIndex, std::uint8_t code)
{
    functionCode = code;
    // The button number is 1-based: index 6 gives button 7.
    buttonNumber = static_cast<std::uint8_t>(buttonIndex + 1);
    eventCount = 0;
    // Resetting also drops any recorded events, repeat settings and library link.
    events.Clear();
    repeatType = 0;
    repeatCount = 0;
    libraryIndex = -1;
}

void ButtonAssignment::MarkUnset(int buttonIndex)
{
    *this = ButtonAssignment{};
    buttonNumber = static_cast<std::uint8_t>(buttonIndex + 1);
    functionCode = FunctionCode::Unset;
    libraryIndex = -1;
}

// Every entry of every row gets its initial value: numbers and colours as listed, text empty, and
// button d reset to kDefaultFunctions[d].
ProfileRecord::ProfileRecord()
{
    for (const ProfileField& field : kProfileFields) {
        for (int d = 0; d < field.member.count; ++d)
            Restore(*this, field, d, field.initial[d]);
    }
}

void ProfileRecord::MarkUnset()
{
    for (const ProfileField& field : kProfileFields) {
        // Rows without the marked flag keep whatever they hold.
        if (!field.marked)
            continue;
        const FieldMember& member = field.member;
        for (int d = 0; d < member.count; ++d) {
            switch (member.kind) {
            case FieldKind::Number:
            case FieldKind::Colour:
                // A number or colour entry is set to -1.
                member.setNumber(*this, d, -1);
                break;
            case FieldKind::Text:
                member.setText(*this, d, QString());
                break;
            case FieldKind::Button: {
                ButtonAssignment button;
                button.MarkUnset(d);
                member.setButton(*this, d, button);
                break;
            }
            }
        }
    }
}

// Returns true when any entry was changed. A number outside its range gets its substitute; for
// example, light_speed 0 becomes 3. With colourReset, every colour and every button is restored,
// so the result is then true whenever the table has such rows. Text is never checked.
bool ProfileRecord::Validate(bool colourReset)
{
    bool repaired = false;
    for (const ProfileField& field : kProfileFields) {
        const FieldMember& member = field.member;
        for (int d = 0; d < member.count; ++d) {
            switch (member.kind) {
            case FieldKind::Number: {
                std::int32_t value = member.number(*this, d);
                // The check runs on a copy, because the getter returns by value, and the copy is
                // written back only when it was repaired.
                if (Repair(value, field.lowest, field.highest, field.substitute[d])) {
                    member.setNumber(*this, d, value);
                    repaired = true;
                }
                break;
            }
            case FieldKind::Colour:
                if (colourReset) {
                    Restore(*this, field, d, field.substitute[d]);
                    repaired = true;
                }
                break;
            case FieldKind::Text:
                break;
            case FieldKind::Button: {
                // A button has no range: its function code is checked against the catalogue, and its library index
                // against what a library can hold, a repair of the index alone.
                ButtonAssignment button = member.button(*this, d);
                // A library index outside -1..kLibraryCapacity-1 becomes -1 without disturbing the
                // button's function. For example, -5 becomes -1.
                bool changed = Repair(button.libraryIndex, -1, kLibraryCapacity - 1, -1);
                // An unknown function code, or a colour reset, resets the whole button to its
                // default function.
                if (colourReset || !FunctionCode::IsValid(button.functionCode)) {
                    button.Reset(d, static_cast<std::uint8_t>(field.substitute[d]));
                    changed = true;
                }
                if (changed) {
                    member.setButton(*this, d, button);
                    repaired = true;
                }
                break;
            }
            }
        }
    }
    return repaired;
}

// Only numeric settings receive their initial values; text settings keep their default-constructed
// state.
ProfileSet::ProfileSet()
{
    for (const SettingField& field : kSettingFields) {
        if (field.number)
            this->*field.number = field.initial;
    }
}

bool ProfileRecord::RepairCurrentStage()
{
    // The DPI_Cur row is looked up by key on the first call and then reused.
    static const ProfileField& row = *std::find_if(std::begin(kProfileFields), std::end(kProfileFields),
                                                   [](const ProfileField& field) { return field.key == "DPI_Cur"sv; });
    return Repair(DPI_Cur, row.lowest, row.highest, row.substitute[0]);
}

void ProfileSet::MarkUnset()
{
    for (const SettingField& field : kSettingFields) {
        if (!field.marked)
            continue;
        if (field.number)
            this->*field.number = -1;
        else
            (this->*field.text).clear();
    }
    // Every profile slot is marked, not only the first Totle slots.
    for (ProfileRecord& profile : profiles)
        profile.MarkUnset();
}

// Returns true when a reported setting or a section number was repaired. Repairs made inside the
// profiles do not count toward the result.
bool ProfileSet::Validate()
{
    bool repaired = false;
    for (const SettingField& field : kSettingFields) {
        if (!field.number)
            continue;
        // Totle is the first row of the table, so it has already been repaired to 1..kProfileSlots
        // before Current and Active are checked against Totle - 1. For example, with Totle = 3, a
        // Current of 5 becomes 0.
        const std::int32_t highest = field.highestIsLastSlot ? Totle - 1 : field.highest;
        // Rows whose reported flag is clear are still repaired, but silently.
        if (Repair(this->*field.number, field.lowest, highest, field.substitute) && field.reported)
            repaired = true;
    }
    const std::array<std::int32_t, kProfileSlots> distinct = DistinctSectionNumbers();
    // Safe because Totle lies within 1..kProfileSlots after the loop above.
    for (int i = 0; i < Totle; ++i) {
        repaired |= sectionNumbers[i] != distinct[i];
        profiles[i].Validate(false);
    }
    // All numbers are replaced, but slots past the ones in use keep their old values, since
    // DistinctSectionNumbers leaves them unchanged.
    sectionNumbers = distinct;
    return repaired;
}

// The first slot to hold a number in 0..kProfileSlots-1 keeps it. Duplicates and out-of-range
// numbers get the lowest unused number, in slot order. For example, {2, 2, 9} in three slots in
// use becomes {2, 0, 1}.
std::array<std::int32_t, kProfileSlots> ProfileSet::DistinctSectionNumbers() const
{
    std::array<std::int32_t, kProfileSlots> numbers = sectionNumbers;
    std::array<bool, kProfileSlots> kept{};
    std::array<bool, kProfileSlots> renumber{};
    const int inUse = SlotsInUse();
    for (int i = 0; i < inUse; ++i) {
        const std::int32_t number = numbers[i];
        if (number >= 0 && number < kProfileSlots && !kept[number])
            kept[number] = true;
        else
            renumber[i] = true;
    }
    for (int i = 0; i < inUse; ++i) {
        if (!renumber[i])
            continue;
        // Six slots and six numbers: a free one is always left.
        const auto unused = std::find(kept.begin(), kept.end(), false);
        *unused = true;
        // The position of the free flag is the number itself.
        numbers[i] = static_cast<std::int32_t>(unused - kept.begin());
    }
    return numbers;
}

int ProfileSet::SlotsInUse() const
{
    // Clamped so that loops over the slots stay inside the arrays even before Totle has been
    // validated.
    return std::clamp(Totle, 0, kProfileSlots);
}

} // namespace zq
