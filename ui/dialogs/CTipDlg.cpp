#include "ui/dialogs/CTipDlg.h"

#include "platform/gui/WindowShaping.h"
#include "ui/controls/WindowSkin.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MaskRegion.h"
#include "ui/skin/SkinText.h"

#include <QPainter>
#include <QWindow>

namespace zq {

namespace {
// The bubble's fill, 0x6167FF as the tool writes colours (red in the lowest byte).
const QColor kBubbleColour(0xFF, 0x67, 0x61);
} // namespace

CTipDlg::CTipDlg(const QString& fontFace, const ErrorBox& errorBox, QWidget* parent)
    : QDialog(parent, Qt::ToolTip | Qt::FramelessWindowHint), fontFace_(fontFace)
{
    setObjectName(QStringLiteral("ValueBubble"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);

    LoadPicture(SkinImagePath(QStringLiteral("tip.jpg")), surface_);
    QImage mask;
    QSize size;
    LoadPicture(SkinImagePath(QStringLiteral("tip.bmp")), mask, &size);
    setGeometry(0, 0, size.width(), size.height());
    // Without a mask the bubble is a plain rectangle; only a shape that was made and cannot be used is an error.
    if (const std::optional<QRegion> region = MaskToRegion(mask)) {
        if (region->isEmpty())
            errorBox(this);
        else
            platform::shapeTopLevel(*this, *region);
    }
}

void CTipDlg::SetText(const QString& text)
{
    text_ = text;
    update();
}

void CTipDlg::ShowAt(QWidget& owner, const QPoint& screenTopLeft)
{
    // A pop-up of the owner's window, which the window system places it against where it places pop-ups itself. The
    // slider owns the bubble, so the window is only its transient parent, not its parent.
    create();
    windowHandle()->setTransientParent(owner.window()->windowHandle());
    platform::movePopup(*this, screenTopLeft);
    show();
}

platform::LResult CTipDlg::onMessage(quint32, platform::WParam, platform::LParam)
{
    return 0;
}

void CTipDlg::paintEvent(QPaintEvent*)
{
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.fillRect(rect(), kBubbleColour);
    painter.setFont(SkinFont(fontFace_, 19, 700));
    painter.setPen(Qt::white);
    const unsigned flags = TextFlag::Centre | TextFlag::VerticalCentre | TextFlag::WordBreak | TextFlag::EditControl |
                           TextFlag::EndEllipsis;
    DrawTextWithFlags(painter, rect().adjusted(0, 5, 0, 0), flags, text_);
    painter.end();
    QPainter window(this);
    platform::clipToShape(window, *this);
    window.drawImage(0, 0, canvas);
}

} // namespace zq
