#pragma once
// The base of the skinned button family: four state images, a checked (selected) state, a caption with its colours,
// font and layout, and the plain painting used by the small list and dialog buttons. Input and notifications are
// SkinButtonBase's; the richer looks are left to CPngListBtn and CBitmapListBtn.

#include "ui/controls/SkinButtonBase.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace zq {

class CBitmapBtn : public SkinButtonBase {
    Q_OBJECT

public:
    explicit CBitmapBtn(QWidget* parent = nullptr);

    // Sets caption and indent (room for an icon on the left); repaints only when one of them changed. keepRightEdge
    // keeps the indent from being taken off the right side as well.
    void SetCaption(const QString& text, int indent, bool keepRightEdge = false);
    QString Caption() const { return caption_; }

    // Latches the down look (the selected member of a group); clears hover.
    void SetCheck(bool checked);
    bool IsChecked() const { return checked_; }

    void SetTextColors(const QColor& normal, const QColor& hover);
    void SetBold() { fontWeight_ = 700; }
    void SetFontHeight(int pixels) { fontHeight_ = pixels; }
    // 0 left, 1 centred.
    void SetAlignment(int mode) { alignment_ = mode; }

    // Each state image becomes a copy of `rect` of its source.
    void SetImages(const QImage& normal, const QImage& over, const QImage& down, const QImage& disable,
                   const QRect& rect);

    const QImage& NormalImage() const { return normal_; }

    // Caption colours as painted.
    QColor NormalTextColor() const { return normalText_; }
    int FontHeight() const { return fontHeight_; }
    int Alignment() const { return alignment_; }

protected:
    void paintEvent(QPaintEvent* event) override;

    QImage normal_, over_, down_, disable_;
    QString caption_;
    int indent_ = 0;
    bool keepRightEdge_ = false;
    bool checked_ = false;
    int alignment_ = 1;
    int fontWeight_ = 400;
    int fontHeight_ = 19;
    QColor highlight_{255, 255, 255};
    QColor normalText_{208, 208, 208};
    QColor hoverText_{0, 0, 0};
    QColor disabledText_{123, 123, 123};
    QColor pressedText_{255, 255, 255};
};

} // namespace zq
