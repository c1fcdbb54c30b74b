#pragma once
// The main skinned button: a private cut of the parent's backdrop with the state image blended over it, a caption,
// an optional icon set, an optional picture with a framed and a plain look, and an optional shape from its mask.
// Creating it from a skin line is left to MakeSkinButton; what a click does, to the parent.

#include "ui/controls/CBitmapBtnEx.h"
#include "ui/controls/WindowSkin.h"
#include "ui/skin/BackdropCut.h"

#include <QPoint>

namespace zq {

class CPngListBtn : public CBitmapBtnEx {
    Q_OBJECT

public:
    explicit CPngListBtn(QWidget* parent = nullptr);

    // Each given icon source is cut at (0, 0) to the rectangle's size; the icon is drawn at the rectangle.
    void SetIcons(const QImage* normal, const QImage* over, const QImage* down, const QRect& rect);
    bool HasIcon() const { return iconRect_.left() >= 0; }
    QRect IconRect() const { return iconRect_; }

    void SetTextOffset(int x, int y) { textOffset_ = QPoint(x, y); }
    // Shows the checked state with the disable image and the hover text colour.
    void SetAltCheckedLook(bool on);

    // Picture mode: the decoded file framed in (255, 103, 97) for the down, pressed and hover looks and on black for
    // the idle look, both inset by 4 pixels.
    void SetPicture(const QString& path, bool pictureMode);
    QString PicturePath() const { return picturePath_; }

    // The private background becomes `rect` of the backdrop (the button's rectangle in the parent), as the backdrop
    // is when the button is drawn; the backdrop must outlive the button.
    void CutBackground(const QImage& backdrop, const QRect& rect);
    const QImage& Background() const { return background_.Image(); }

    // Shapes the button by the mask; a report to errorBox when no shape can be made.
    bool ApplyMask(const QImage& mask, const ErrorBox& errorBox);

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnPress() override { repaint(); }

private:
    BackdropCut background_;
    QImage iconNormal_, iconOver_, iconDown_;
    QRect iconRect_{-1, 0, 0, 0};
    bool pictureMode_ = false;
    QString picturePath_;
    QImage framedPicture_, plainPicture_;
    QPoint textOffset_;
    bool altCheckedLook_ = false;
};

} // namespace zq
