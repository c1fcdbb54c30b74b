#pragma once
// The base of the two list buttons: a CBitmapBtn whose wheel turns are posted to the parent as line scrolls, so a
// list of buttons scrolls under the wheel. Painting is left to CPngListBtn and CBitmapListBtn.

#include "ui/controls/CBitmapBtn.h"

namespace zq {

class CBitmapBtnEx : public CBitmapBtn {
    Q_OBJECT

public:
    explicit CBitmapBtnEx(QWidget* parent = nullptr) : CBitmapBtn(parent) {}

protected:
    bool WheelScrollsParent() const override { return true; }
};

} // namespace zq
