#pragma once
// A control's private background: a rectangle of its window's backdrop, cut when the control is drawn and again
// whenever the backdrop has changed since. A control can so be made before its window's backdrop is composed, and
// follows a new backdrop without being laid out again.

#include <QImage>
#include <QRect>

namespace zq {

class BackdropCut {
public:
    // The cut becomes rect of backdrop; backdrop must outlive every later use of the cut.
    void Set(const QImage& backdrop, const QRect& rect);
    // The rectangle as the backdrop holds it now; parts outside the backdrop are transparent. While the backdrop is
    // still empty, the last cut made (none at first).
    const QImage& Image() const;

private:
    const QImage* backdrop_ = nullptr;
    QRect rect_;
    mutable QImage cut_;
    mutable qint64 cutFrom_ = 0; // the backdrop's key when cut_ was made; 0 before any cut
};

} // namespace zq
