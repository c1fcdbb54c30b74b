#pragma once
// Titles of the windows that other processes look for, and the numbers of the messages that cross process
// boundaries. What each side does on a message lives with that side.

#include <QSet>
#include <QString>
#include <QtGlobal>

namespace zq {

inline const QString kMainWindowTitle = QStringLiteral("Quarvel ZQ4105");
inline const QString kCompanionTitle = QStringLiteral("Quarvel ZQ4105_Hid");
inline const QString kPreferenceTitle = QStringLiteral("Quarvel ZQ4105_Preference");
inline const QString kWarningTitle = QStringLiteral("Quarvel ZQ4105_Warning");
inline const QString kMacroEditorTitle = QStringLiteral("Quarvel ZQ4105_Macro");
inline const QString kColorPickerTitle = QStringLiteral("Quarvel ZQ4105_Infomation");

// Name of the lock that keeps the tool to one running copy.
inline const QString kSingleInstanceName = QStringLiteral("Quarvel ZQ4105");
// Name of the lock that keeps the companion to one running copy per user (not the tool's own lock).
inline const QString kCompanionInstanceName = QStringLiteral("Quarvel ZQ4105_Hid");

// Sent to the companion.
inline constexpr quint32 kMsgSettingsWritten = 1279; // the settings file holds the configuration to apply
inline constexpr quint32 kMsgProfileReset = 1281;    // the shown profile was reset

// Accepted by the main window from other processes.
inline constexpr quint32 kMsgPing = 1044;
inline constexpr quint32 kMsgReload = 1285;
inline constexpr quint32 kMsgShowDpiStage = 1286; // wParam slot, lParam stage
inline constexpr quint32 kMsgReloadToo = 1287;
inline constexpr quint32 kMsgQuit = 1321;
inline constexpr quint32 kMsgOsdSwitch = 1322; // wParam new Show_OSD
inline constexpr quint32 kMsgCloseAll = 2325;  // with wParam kCloseAllConfirm or kCloseAllConfirmToo
inline constexpr qint64 kCloseAllConfirm = 2326;
inline constexpr qint64 kCloseAllConfirmToo = 2327;

// Every number the main window takes from another process; the rest of its messages are its own business.
inline const QSet<quint32> kMainWindowMessagesFromOthers = {kMsgPing, kMsgReload,    kMsgShowDpiStage, kMsgReloadToo,
                                                            kMsgQuit, kMsgOsdSwitch, kMsgCloseAll};

} // namespace zq
