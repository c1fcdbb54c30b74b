#pragma once
// The value bubble: a shaped, caption-less pop-up that shows a short text in white on the accent colour, its size and
// shape taken from "skins\tip.bmp". When it shows, where and with which text is left to the slider that owns it; the
// window that makes the slider makes the bubble.

#include "platform/Messages.h"
#include "ui/controls/ValueBubble.h"
#include "ui/controls/WindowSkin.h"

#include <QDialog>
#include <QImage>

namespace zq {

class CTipDlg : public QDialog, public platform::MessageTarget, public ValueBubble {
    Q_OBJECT

public:
    // fontFace: the face of the text; errorBox hears of a shape that cannot be made.
    CTipDlg(const QString& fontFace, const ErrorBox& errorBox, QWidget* parent = nullptr);

    // Stores the text and repaints.
    void SetText(const QString& text) override;
    QString Text() const { return text_; }

    void ShowAt(QWidget& owner, const QPoint& screenTopLeft) override;
    void HideBubble() override { hide(); }
    bool IsShown() const override { return isVisible(); }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString fontFace_;
    QString text_ = QStringLiteral("0");
    QImage surface_;
};

} // namespace zq
