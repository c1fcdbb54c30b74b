#pragma once
// How a key held down reaches the capture. X11 repeats a held key as a release and a press each time, which Qt marks
// as repeats only when both have arrived by the time it looks; asked to, the X server repeats it as presses alone,
// which the recorder drops as the same report again. Elsewhere repeats come marked, and this does nothing.

namespace zq::hook {

class HeldKeyRepeat {
public:
    HeldKeyRepeat() = default;
    HeldKeyRepeat(const HeldKeyRepeat&) = delete;
    HeldKeyRepeat& operator=(const HeldKeyRepeat&) = delete;
    ~HeldKeyRepeat() { AsPressesOnly(false); }

    // On: a held key repeats as presses only, for the whole program. Off: as it did before.
    void AsPressesOnly(bool on);

private:
    bool on_ = false;
    bool before_ = false; // the program's own setting, while on
};

} // namespace zq::hook
