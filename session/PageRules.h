#pragma once
// The small rules of the main window's pages, free of widgets: label texts of DPI stages and polling rates, where
// the four labels of a band sit, the lighting panel mode and which function a pick of the function menu stores.
// Acting on them is left to the page classes.

#include "core/ProfileSet.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zq {

// "X" for a stage that is off (index 0, or an index outside the table), else its DPI as a number.
QString DpiLabel(int valueIndex);
// "125Hz" .. "1000Hz"; empty outside 0..3.
QString PollRateLabel(int index);

// Column i (0..3) of a band split into four equal columns, the labels of the four slider stops.
QRect LabelColumn(const QRect& band, int column);

// The lighting panel's mode: 0 lighting off or effect 6, 1 effects 0 and 5, 2 effect 1, 3 effects 2 to 4.
int LightingPanelMode(const ProfileRecord& profile);
// Whether a colour from the palette, the colour picture or the colour edits may become the lighting colour: not while
// the effect shows the slot colours or no colour at all, nor while a steady or breathing effect cycles by itself.
bool AcceptsLightingColour(const ProfileRecord& profile);
// Whether the red, green and blue edits are in use: for effect 6, and for effects 0 and 5 while they do not cycle.
bool LightingEditsInUse(const ProfileRecord& profile);
// The colour the three edits spell: each text's leading decimal number (0 when there is none) clamped to 0..255.
ColorRef ColourFromEdits(const QString& red, const QString& green, const QString& blue);
// The colour the user typed into the red, green and blue edits over current: a channel whose edit was typed in is
// read as ColourFromEdits reads it, any other keeps its value in current. Nothing when no edit was typed in, so an
// edit that only shows a value never turns into a colour.
std::optional<ColorRef> ColourFromTypedEdits(ColorRef current, const std::array<std::optional<QString>, 3>& typed);

// Which lighting controls can be used. The brightness slider is the lighting's switch as well (0 is off), so it
// stays usable while the lighting is off whatever the effect; otherwise only effects with a brightness have it. The
// effect button and the speed slider work while the lighting is on.
struct LightingControlsEnabled {
    bool brightness = false;
    bool effect = false;
    bool speed = false;
};
LightingControlsEnabled EnabledLightingControls(const ProfileRecord& profile);

// The function a pick of the function menu stores: the sub-item for a pick inside one of the three groups, the item
// itself otherwise; nothing for a code the menu does not hold (a pick made up by another process).
std::optional<std::uint8_t> FunctionFromPick(int code, int subCode);

// The number of buttons that have a row on the button page; the seventh is kept but never shown.
inline constexpr int kShownButtons = 6;

} // namespace zq
