#pragma once
// Numbers of the secondary dialogs: the warnings the warning dialog shows and its result values. Which warning a
// caller raises and what it does with the answer is left to the caller.

namespace zq {

// Warning numbers: the key in the skin file's WARN_TEXT section.
inline constexpr int kWarnLastPrimaryClick = 11;
inline constexpr int kWarnLibraryFull = 13;
inline constexpr int kWarnMacroFull = 14;
inline constexpr int kWarnDuplicateProfileName = 16;
inline constexpr int kWarnTooManyMacroButtons = 17;
inline constexpr int kWarnEntryInUse = 18;
inline constexpr int kWarnConfirmReset = 19; // the only one with OK and cancel
inline constexpr int kWarnSettingsNotSaved = 20;
inline constexpr int kWarnMacrosNotSaved = 21; // the macro library file could not be written
inline constexpr int kWarnExportNotSaved = 22; // the chosen profile exchange file could not be written
inline constexpr int kWarnPictureUnreadable = 23; // a chosen picture file could not be decoded
inline constexpr int kWarnNoDocumentViewer = 24;  // no program opened the help document; its path follows the text
inline constexpr int kWarnRecoilsNotSaved = 25;   // the recoil library file could not be written
inline constexpr int kWarnEntryExportNotSaved = 26; // an entry's exchange file could not be written; its path follows
inline constexpr int kWarnExchangeUnreadable = 27;  // a chosen exchange file is no readable text; its path follows
inline constexpr int kWarnNotInEffect = 28; // the settings were saved, but no companion answered, started or not

// Results of a modal dialog run.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 0;

} // namespace zq
