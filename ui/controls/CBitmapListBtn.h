#pragma once
// One slot of a drop-down menu: its state image copied whole, an optional marker (the sub-list arrow) with black as
// the transparent colour, and a caption laid out for the system language. It hands every pointer move to its menu,
// which decides about sub-lists; what an item means is left to the menu.

#include "ui/controls/CBitmapBtnEx.h"

#include <QFont>
#include <QLocale>
#include <QPoint>
#include <QRect>

namespace zq {

class CBitmapListBtn : public CBitmapBtnEx {
    Q_OBJECT

public:
    explicit CBitmapListBtn(QWidget* parent = nullptr);

    // The marker and its place in the client area; a null image removes it. Repaints only on a change.
    void SetMarker(const QImage& marker, int x, int y);
    bool HasMarker() const { return !marker_.isNull(); }

    // Caption height for the system's language: 23 for Arabic, 17 for Japanese, else the button's font height.
    static int CaptionHeightFor(QLocale::Language language, int fontHeight);
    // Whether the caption, laid out as the slot draws it, loses its end to the ellipsis.
    bool CaptionIsCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QFont CaptionFont() const;
    QRect CaptionBox() const { return rect().adjusted(indent_, 0, 0, 0); }

    QImage marker_;
    qint64 markerSource_ = 0; // cache key of the image given, to spot a repeated call
    QPoint markerPos_;
};

} // namespace zq
