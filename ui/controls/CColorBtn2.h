#pragma once
// One colour swatch: grey source images tinted with a colour (grey level as the colour's strength and as alpha),
// drawn over a private cut of the backdrop with a constant opacity, with a selected look and an optional follower that
// takes the same tint. Which colour a swatch shows and which one is selected is left to the owner.

#include "ui/controls/CBitmapBtn2.h"
#include "ui/skin/BackdropCut.h"

#include <QImage>
#include <QPointer>
#include <QRect>

namespace zq {

class CColorBtn2 : public CBitmapBtn2 {
    Q_OBJECT

public:
    explicit CColorBtn2(QWidget* parent = nullptr);

    // The grey sources: the idle look, the selected look ("_normal2.png") and the untinted disabled look.
    void SetSourceImages(const QImage& normal, const QImage& second, const QImage& disable);
    // The private background is rect of the backdrop as it is when drawn; the backdrop must outlive the control.
    void CutBackground(const QImage& backdrop, const QRect& rect);

    // Tints both grey sources and repaints; followers are tinted by SetSwatchColor.
    void SetTint(int red, int green, int blue);
    QRgb Tint() const { return tint_; }

    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    // The constant opacity of the swatch image over its background; repaints only on a change.
    void SetOpacity(quint8 opacity);
    // A disabled swatch keeps its tinted look instead of the disable image.
    void SetDisableSuppressed(bool suppressed);

    void SetFollower(CColorBtn2* follower) { follower_ = follower; }
    CColorBtn2* Follower() const { return follower_; }

    // Every pixel of grey with level g (its first byte, blue) becomes (channel / 255 * g) per channel, truncated, with
    // alpha g; the ratios in single precision.
    static QImage TintImage(const QImage& grey, int red, int green, int blue);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BackdropCut background_;
    QImage greyNormal_, greySecond_, disable_;
    QImage tintedNormal_, tintedSecond_;
    QRgb tint_ = qRgb(255, 255, 255);
    quint8 opacity_ = 255;
    bool selected_ = false;
    bool disableSuppressed_ = false;
    QPointer<CColorBtn2> follower_;
};

} // namespace zq
