#pragma once
// A profile whose every field, and every entry of every array, holds a value of its own that no default has, so that
// a field lost, swapped with another or read back from the wrong entry shows.

#include "core/ProfileSet.h"

namespace zq::test {

inline ProfileRecord ChangedProfile()
{
    ProfileRecord p;
    p.GroupID = 17;
    p.Profil_Name = QStringLiteral("Every field \u0159");
    p.DPI_Cur = 3;
    for (int d = 0; d < kDpiStages; ++d) {
        p.DPI_Color[d] = MakeColorRef(10 + d, 20 + d, 30 + d);
        p.DPI_Value[d] = 4 - d;
    }
    p.POLLRATE_VALUE = 0;
    p.Enable_light = 0;
    p.Cycle_enable = 1;
    p.light_type = 6;
    for (int d = 0; d < kLightColors; ++d) {
        p.light_Color[d] = MakeColorRef(200, d, 0x80);
        p.light_Cycle[d] = MakeColorRef(d, 200, 0x40);
    }
    // Colours travel as signed decimal numbers: one with the top bit set must come back as it was.
    p.light_Cycle[6] = 0x80000001;
    p.light_bright_colorID = 5;
    p.light_bright = 1;
    p.light_speed = 5;
    p.DBClick_Speed = 10;
    p.Scroll_Speed = 9;
    p.Mouse_Speed = 8;
    p.scroll_page = 1;
    p.mouse_enhance = 1;
    p.SYNCFilesPath = QStringLiteral("/pictures/every field.jpg");
    const std::uint8_t codes[kButtonsPerProfile] = {0xA1, 0xA0, 0xA6, 0xA7, 0xB4, 0xC7, 0xD2};
    for (int d = 0; d < kButtonsPerProfile; ++d) {
        p.ExePath[d] = QStringLiteral("/opt/game%1/bin/run").arg(d);
        p.ExeName[d] = QStringLiteral("run%1").arg(d);
        ButtonAssignment& button = p.ButtonAssigned[d];
        button.functionCode = codes[d];
        button.eventCount = 1;
        button.events.events[0] = {static_cast<std::uint8_t>(0x04 + d), 0, 1};
        button.repeatType = static_cast<std::uint8_t>(d);
        button.repeatCount = static_cast<std::uint8_t>(10 + d);
        button.reserved3 = 0x33;
        button.reserved374[1] = 0x44;
        button.libraryIndex = 20 + d;
    }
    return p;
}

} // namespace zq::test
