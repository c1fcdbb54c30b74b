#pragma once
// Page ids, timer ids, command ids, message numbers, window results and the fixed geometry and colours of the main
// window and its pages. What each id makes the window do is left to CPeltaDlg and the page classes.

#include "platform/Messages.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace zq {

// Pages.
inline constexpr int kPageButtons = 100001;
inline constexpr int kPageSensitivity = 100002;
inline constexpr int kPageLighting = 100004;

// Timers of the main window.
inline constexpr int kTimerRowHover = 4; // row highlight on the button page
inline constexpr int kRowHoverIntervalMs = 200;
inline constexpr int kTimerColourEdits = 40001; // applies the red, green and blue edits of the lighting page
inline constexpr int kColourEditsDelayMs = 1000;

// Command ids of the main window's buttons, the skin key plus a base per section: the part that makes a button binds
// its click to its own handler under the id.
inline constexpr int kCmdMainBase = 1000; // MAIN key k -> 1000 + k
inline constexpr int kCmdPreferences = 1001;
inline constexpr int kCmdMinimise = 1002;
inline constexpr int kCmdClose = 1003;
inline constexpr int kCmdApplyAndClose = 1004;
inline constexpr int kCmdApply = 1005;
inline constexpr int kCmdCancel = 1006;
inline constexpr int kCmdTabButtons = 1007;
inline constexpr int kCmdTabSensitivity = 1008;
inline constexpr int kCmdTabLighting = 1009;
inline constexpr int kCmdMacroTab = 1010;
inline constexpr int kCmdRecoilTab = 1011;
inline constexpr int kCmdProfilePicture = 1012; // .. 1017, one per profile slot
inline constexpr int kCmdLibraryNew = 1031;
inline constexpr int kCmdLibraryEdit = 1032;
inline constexpr int kCmdLibraryDelete = 1033;
inline constexpr int kCmdLibraryImport = 1034;
inline constexpr int kCmdLibraryExport = 1035;
inline constexpr int kCmdImportProfile = 1041;
inline constexpr int kCmdExportProfile = 1042;
inline constexpr int kCmdProfileName = 1051; // .. 1056
inline constexpr int kCmdDpiValue = 1211;    // .. 1214, the hidden DPI menu button of stage 0..3
inline constexpr int kCmdEnhanceOn = 1261;   // shown while enhanced precision is off
inline constexpr int kCmdEnhanceOff = 1262;
inline constexpr int kCmdPageScrollOn = 1263; // shown while page scrolling is off
inline constexpr int kCmdPageScrollOff = 1264;
inline constexpr int kCmdColourEdit = 1303; // .. 1305, red, green and blue
inline constexpr int kCmdLightEffect = 1306;
inline constexpr int kCmdCycleOn = 1307;
inline constexpr int kCmdCycleOff = 1308;
inline constexpr int kCmdResetProfile = 1309;
inline constexpr int kCmdSwatch = 1321; // .. 1344, palette colour 0..23
// A command with every bit of its id set closes the window.
inline constexpr int kCmdAllBits = 0xFFFF;

// Slider ids: the page that makes a slider binds its reports to its own handler under the id.
inline constexpr int kSliderPointerSpeed = 10000;
inline constexpr int kSliderScrollSpeed = 10001;
inline constexpr int kSliderDoubleClick = 10002;
inline constexpr int kSliderBrightness = 10003;
inline constexpr int kSliderLightSpeed = 10004;
inline constexpr int kSliderDpiStage = 10005;
inline constexpr int kSliderPollRate = 10006;

// Library commands, from the command buttons and the edit menus of the lists' rows.
inline constexpr int kLibraryEdit = 112;
inline constexpr int kLibraryExport = 113;
inline constexpr int kLibraryDelete = 114;
inline constexpr int kLibraryNew = 115;
inline constexpr int kLibraryImport = 116;

// Menu codes beside the button function codes: DPI values and lighting effects.
inline constexpr int kDpiPickFirst = 0;
inline constexpr int kDpiPickLast = 4;
inline constexpr int kEffectPickFirst = 64;
inline constexpr int kEffectPickLast = 79;

// Results of the window's modal run.
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;

// Fixed geometry, client coordinates.
inline constexpr QRect kTopBand(0, 0, 1200, 127);
inline constexpr QRect kPageArea(QPoint(316, 175), QPoint(1169, 697));
inline constexpr QRect kSeparatorRect(541, 253, 430, 3);

// Colours and fonts of the drawn pages.
inline constexpr QRgb kPageTextColour = 0xFFFFFFFF;
inline constexpr QRgb kUnselectedLabelColour = 0xFF363636; // (54, 54, 54)
inline constexpr QRgb kSeparatorColour = 0xFF4D4D4D;       // (77, 77, 77)
inline constexpr QRgb kHoverFrameColour = 0xFFFF6761;      // (255, 103, 97)
inline constexpr int kHeadlineFontHeight = 21;
inline constexpr int kBodyFontHeight = 19;

// Skin sections of the main window.
inline const QString kSectionMain = QStringLiteral("MAIN");
inline const QString kSectionMouse = QStringLiteral("MOUSE");
inline const QString kSectionSensitivity = QStringLiteral("SENSITIVITY");
inline const QString kSectionLight = QStringLiteral("LIGHT");
inline const QString kSectionMainPic = QStringLiteral("MAIN_PIC");
inline const QString kSectionMousePic = QStringLiteral("MOUSE_PIC");
inline const QString kSectionLightPic = QStringLiteral("LIGHT_PIC");
inline const QString kSectionMouseText = QStringLiteral("MOUSE_TEXT");
inline const QString kSectionSensitivityText = QStringLiteral("SENSITIVITY_TEXT");
inline const QString kSectionLightText = QStringLiteral("LIGHT_TEXT");

} // namespace zq
