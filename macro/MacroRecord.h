#pragma once
// One macro as the macro editor reads it from its section of the library file: name, repeat setting and the
// event block. Reading and writing it is MacroLibrary's job; editing the events is the editor's.

#include "core/MacroEvent.h"

#include <QString>

namespace zq {

struct MacroRecord {
    QString name;
    int repeatTimes = 0; // the count of repeat type 1, 0 .. 15
    int repeatType = 0;  // 0 .. 3, carried out by the device
    MacroEventBlock events;

    int eventCount() const { return events.EventCount(); }
};

} // namespace zq
