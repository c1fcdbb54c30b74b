/*
 * Turns the input reports of a recording into macro events. Record checks Follows against the last
 * report taken, then the room left, then Form's code, puts a delay before each event but the first
 * when delays are on, appends the event and remembers the report and its time. Modify uses the
 * same Follows and Form but only replaces a group's key and changes no state. lastMessage_,
 * lastFlags_ and lastTickMs_ are shared by Follows and Record, and Start clears only the time.
 */
#include "macro/MacroRecorder.h"

#include "macro/EventCode.h"
#include "macro/HookReport.h"
#include "macro/KeyNames.h"

#include <algorithm>
#include <optional>

namespace zq {

namespace {

using namespace HookReport;

// The flags a button transition is remembered with, as a key's would be.
constexpr qint64 kPressFlags = 1;
// Unlike kPressFlags it fails IsKeyPressFlags, so after a button is let go Follows accepts a press
// of another key.
constexpr qint64 kReleaseFlags = 0x81;

bool IsButtonPress(qint64 message)
{
    return message == kLeftDown || message == kRightDown || message == kMiddleDown || message == kExtraDown;
}

bool IsButtonRelease(qint64 message)
{
    return message == kLeftUp || message == kRightUp || message == kMiddleUp || message == kExtraUp;
}

bool IsKeyPressFlags(qint64 flags)
{
    return flags == 0 || flags == 1;
}

// The event code of a report, and whether it is a press; nothing for a code without a name.
struct FormedEvent {
    std::uint8_t code;
    bool press;
};
std::optional<FormedEvent> Form(qint64 wParam, qint64 lParam)
{
    std::uint8_t code = 0;
    bool press = true;
    if (IsButtonPress(wParam) || IsButtonRelease(wParam)) {
        press = IsButtonPress(wParam);
        // A release's message is taken to be its press's plus one, as Follows also expects, so
        // press and release map to one code.
        const qint64 down = press ? wParam : wParam - 1;
        // Any extra button whose lParam is not kFirstExtraButton records as ForwardButton.
        code = down == kLeftDown             ? EventCode::LeftButton
               : down == kRightDown          ? EventCode::RightButton
               : down == kMiddleDown         ? EventCode::MiddleButton
               : lParam == kFirstExtraButton ? EventCode::BackButton
                                             : EventCode::ForwardButton;
    } else {
        code = KeyCodeOf(static_cast<int>(wParam));
        press = (lParam & kKeyReleaseFlag) == 0;
    }
    if (EventName(code).isEmpty())
        return std::nullopt;
    return FormedEvent{code, press};
}

} // namespace

bool MacroRecorder::Follows(qint64 wParam, qint64 lParam) const
{
    // Auto-repeat sends the same report again.
    if (wParam == lastMessage_ && lParam == lastFlags_)
        return false;
    if (IsButtonPress(wParam))
        return !IsButtonPress(lastMessage_);
    if (IsButtonRelease(wParam))
        return lastMessage_ == wParam - 1;
    if (lastMessage_ == -1 || lastMessage_ == wParam)
        return true;
    // Another key only after the last one was let go, and only with a press.
    return !IsKeyPressFlags(lastFlags_) && IsKeyPressFlags(lParam);
}

MacroRecorder::Outcome MacroRecorder::Record(MacroGroups& events, qint64 wParam, qint64 lParam, DelayMode mode,
                                             int fixedDelayMs, qint64 nowMs)
{
    if (!Follows(wParam, lParam))
        return Outcome::Ignored;
    const bool withDelays = mode != DelayMode::None;
    // With delays every event but the first brings a delay, so two free entries are needed: at
    // kEventsPerBlock - 2 entries the delay and the event fill the block exactly.
    if (events.Count() >= kEventsPerBlock || (withDelays && events.Count() >= kEventsPerBlock - 1))
        return Outcome::Full;
    const std::optional<FormedEvent> event = Form(wParam, lParam);
    if (!event)
        return Outcome::Ignored;
    if (events.Count() > 0 && withDelays) {
        // With no time remembered yet, the delay counts from now and is 0.
        if (lastTickMs_ == 0)
            lastTickMs_ = nowMs;
        const qint64 delay = mode == DelayMode::Recorded ? nowMs - lastTickMs_ : fixedDelayMs;
        events.Append(EventCode::DelayEvent(static_cast<int>(std::clamp<qint64>(delay, 0, EventCode::kMaxDelay))));
    }
    events.Append({event->code, 0, static_cast<std::uint16_t>(event->press ? 1 : 0)});
    lastTickMs_ = nowMs;
    lastMessage_ = wParam;
    const bool button = IsButtonPress(wParam) || IsButtonRelease(wParam);
    // Buttons are remembered with key-like flags so that Follows treats them as keys.
    lastFlags_ = button ? (event->press ? kPressFlags : kReleaseFlags) : lParam;
    return Outcome::Recorded;
}

bool MacroRecorder::Modify(MacroGroups& events, int row, qint64 wParam, qint64 lParam) const
{
    if (!Follows(wParam, lParam) || row < 0 || row >= events.Count() ||
        events.Events().events[static_cast<std::size_t>(row)].code == EventCode::Delay)
        return false;
    const std::optional<FormedEvent> event = Form(wParam, lParam);
    return event && events.Replace(row, event->code);
}

} // namespace zq
