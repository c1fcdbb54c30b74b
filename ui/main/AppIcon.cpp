/*
 * Draws the tool's icon into a transparent image: a rounded dark square, a light mouse outline and
 * an accent-coloured wheel line, each sized as a fraction of the edge.
 */
#include "ui/main/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zq {

QImage AppIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 21, 25));
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.2, s * 0.2);
    // A mouse outline with its wheel lit in the accent colour.
    const QRectF body(s * 0.3, s * 0.16, s * 0.4, s * 0.68);
    // The floor keeps small icons visible; size 16 gives 1 pixel, 64 gives 4.
    painter.setPen(QPen(QColor(220, 220, 220), std::max(1.0, s / 16)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, body.width() / 2, body.width() / 2);
    // At size 16 the wheel is 1.6 pixels wide; the 1.5 floor applies only below 15.
    painter.setPen(QPen(QColor(255, 103, 97), std::max(1.5, s / 10), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s / 2, body.top() + body.height() * 0.16),
                     QPointF(s / 2, body.top() + body.height() * 0.32));
    painter.end();
    return image;
}

QIcon AppIcon()
{
    QIcon icon;
    // Each size is drawn afresh rather than scaled, so the lines stay sharp.
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    return icon;
}

} // namespace zq
