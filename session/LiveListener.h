#pragma once
// What the live configuration announces to whoever shows it, one typed handler per kind of change; a listener
// refreshes itself from the configuration and ignores what it does not show.

namespace zq {

class LiveListener {
public:
    virtual ~LiveListener() = default;
    // A load, an apply, a reset, an import or another current profile: anything shown may have changed.
    virtual void OnEverythingChanged() {}
    // What a button of the current profile does.
    virtual void OnButtonFunctionsChanged() {}
    // The entries of the macro or the recoil library: their names, their number, their order.
    virtual void OnLibraryChanged() {}
    // The mouse reports stage as the DPI stage in use (of any profile).
    virtual void OnDpiStageReported(int) {}
    // The current profile's stage was out of range and is the first stage again.
    virtual void OnDpiStageRepaired() {}
};

} // namespace zq
