#pragma once
// Describes a profile in readable text, one "key: value" line per setting the device acts on, with the events
// embedded in macro and recoil buttons decoded (key names, press and release, delays, bullets). It only formats:
// loading profiles and deciding where the text goes are the callers' business.

#include "core/MacroEvent.h"
#include "core/ProfileSet.h"

#include <QString>
#include <QStringList>

namespace zq {

class ProfileReport {
public:
    // Name, DPI stages with their colours and the current stage, polling rate, lighting, speeds and every button.
    // Each line ends with '\n'; a button's decoded events follow its line, indented by two spaces. Keys:
    //   name, dpi-stage-0..3 ("800 #00FF00", "off #0000FF"), dpi-current ("1 (1600)"), polling-rate ("500 Hz"),
    //   lighting, lighting-effect ("3 rainbow-wave"), lighting-brightness, lighting-speed, lighting-cycle,
    //   lighting-colours, lighting-cycle-colours (seven "#RRGGBB" each), pointer-speed, pointer-enhance,
    //   scroll-speed, scroll-by-page, double-click-speed, button-1..7 (see DescribeButton).
    static QString Describe(const ProfileRecord& profile);

    // "0xA0 primary-click"; macro buttons add "library 3, repeat type 1 count 2, 5 events", recoil buttons
    // "library 0, 2 bullets". Unknown codes read "unknown", code 0 "none".
    static QString DescribeButton(const ButtonAssignment& button);

    // The events of a macro button ("A press", "delay 50 ms") or the bullets of a recoil button
    // ("bullet 1: delay 40 ms, horizontal 0, vertical -27"); empty for every other function.
    static QStringList DescribeEvents(const ButtonAssignment& button);

    // One macro event: "<name> press", "<name> release" or "delay <n> ms"; a code without a name reads "key 0x5F".
    static QString DescribeEvent(const MacroEvent& event);

    // "#RRGGBB" of a 0x00BBGGRR colour.
    static QString ColourText(ColorRef colour);

    // DPI of a DPI table index as text: "800", "off" for 0, "invalid" outside the table.
    static QString DpiText(int dpiIndex);

    // DPI of the current stage; 0 when that stage is off or there is no such stage.
    static int CurrentDpi(const ProfileRecord& profile);
};

} // namespace zq
