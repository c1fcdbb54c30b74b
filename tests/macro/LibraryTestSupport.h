#pragma once
// Small builders shared by the macro and recoil library tests: event blocks, their INI blob, and a library
// object for a file in a test's private folder.

#include "core/MacroEvent.h"

#include <QString>

#include <cstddef>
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

// The INI value of a block written from the format rules, not by the encoder under test: every byte in memory
// order as two upper-case hexadecimal digits, then the low byte of the sum of the bytes.
inline QString Blob(const MacroEventBlock& block)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
    const auto hex = [](unsigned byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); };
    QString blob;
    unsigned sum = 0;
    for (std::size_t i = 0; i < sizeof block; ++i) {
        blob += hex(bytes[i]);
        sum += bytes[i];
    }
    return blob + hex(sum % 256);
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
