/*
 * Builds the macro editor's list rows from a sequence: a delay event reads as prefix, milliseconds
 * and suffix, any other event as its event name, and an empty sequence yields one default row of
 * placeholder kind.
 */
#include "macro/EventRows.h"

#include "macro/EventCode.h"
#include "macro/KeyNames.h"

namespace zq {

QString DelayRowText(int milliseconds, const DelayWords& words)
{
    return QStringLiteral("%1%2 %3").arg(words.prefix).arg(milliseconds).arg(words.suffix);
}

EventRow RowOf(const MacroEvent& event, const DelayWords& words)
{
    if (event.code == EventCode::Delay)
        return {DelayRowText(event.value, words), EventRowKind::Delay};
    // An odd value marks a press, an even one a release.
    return {EventName(event.code), (event.value & 1) ? EventRowKind::Press : EventRowKind::Release};
}

std::vector<EventRow> RowsOf(const MacroGroups& events, const DelayWords& words)
{
    std::vector<EventRow> rows;
    for (int i = 0; i < events.Count(); ++i)
        rows.push_back(RowOf(events.Events().events[static_cast<std::size_t>(i)], words));
    if (rows.empty())
        rows.push_back({});
    return rows;
}

} // namespace zq
