#pragma once
// Small builders shared by the macro and recoil library tests: event blocks, their INI blob, and a library
// object for a file in a test's private folder.

#include "core/IniFile.h"
#include "core/MacroEvent.h"

#include <QString>

#include <initializer_list>

namespace zq::test {

inline MacroEventBlock Events(std::initializer_list<MacroEvent> events)
{
    MacroEventBlock block;
    int i = 0;
    for (const MacroEvent& event : events)
        block.events[i++] = event;
    return block;
}

inline QString Blob(const MacroEventBlock& block)
{
    return IniFile::EncodeStruct(&block, sizeof block);
}

// Stand-in for the skin's numbered texts; a wrong number shows in the result.
inline QString TestText(int number)
{
    switch (number) {
    case 144:
        return QStringLiteral("Macro");
    case 145:
        return QStringLiteral("Recoil");
    default:
        return QStringLiteral("text%1").arg(number);
    }
}

} // namespace zq::test
