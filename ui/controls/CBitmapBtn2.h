#pragma once
// The base of the colour swatch: the shared button input (hover, press, click notifications) with a caption and its
// colours, but none of the state images of CBitmapBtn. The tinted look is left to CColorBtn2.

#include "ui/controls/SkinButtonBase.h"

#include <QColor>

namespace zq {

class CBitmapBtn2 : public SkinButtonBase {
    Q_OBJECT

public:
    explicit CBitmapBtn2(QWidget* parent = nullptr) : SkinButtonBase(parent) {}

    void SetCaption(const QString& text)
    {
        if (caption_ != text) {
            caption_ = text;
            update();
        }
    }
    QString Caption() const { return caption_; }
    void SetTextColors(const QColor& normal, const QColor& hover)
    {
        normalText_ = normal;
        hoverText_ = hover;
        update();
    }
    void SetFontHeight(int pixels) { fontHeight_ = pixels; }

protected:
    QString caption_;
    int fontHeight_ = 19;
    QColor normalText_{208, 208, 208};
    QColor hoverText_{0, 0, 0};
    QColor pressedText_{255, 255, 255};
};

} // namespace zq
