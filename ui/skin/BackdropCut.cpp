#include "ui/skin/BackdropCut.h"

#include "ui/skin/ImageLoading.h"

namespace zq {

void BackdropCut::Set(const QImage& backdrop, const QRect& rect)
{
    backdrop_ = &backdrop;
    rect_ = rect;
    cutFrom_ = 0;
}

const QImage& BackdropCut::Image() const
{
    // An image's key changes with every change of its pixels, so an unchanged key means the cut is still true.
    if (backdrop_ && !backdrop_->isNull() && backdrop_->cacheKey() != cutFrom_) {
        CopyBitmapRect(cut_, *backdrop_, rect_.left(), rect_.top(), rect_.right() + 1, rect_.bottom() + 1);
        cutFrom_ = backdrop_->cacheKey();
    }
    return cut_;
}

} // namespace zq
