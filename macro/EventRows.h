#pragma once
// What the macro editor's list shows for a sequence: one row per event, a key or button action by its name as a
// press or a release, a delay as "<prefix><ms> <suffix>", and a single placeholder row for an empty sequence. The
// prefix and suffix come from the skin; drawing the rows is the list's.

#include "macro/MacroGroups.h"

#include <QString>

#include <vector>

namespace zq {

enum class EventRowKind { Placeholder = -1, Delay = 128, Press = 137, Release = 138 };

struct EventRow {
    QString text;
    EventRowKind kind = EventRowKind::Placeholder;
    friend bool operator==(const EventRow&, const EventRow&) = default;
};

struct DelayWords {
    QString prefix;
    QString suffix;
};

QString DelayRowText(int milliseconds, const DelayWords& words);
EventRow RowOf(const MacroEvent& event, const DelayWords& words);
// The rows of the sequence's events, or the placeholder alone when it is empty.
std::vector<EventRow> RowsOf(const MacroGroups& events, const DelayWords& words);

} // namespace zq
