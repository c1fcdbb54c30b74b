/*
 * Paints the menu scroll strip and the sub-list arrow with QPainter on first request and hands out
 * references to images held in function-local statics, so each is drawn once and the references
 * stay valid for the rest of the program.
 */
#include "ui/controls/BuiltInImages.h"

#include <QPainter>
#include <QPainterPath>

namespace zq {

namespace {

const QColor kAccent(255, 103, 97);

// One 9 x 9 cell of the strip.
void DrawCell(QPainter& painter, int column, int row)
{
    // Cell (column, row) covers x from column*9 and y from row*9, nine pixels each way; each row
    // picks its own background and arrow colour, the third row using the accent.
    const QRect cell(column * 9, row * 9, 9, 9);
    const QColor back = row == 0 ? QColor(23, 25, 29) : row == 1 ? QColor(34, 37, 43) : QColor(46, 49, 56);
    const QColor mark = row == 0 ? QColor(150, 150, 150) : row == 1 ? QColor(230, 230, 230) : kAccent;
    painter.fillRect(cell, back);
    const int kind = column % 4; // arrow back, arrow forward, thumb, track
    const bool vertical = column < 4;
    // Column 8 would take the arrow branch because 8 % 4 is 0, so it returns after the background
    // fill and stays plain.
    if (column == 8)
        return;
    if (kind == 3) {
        // Track: a hairline down the middle.
        if (vertical)
            painter.fillRect(cell.left() + 4, cell.top(), 1, 9, QColor(46, 49, 56));
        else
            painter.fillRect(cell.left(), cell.top() + 4, 9, 1, QColor(46, 49, 56));
        return;
    }
    if (kind == 2) {
        // Thumb: a bar with rounded ends, one pixel in from the sides.
        const QColor thumb = row == 0 ? QColor(90, 94, 104) : row == 1 ? QColor(130, 134, 144) : kAccent;
        if (vertical)
            painter.fillRect(cell.left() + 2, cell.top(), 5, 9, thumb);
        else
            painter.fillRect(cell.left(), cell.top() + 2, 9, 5, thumb);
        return;
    }
    // Arrows: a small solid triangle.
    const QPointF c = QRectF(cell).center();
    QPolygonF triangle;
    const bool forward = kind == 1;
    if (vertical)
        triangle << QPointF(c.x() - 3, c.y() + (forward ? -1.5 : 1.5))
                 << QPointF(c.x() + 3, c.y() + (forward ? -1.5 : 1.5))
                 << QPointF(c.x(), c.y() + (forward ? 1.5 : -1.5));
    else
        triangle << QPointF(c.x() + (forward ? -1.5 : 1.5), c.y() - 3)
                 << QPointF(c.x() + (forward ? -1.5 : 1.5), c.y() + 3)
                 << QPointF(c.x() + (forward ? 1.5 : -1.5), c.y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawPolygon(triangle);
}

QImage DrawStrip()
{
    QImage strip(81, 27, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 3; ++row)
            DrawCell(painter, column, row);
    return strip;
}

QImage DrawArrow()
{
    QImage arrow(13, 17, QImage::Format_RGB32);
    arrow.fill(Qt::black);
    QPainter painter(&arrow);
    // Antialiasing is off so no edge pixel becomes a blend of grey and black; every pixel is
    // either the arrow colour or the black fill.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 200, 200));
    painter.drawPolygon(QPolygon({QPoint(4, 4), QPoint(9, 8), QPoint(4, 12)}));
    return arrow;
}

} // namespace

const QImage& MenuScrollStrip()
{
    static const QImage strip = DrawStrip();
    return strip;
}

const QImage& SubListArrow()
{
    static const QImage arrow = DrawArrow();
    return arrow;
}

} // namespace zq
