/*
 * Pure rules behind the main window's pages turn profile fields, table indexes and typed text into
 * labels, label geometry, lighting panel states, colours and stored button functions. Every
 * function reads its arguments and changes nothing, so pages may call them in any order.
 * AcceptsLightingColour and EnabledLightingControls rest on the same light_type and Enable_light
 * cases as LightingPanelMode.
 */
#include "session/PageRules.h"

#include "core/FunctionCatalogue.h"
#include "core/LeadingInt.h"

#include <algorithm>

namespace zq {

QString DpiLabel(int valueIndex)
{
    // Index 0 is treated like an index outside the table and also reads "X".
    if (valueIndex <= 0 || valueIndex >= static_cast<int>(DpiValueTable.size()))
        return QStringLiteral("X");
    return QString::number(DpiValueTable[static_cast<std::size_t>(valueIndex)]);
}

QString PollRateLabel(int index)
{
    if (index < 0 || index >= static_cast<int>(PollRateTable.size()))
        return QString();
    return QStringLiteral("%1Hz").arg(PollRateTable[static_cast<std::size_t>(index)]);
}

QRect LabelColumn(const QRect& band, int column)
{
    // Integer division places the edges. For width 101 they fall at 0, 25, 50, 75 and 101, so
    // neighbouring columns share an edge and the last column takes the remainder.
    const int left = band.left() + band.width() * column / kDpiStages;
    const int right = band.left() + band.width() * (column + 1) / kDpiStages;
    return QRect(left, band.top(), right - left, band.height());
}

int LightingPanelMode(const ProfileRecord& profile)
{
    if (profile.Enable_light == 0)
        return 0;
    switch (profile.light_type) {
    case 0:
    case 5:
        return 1;
    case 1:
        return 2;
    case 6:
        return 0;
    default:
        return 3;
    }
}

bool AcceptsLightingColour(const ProfileRecord& profile)
{
    const int mode = LightingPanelMode(profile);
    const bool steady = profile.light_type == 0 || profile.light_type == 5;
    // For example, effect 0 with cycling on gives mode 1 but is steady and cycling, so it is
    // refused. Effect 6 gives mode 0 and is accepted.
    return mode != 2 && mode != 3 && (profile.Cycle_enable != 1 || !steady);
}

bool LightingEditsInUse(const ProfileRecord& profile)
{
    const bool steady = profile.light_type == 0 || profile.light_type == 5;
    return profile.light_type == 6 || (steady && profile.Cycle_enable != 1);
}

ColorRef ColourFromEdits(const QString& red, const QString& green, const QString& blue)
{
    const auto channel = [](const QString& text) {
        return static_cast<ColorRef>(
            std::clamp(LeadingInt(text, {.blanks = LeadingIntRules::Blanks::WhiteSpace}).value_or(0), 0, 255));
    };
    // A ColorRef keeps red in the low byte, then green, then blue.
    return channel(red) | channel(green) << 8 | channel(blue) << 16;
}

std::optional<ColorRef> ColourFromTypedEdits(ColorRef current, const std::array<std::optional<QString>, 3>& typed)
{
    if (std::none_of(typed.begin(), typed.end(), [](const std::optional<QString>& text) { return text.has_value(); }))
        return std::nullopt;
    const auto channel = [&](int index) {
        const std::optional<QString>& text = typed[static_cast<std::size_t>(index)];
        // A channel nobody typed into keeps its byte from current, shifted down into 0 to 255.
        const ColorRef kept = current >> (8 * index) & 0xFF;
        return text ? ColourFromEdits(*text, QString(), QString()) : kept;
    };
    return channel(0) | channel(1) << 8 | channel(2) << 16;
}

LightingControlsEnabled EnabledLightingControls(const ProfileRecord& profile)
{
    const bool lit = profile.Enable_light == 1;
    const bool hasBrightness = profile.light_type == 0 || profile.light_type == 5 || profile.light_type == 6;
    // Brightness stays usable whenever the lighting is off, because raising it is how the lighting
    // is switched back on.
    return {.brightness = hasBrightness || !lit, .effect = lit, .speed = lit};
}

std::optional<std::uint8_t> FunctionFromPick(int code, int subCode)
{
    // Codes arrive as message words: one outside a byte is no function, not the function of its low byte.
    const auto find = [](int value) {
        // Without the range check, a word such as 0x1A0 would be looked up as 0xA0.
        return value >= 0 && value <= 0xFF ? FindButtonFunction(static_cast<std::uint8_t>(value)) : nullptr;
    };
    const FunctionInfo* item = find(code);
    if (!item || item->group != 0)
        return std::nullopt;
    if (!IsGroupHeader(item->code))
        return item->code;
    const FunctionInfo* subItem = find(subCode);
    // The sub-item must exist and belong to the picked group header, so a sub-code from another
    // group stores nothing.
    if (!subItem || subItem->group != item->code)
        return std::nullopt;
    return subItem->code;
}

} // namespace zq
