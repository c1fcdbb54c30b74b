#pragma once
// What the macro editor records from the input reports that reach it while recording, without a window: which
// reports it takes (one key or button at a time, each press followed by its own release, auto-repeat dropped), the
// delays it puts between them, where the sequence is full, and the key a modify-recording gives the selected group.
// Whether a recording runs, and the click that stops it, are the editor's.
// A report is what the input capture sends, as HookReport.h describes it.

#include "macro/MacroGroups.h"

#include <QtGlobal>

namespace zq {

class MacroRecorder {
public:
    enum class DelayMode { Recorded = 0, Fixed = 1, None = 2 };
    enum class Outcome {
        Ignored,  // nothing recorded
        Recorded, // the event (after its delay) was added
        Full,     // no room: the recording must stop and say so
    };

    // A new recording: the time of the last event is forgotten. The last report taken stays, as long as the editor
    // is open.
    void Start() { lastTickMs_ = 0; }

    // Records a report at nowMs into events. fixedDelayMs is the fixed-delay field's value, used in DelayMode::Fixed.
    Outcome Record(MacroGroups& events, qint64 wParam, qint64 lParam, DelayMode mode, int fixedDelayMs, qint64 nowMs);
    // A modify-recording: a report that would be taken replaces the key of the row's group instead (not on a delay
    // row). True when the group changed. The last report taken stays as it was.
    bool Modify(MacroGroups& events, int row, qint64 wParam, qint64 lParam) const;

private:
    // Whether the report may follow the last one taken.
    bool Follows(qint64 wParam, qint64 lParam) const;

    qint64 lastMessage_ = -1; // the last report taken: wParam, and the flags it was remembered with
    qint64 lastFlags_ = -1;
    qint64 lastTickMs_ = 0; // when the last event was recorded; 0 for none
};

} // namespace zq
