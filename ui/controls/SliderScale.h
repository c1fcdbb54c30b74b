#pragma once
// The value arithmetic of the horizontal slider, in single precision as the tool does it: where the thumb sits for a
// value and which value a pointer position means. Drawing and input are left to CPngHSliderBar.

namespace zq {

class SliderScale {
public:
    // length: the slider's width L; thumbWidth: T; the value range.
    SliderScale(int length, int thumbWidth, int minimum, int maximum);

    // x of the thumb's left edge: trunc(step * (value - minimum)), step = (L - T) / (maximum - minimum).
    int ThumbX(int value) const;
    // The value under a pointer at x in the slider's own coordinates: c = x - T / 2; beyond L - T the maximum, below
    // T / 2 the minimum, else minimum + trunc(c / step + 0.5), at most the maximum.
    int ValueAt(int pointerX) const;

    // Added before truncation when a position becomes a value.
    static constexpr float kRounding = 0.5f;

private:
    int length_;
    int thumbWidth_;
    int minimum_;
    int maximum_;
    float step_;
};

} // namespace zq
