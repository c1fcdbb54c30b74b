/*
 * Sets up the shared event library for macros: sections named "MacroProfile<n>", every position
 * removable, no extra key, and buttons that take a macro's repeat pair along. WriteMacro stores
 * one macro's name, repeat settings and event block in its section.
 */
#include "macro/MacroLibrary.h"

namespace zq {

namespace {

constexpr int kFirstRemovable = 0; // every macro may be removed
constexpr int kNoMacroText = 0x92;
constexpr bool kButtonRepeats = true;

} // namespace

MacroLibrary::MacroLibrary(QString path, TextLookup text)
    : EventLibrary(Layout{"MacroProfile", kDefaultNameText, FunctionCode::Macro, kFirstRemovable, nullptr, 0, kNoMacroText,
                          kButtonRepeats},
                   std::move(path), std::move(text))
{
}

bool MacroLibrary::WriteMacro(int section, bool isNew, const QString& name, int repeatTimes, int repeatType,
                              const MacroEventBlock& events) const
{
    // False, with nothing written, for a negative section or a new entry in a full library.
    return WriteSection(section, isNew, [&](IniFile& ini, const QString& s) {
        ini.WriteString(s, kName, CleanName(name));
        ini.WriteInt(s, kRepeatTimes, repeatTimes);
        ini.WriteInt(s, kRepeatType, repeatType);
        ini.WriteStruct(s, kMacro, &events, sizeof events);
    });
}

} // namespace zq
