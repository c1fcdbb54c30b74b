#pragma once
// What the live configuration announces to whoever shows it, one typed handler per kind of change; a listener
// refreshes itself from the configuration and ignores what it does not show.

namespace zq {

// The fields of a profile one named edit changes together.
enum class ProfileFieldGroup {
    DpiValues,     // the DPI of the four stages (0 switches a stage off)
    DpiColours,    // the colours of the four stages
    DpiStage,      // the stage in use
    PollRate,      // the polling rate
    Speeds,        // pointer, scroll and double-click speeds
    Precision,     // the enhanced precision switch
    PageScroll,    // the page scrolling switch
    Brightness,    // the lighting's brightness and with it its on/off switch
    LightSpeed,    // the speed of the lighting effect
    LightEffect,   // the lighting effect
    LightColour,   // the seven lighting colours
    ColourCycling, // the colour cycling switch
    CycleSlot,     // the colour slot selected in the cycle
    Name,          // the profile's name
    Picture,       // the profile's picture
};

// The fields of the settings shared by every profile.
enum class SettingChange {
    Background, // the main window's picture
    Language,   // the language of the windows
    Notice,     // the on-screen notice switch
};

enum class Library { Macros, Recoils };

class LiveListener {
public:
    virtual ~LiveListener() = default;
    // A load, an apply, a reset, an import or another current profile: anything shown may have changed.
    virtual void OnEverythingChanged() {}
    // What a button of the current profile does.
    virtual void OnButtonFunctionsChanged() {}
    // The fields of the profile in slot changed by a named edit.
    virtual void OnProfileChanged(int /*slot*/, ProfileFieldGroup) {}
    // A setting shared by every profile changed.
    virtual void OnSettingChanged(SettingChange) {}
    // The entries of the macro or the recoil library: their names, their number, their order.
    virtual void OnLibraryChanged(Library) {}
    // The mouse reports stage as the DPI stage in use (of any profile).
    virtual void OnDpiStageReported(int) {}
    // The current profile's stage was out of range and is the first stage again.
    virtual void OnDpiStageRepaired() {}
};

} // namespace zq
