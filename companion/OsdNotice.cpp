/*
 * Draws a frameless, always-on-top, click-through notice with a rounded dark box, accent border
 * and centered bold text. It sizes the notice to its text, places it near the bottom of the
 * primary screen and starts a timer whose expiry hides it again.
 */
#include "companion/OsdNotice.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zq::companion {

namespace {

const QColor kAccent(255, 103, 97);
const QColor kBackground(18, 18, 20, 225);
constexpr int kPadding = 18;
constexpr int kHideTimer = 1;

} // namespace

OsdNotice::OsdNotice(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput),
      timers_([this](int) {
          // Any timer that fires ends the notice: the hide timer is stopped and the window stays
          // hidden until the next showNotice.
          timers_.stop(kHideTimer);
          hide();
      })
{
    setObjectName(QStringLiteral("osdNotice"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont big = font();
    big.setPixelSize(22);
    big.setBold(true);
    setFont(big);
}

void OsdNotice::showNotice(const QString& text)
{
    text_ = text;
    const QFontMetrics metrics(font());
    // For example, a 200-pixel line with a 26-pixel font height gives a 236 by 62 notice.
    resize(metrics.horizontalAdvance(text_) + 2 * kPadding, metrics.height() + 2 * kPadding);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centered horizontally, with its bottom edge a fifth of the available height above the
        // bottom; on a 1080-pixel area starting at 0 with a height of 62, y is 1079 - 216 - 62 =
        // 801.
        move(area.center().x() - width() / 2, area.bottom() - area.height() / 5 - height());
    }
    show();
    raise();
    update();
    // Restarting the timer gives a replacing notice the full kShowMs.
    timers_.start(kHideTimer, kShowMs);
}

void OsdNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kAccent, 1));
    painter.setBrush(kBackground);
    // The half-pixel inset keeps the antialiased one-pixel border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace zq::companion
