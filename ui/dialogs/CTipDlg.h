#pragma once
// The value bubble: a shaped, caption-less pop-up that shows a short text in white on the accent colour, its size and
// shape taken from "skins\tip.bmp". When it shows, where and with which text is left to the slider that owns it.

#include "platform/Messages.h"
#include "ui/controls/ValueBubble.h"

#include <QDialog>
#include <QImage>

namespace zq {

class CTipDlg : public QDialog, public platform::MessageTarget, public ValueBubble {
    Q_OBJECT

public:
    explicit CTipDlg(QWidget* parent = nullptr);

    // Stores the text and repaints.
    void SetText(const QString& text) override;
    QString Text() const { return text_; }

    void ShowAt(QWidget& owner, const QPoint& screenTopLeft) override;
    void HideBubble() override { hide(); }
    bool IsShown() const override { return isVisible(); }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    // Makes every slider created from now on get a CTipDlg as its bubble.
    static void InstallAsValueBubble();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_ = QStringLiteral("0");
    QImage surface_;
};

} // namespace zq
