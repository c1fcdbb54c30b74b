#pragma once
// Message numbers, notification codes, timer ids and control ids of the skinned controls: what the controls send to
// their parents and what they accept. What a parent does with a notification is left to the parent.

#include "platform/Messages.h"

#include <QtGlobal>

namespace zq {

// Window messages.
inline constexpr quint32 kMsgCommand = 0x0111;         // wParam: id | code << 16, lParam: the control's handle
inline constexpr quint32 kMsgHScroll = 0x0114;         // wParam: request | position << 16, lParam: the bar
inline constexpr quint32 kMsgVScroll = 0x0115;         // the same for a vertical bar, and the wheel of list buttons
inline constexpr quint32 kMsgSliderValue = 0x0446;     // wParam: value, lParam: the slider's id
inline constexpr quint32 kMsgEditChar = 0x0448;        // wParam: 0, lParam: the edit's id
inline constexpr quint32 kMsgMenuPick = 0x0501;        // see MenuPicks.h for the packing
inline constexpr quint32 kMsgListPress = 0x3420;       // wParam: row under the pointer, lParam: 0
inline constexpr quint32 kMsgListDoubleClick = 0x3419; // wParam: row under the pointer, lParam: 0
inline constexpr quint32 kMsgSlotPointerMove = 0x0510; // a menu slot's pointer, wParam: screen x, lParam: screen y

// Notification codes in the high word of kMsgCommand's wParam.
inline constexpr int kNotifyClicked = 0;
inline constexpr int kNotifyDoubleClicked = 5;

// Scroll requests in the low word of kMsgVScroll / kMsgHScroll's wParam.
inline constexpr int kScrollLineUp = 0;
inline constexpr int kScrollLineDown = 1;
inline constexpr int kScrollPageUp = 2;
inline constexpr int kScrollPageDown = 3;
inline constexpr int kScrollThumbPosition = 4;
inline constexpr int kScrollThumbTrack = 5;
inline constexpr int kScrollTop = 6;
inline constexpr int kScrollBottom = 7;

// Timer ids and intervals.
inline constexpr int kTimerBubble = 1001; // slider: hides the value bubble once the pointer left the thumb
inline constexpr int kBubbleIntervalMs = 500;
inline constexpr int kTimerScrollDelay = 200; // scroll bar: first repeat of a held arrow or track
inline constexpr int kScrollDelayMs = 500;
inline constexpr int kTimerScrollRepeat = 100; // scroll bar: the repeats after it
inline constexpr int kScrollRepeatMs = 100;

// The shortest spacing of two click notifications of one button.
inline constexpr quint32 kClickSpacingMs = 500;

inline constexpr platform::WParam MakeWParam(int low, int high)
{
    return static_cast<platform::WParam>((static_cast<quint32>(high & 0xFFFF) << 16) |
                                         static_cast<quint32>(low & 0xFFFF));
}
inline constexpr int LowWord(qint64 value)
{
    return static_cast<int>(value & 0xFFFF);
}
inline constexpr int HighWord(qint64 value)
{
    return static_cast<int>((value >> 16) & 0xFFFF);
}

} // namespace zq
