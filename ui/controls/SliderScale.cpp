#include "ui/controls/SliderScale.h"

#include <algorithm>

namespace zq {

SliderScale::SliderScale(int length, int thumbWidth, int minimum, int maximum)
    : length_(length), thumbWidth_(thumbWidth), minimum_(minimum), maximum_(maximum),
      step_(maximum > minimum ? static_cast<float>(length - thumbWidth) / static_cast<float>(maximum - minimum) : 0.0f)
{
}

int SliderScale::ThumbX(int value) const
{
    // An empty range (or no room to move) leaves the thumb at the left edge instead of dividing by zero.
    if (step_ <= 0.0f)
        return 0;
    return static_cast<int>(step_ * static_cast<float>(value - minimum_));
}

int SliderScale::ValueAt(int pointerX) const
{
    const int c = pointerX - thumbWidth_ / 2;
    if (c > length_ - thumbWidth_)
        return maximum_;
    if (c < thumbWidth_ / 2 || step_ <= 0.0f)
        return minimum_;
    const int value = minimum_ + static_cast<int>(static_cast<float>(c) / step_ + kRounding);
    return std::min(value, maximum_);
}

} // namespace zq
