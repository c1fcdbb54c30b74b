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

MacroRecord MacroLibrary::ReadMacro(int section) const
{
    const IniFile ini(path());
    const QString s = SectionName(section);
    MacroRecord record;
    record.name = CleanName(ini.GetString(s, kName, QString()));
    record.events = ReadBlock(ini, s);
    record.repeatTimes = ini.GetInt(s, kRepeatTimes, 0);
    record.repeatType = ini.GetInt(s, kRepeatType, 0);
    return record;
}

bool MacroLibrary::WriteMacro(int section, bool isNew, const QString& name, int repeatTimes, int repeatType,
                              const MacroEventBlock& events) const
{
    if (section < 0)
        return false;
    IniFile ini(path());
    if (isNew && !AppendPosition(ini, section))
        return false;
    const QString s = SectionName(section);
    ini.WriteString(s, kName, CleanName(name));
    ini.WriteInt(s, kRepeatTimes, repeatTimes);
    ini.WriteInt(s, kRepeatType, repeatType);
    ini.WriteStruct(s, kMacro, &events, sizeof events);
    return ini.Commit();
}

} // namespace zq
