#pragma once
// The colour picker: a spectrum picture on the "Main2" background; a left click on the picture's rectangle picks the
// colour painted under the pointer and shows it in the preview. OK, cancel and close; it answers to its title
// "Quarvel ZQ4105_Infomation". What the picked colour is for is left to the caller.

#include "core/ProfileSet.h"
#include "ui/dialogs/SkinnedDialog.h"
#include "ui/skin/ColourValues.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QRect>
#include <QString>

namespace zq {

class CPngListBtn;

class CColorDlg : public SkinnedDialog {
    Q_OBJECT

public:
    explicit CColorDlg(const SkinFile& skin, QWidget* parent = nullptr);

    // The colour shown until the first pick; after the run, the last pick (or this colour when nothing was picked).
    void SetColor(ColorRef colour) { color_ = colour; }
    ColorRef Color() const { return color_; }
    // Text drawn right-aligned before the preview, e.g. "800 DPI: ".
    void SetCaption(const QString& caption) { caption_ = caption; }
    QString Caption() const { return caption_; }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    CPngListBtn* CloseButton() const { return close_; }
    CPngListBtn* OkButton() const { return ok_; }
    CPngListBtn* CancelButton() const { return cancel_; }
    QRect PictureRect() const { return pictureRect_; }
    QRect PreviewRect() const { return previewRect_; }
    bool PointerInside() const { return pointerInside_; }
    // The dialog as last painted, which is what a pick reads.
    QImage PaintedFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnFirstShow() override;
    QImage Compose() const;

    QImage frame_; // the last composed picture, so a pick reads exactly what is shown
    CPngListBtn* close_ = nullptr;
    CPngListBtn* ok_ = nullptr;
    CPngListBtn* cancel_ = nullptr;
    QString caption_;
    QRect pictureRect_;
    QRect previewRect_;
    ColorRef color_ = 0;
    QCursor ring_; // drawn once, when the dialog is made
    bool pointerInside_ = false;
};

} // namespace zq
