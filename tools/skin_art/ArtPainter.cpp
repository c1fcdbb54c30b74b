/*
 * Paints the skin's pictures in code from a size, a button state and a few flags, so no image
 * files are needed. Each function makes a fresh QImage, paints it with its own QPainter and
 * returns it; the only thing shared is the constant palette at the top, which gives every picture
 * the same dark surfaces and one accent. GlyphColour and DrawGlyph are the small pieces reused by
 * ButtonFace and Icon. RecordFace, StepFace and DropDownFace start from ButtonFace and paint over
 * it. WeaponPicture draws the outline WeaponOutline builds from one row of the weapon table.
 */
#include "tools/skin_art/ArtPainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace zq::art {

namespace {

// The look: near-black surfaces, thin lines a step lighter, one accent colour.
const QColor kWindow(16, 17, 20);
const QColor kHeader(22, 24, 28);
const QColor kFace(30, 33, 38);
const QColor kFaceLow(25, 27, 31);
const QColor kFaceOver(40, 43, 50);
// The Off colours belong to the Disable state: face, line and glyph.
const QColor kFaceOff(19, 20, 23);
const QColor kLine(46, 49, 56);
const QColor kLineLight(62, 66, 74);
const QColor kLineOff(34, 36, 40);
// The accent also appears as the literal 255, 103, 97 with an alpha in many gradients below, so
// changing it here leaves those unchanged.
const QColor kAccent(255, 103, 97);
const QColor kAccentLow(214, 80, 75);
const QColor kGlyph(190, 190, 190);
const QColor kGlyphOff(80, 82, 88);

// QImage does not clear new memory, so this fill is what makes the pixels a picture leaves
// untouched transparent; every see-through picture starts here.
QImage Transparent(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Maps a state to its glyph colour: light grey at rest, accent on hover, white when pressed (on
// the accent fill ButtonFace gives that state), dim grey when disabled.
QColor GlyphColour(ButtonState state)
{
    switch (state) {
    case ButtonState::Normal:
        return kGlyph;
    case ButtonState::Over:
        return kAccent;
    case ButtonState::Down:
        return Qt::white;
    case ButtonState::Disable:
        return kGlyphOff;
    }
    // Reached only for a value outside the four states.
    return kGlyph;
}

// Draws a symbol centred in box with lines of the given colour.
void DrawGlyph(QPainter& painter, const QRectF& box, const QString& name, const QColor& colour)
{
    // Names are matched by lower-case substring and the first matching branch wins: a name holding
    // both "close" and "save" draws the cross, and any name containing "del", "min" or "set" falls
    // into those branches even if that word is only part of it.
    const QString key = name.toLower();
    // The symbol is sized by the shorter side so it stays square: a 24 x 24 box gives s 24, an arm
    // length r of 7.2 and a 2-px pen; the pen never drops below 1.5 px in small boxes.
    const qreal s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    const qreal r = s * 0.3;
    QPen pen(colour, std::max(1.5, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A cross of two diagonals, each reaching r from the centre in both directions.
    if (key.contains("close") || key.contains("exit") || key.contains("delete") || key.contains("del")) {
        painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
    } else if (key.contains("min")) {
        // One bar 0.6 r below the centre.
        painter.drawLine(c + QPointF(-r, r * 0.6), c + QPointF(r, r * 0.6));
    } else if (key.contains("apply") || key.contains("ok") || key.contains("save")) {
        // A check mark: down to a point left of and below the centre, then up to the top right.
        painter.drawPolyline(QPolygonF({c + QPointF(-r, 0), c + QPointF(-r * 0.3, r * 0.7), c + QPointF(r, -r * 0.7)}));
    } else if (key.contains("import") || key.contains("export")) {
        // Export points the arrow up out of the tray, import points it down into it; dir flips the
        // barbs so they always trail back from the tip.
        const bool out = key.contains("export");
        // The tray is an open U whose sides rise from the bottom at r to 0.3 r.
        painter.drawPolyline(
            QPolygonF({c + QPointF(-r, r * 0.3), c + QPointF(-r, r), c + QPointF(r, r), c + QPointF(r, r * 0.3)}));
        const QPointF tip = out ? c + QPointF(0, -r) : c + QPointF(0, r * 0.5);
        const QPointF tail = out ? c + QPointF(0, r * 0.5) : c + QPointF(0, -r);
        const qreal dir = out ? 1 : -1;
        painter.drawLine(tail, tip);
        painter.drawLine(tip, tip + QPointF(-r * 0.45, dir * r * 0.45));
        painter.drawLine(tip, tip + QPointF(r * 0.45, dir * r * 0.45));
    } else if (key.contains("new") || key.contains("add")) {
        painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
        painter.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
    } else if (key.contains("edit")) {
        // A pencil: a long diagonal with a short foot along the bottom at its lower end.
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r * 0.7, -r * 0.7));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(-r * 0.4, r));
    } else if (key.contains("set") || key.contains("pref") || key.contains("option")) {
        // A gear: a ring of radius 0.55 r with eight teeth, one every 45 degrees, running from 0.8
        // r to 1.1 r.
        painter.drawEllipse(c, r * 0.55, r * 0.55);
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            painter.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.8,
                             c + QPointF(std::cos(a), std::sin(a)) * r * 1.1);
        }
    } else if (key.contains("more")) {
        // Three dots in a row: a menu of more commands.
        painter.setBrush(colour);
        // The pen is cleared so the dots are fill only, with no outline adding to their size.
        painter.setPen(Qt::NoPen);
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(c + QPointF(i * r * 0.8, 0), r * 0.22, r * 0.22);
    } else {
        // Any other name gets a small filled dot, so an unknown glyph still shows something.
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(c, r * 0.35, r * 0.35);
    }
}

} // namespace

// The base face that RecordFace, StepFace and DropDownFace paint over: a vertical gradient with a
// 1-px border whose colours follow the state, then the named glyph.
QImage ButtonFace(QSize size, ButtonState state, const QString& glyph)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the antialiased 1-px border on whole pixel rows and columns, so it
    // stays sharp and inside the image.
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(0, 0, 0, size.height());
    QColor border;
    switch (state) {
    case ButtonState::Normal:
        fill.setColorAt(0, kFace);
        fill.setColorAt(1, kFaceLow);
        border = kLineLight;
        break;
    case ButtonState::Over:
        fill.setColorAt(0, kFaceOver);
        fill.setColorAt(1, kFace);
        border = kAccent;
        break;
    // A pressed face is filled with the accent, which is why GlyphColour makes its glyph white.
    case ButtonState::Down:
        fill.setColorAt(0, kAccent);
        fill.setColorAt(1, kAccentLow);
        border = kAccent.lighter(120);
        break;
    case ButtonState::Disable:
        fill.setColorAt(0, kFaceOff);
        fill.setColorAt(1, kFaceOff);
        border = kLineOff;
        break;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The corner radius is 4 unless a side is shorter than 8 px: a 6 x 20 face gets radius 3, so
    // opposite corners never overlap.
    const qreal radius = std::min<qreal>(4, std::min(size.width(), size.height()) / 2.0);
    painter.drawRoundedRect(box, radius, radius);
    // An empty glyph name leaves the face plain.
    if (!glyph.isEmpty())
        DrawGlyph(painter, box, glyph, GlyphColour(state));
    return image;
}

// A record button: the plain face with a round dot near its left edge; while recording, the
// resting face is repainted dark red under an accent border.
QImage RecordFace(QSize size, ButtonState state, bool recording)
{
    QImage image = ButtonFace(size, state);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Only Normal changes while recording, so hover, press and disabled look the same whether
    // recording or not.
    if (recording && state == ButtonState::Normal) {
        QLinearGradient fill(0, 0, 0, size.height());
        fill.setColorAt(0, QColor(118, 34, 31));
        fill.setColorAt(1, QColor(88, 24, 22));
        painter.setPen(QPen(kAccent, 1));
        painter.setBrush(fill);
        const qreal radius = std::min<qreal>(4, std::min(size.width(), size.height()) / 2.0);
        painter.drawRoundedRect(box, radius, radius);
    }
    // The dot's radius follows the height up to 7: a 30-px-high button gets r 6, its centre about
    // 20 px from the left edge.
    const qreal r = std::min<qreal>(7, size.height() / 5.0);
    painter.setPen(Qt::NoPen);
    // The dot is dim when disabled, white on the pressed accent fill, and accent otherwise.
    painter.setBrush(state == ButtonState::Disable ? kGlyphOff
                     : state == ButtonState::Down  ? QColor(Qt::white)
                                                   : kAccent);
    painter.drawEllipse(QPointF(box.left() + 14 + r, box.center().y()), r, r);
    return image;
}

// A plus or minus button: the ordinary face with a bar 0.44 of the shorter side long, and a
// crossing vertical bar for plus.
QImage StepFace(QSize size, ButtonState state, bool plus)
{
    QImage image = ButtonFace(size, state);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(GlyphColour(state), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    const qreal r = std::min(size.width(), size.height()) * 0.22;
    painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
    if (plus)
        painter.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
    return image;
}

// Small event icons chosen by kind: "delay" draws a clock, "press" a downward accent arrow, and
// any other kind the grey upward arrow of a release.
QImage EventIcon(QSize size, const QString& kind)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QPointF c = box.center();
    // The radius comes from the box's width, so on a square size the clock fills the box; the
    // 1.5-px inset keeps its 1.5-px outline inside.
    const qreal r = box.width() / 2;
    if (kind == "delay") {
        painter.setPen(QPen(kGlyph, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, r, r);
        // Clock hands: a long one up to 0.65 r and a short one right to 0.5 r.
        painter.drawLine(c, c + QPointF(0, -r * 0.65));
        painter.drawLine(c, c + QPointF(r * 0.5, 0));
        return image;
    }
    // A press points down in the accent colour, a release points up in grey.
    const bool press = kind == "press";
    painter.setPen(Qt::NoPen);
    painter.setBrush(press ? kAccent : kGlyph);
    // dir is +1 for a press: the flat edge lies 0.55 r above the centre and the point 0.75 r below
    // it; -1 mirrors that into an upward arrow.
    const qreal dir = press ? 1 : -1;
    painter.drawPolygon(
        QPolygonF({c + QPointF(-r, -dir * r * 0.55), c + QPointF(r, -dir * r * 0.55), c + QPointF(0, dir * r * 0.75)}));
    return image;
}

// A flat square face, opaque in every state since each one fills the whole image: a 1-px line on
// top at rest, a 3-px accent bar down the left on hover, a lighter bar on the pressed accent fill.
QImage FlatFace(QSize size, ButtonState state)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    switch (state) {
    case ButtonState::Normal:
        image.fill(kFace);
        painter.fillRect(0, 0, size.width(), 1, kLine);
        break;
    case ButtonState::Over:
        image.fill(kFaceOver);
        painter.fillRect(0, 0, 3, size.height(), kAccent);
        break;
    case ButtonState::Down:
        image.fill(kAccentLow);
        painter.fillRect(0, 0, 3, size.height(), kAccent.lighter(130));
        break;
    case ButtonState::Disable:
        image.fill(kFaceOff);
        break;
    }
    return image;
}

// A bare glyph with no face, inset 2 px on each side and coloured as a button's glyph in the same
// state.
QImage Icon(QSize size, const QString& name, ButtonState state)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(painter, QRectF(image.rect()).adjusted(2, 2, -2, -2), name, GlyphColour(state));
    return image;
}

// A round slider handle: an accent disc with a light rim and a white centre dot, or greys when
// disabledLook is set. The disc is 2 px smaller than the shorter side: an 18-px size gives radius
// 8 and a centre dot of radius about 2.67.
QImage SliderThumb(QSize size, bool disabledLook)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal d = std::min(size.width(), size.height()) - 2;
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    painter.setPen(QPen(disabledLook ? kLineLight : kAccent.lighter(125), 1.5));
    painter.setBrush(disabledLook ? QColor(58, 61, 68) : kAccent);
    painter.drawEllipse(c, d / 2, d / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disabledLook ? kFace : QColor(255, 255, 255, 220));
    painter.drawEllipse(c, d / 6, d / 6);
    return image;
}

// A swatch source with three looks by variant: 2 a dark crossed-out box, 1 a white ring around a
// white fill, any other value a plain white fill inset 2 px.
QImage SwatchSource(QSize size, int variant)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    if (variant == 2) {
        painter.setPen(QPen(kLine, 1));
        painter.setBrush(kFaceOff);
        painter.drawRoundedRect(box, 3, 3);
        // The slash runs from bottom left to top right, 3 px in from each corner.
        painter.drawLine(box.bottomLeft() + QPointF(3, -3), box.topRight() + QPointF(-3, 3));
        return image;
    }
    // White is the full tint, transparent no tint: the tool scales its colour by this grey.
    painter.setBrush(Qt::white);
    if (variant == 1) {
        // The ring is a 2-px white stroke just inside the edge, and the fill inside it is inset 4
        // px, leaving a transparent gap between them.
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box.adjusted(4, 4, -4, -4), 2, 2);
    } else {
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 3, 3);
    }
    return image;
}

// The window's opaque background: dark body, header gradient, a line under the header, a 2-px
// accent strip on top and a 1-px border. The border comes last, so at the edges it covers the
// strip and the header.
QImage WindowBackground(QSize size, int headerHeight)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWindow);
    QPainter painter(&image);
    QLinearGradient header(0, 0, 0, headerHeight);
    header.setColorAt(0, kHeader.lighter(110));
    header.setColorAt(1, kHeader);
    painter.fillRect(0, 0, size.width(), headerHeight, header);
    painter.fillRect(0, headerHeight, size.width(), 1, kLine);
    // Painted after the header gradient so it lies over the header's top two rows.
    painter.fillRect(0, 0, size.width(), 2, kAccent);
    painter.setPen(kLine);
    painter.setBrush(Qt::NoBrush);
    // width - 1 and height - 1 because a 1-px outline covers one pixel more than the rectangle's
    // size in each direction.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

// A shape for a window with rounded corners: the rounded rectangle is black and the corners
// outside it stay white, all opaque.
QImage RoundedMask(QSize size, int radius)
{
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRect(QPoint(0, 0), size), radius, radius);
    return mask;
}

// A menu's picture: rows band pixels high, each ending in a divider inset 8 px from both sides, an
// accent bar on every row when over is set, and a light frame round the whole. A height that is
// not a whole number of bands leaves the last row short, clipped at the image edge.
QImage MenuPicture(QSize size, int band, bool over)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(over ? kFaceOver : QColor(23, 25, 29));
    QPainter painter(&image);
    for (int top = 0; top < size.height(); top += band) {
        if (over)
            painter.fillRect(0, top, 3, band, kAccent);
        painter.fillRect(8, top + band - 1, size.width() - 16, 1, over ? kLineLight : kLine);
    }
    // The frame is drawn after the rows so the accent bars do not cover its left edge.
    painter.setPen(kLineLight);
    painter.drawLine(0, 0, 0, size.height() - 1);
    painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    return image;
}

// A tip's surface is plain accent; its outline comes from TipMask.
QImage TipSurface(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kAccent);
    return image;
}

// The shape of a tip pointing down: a rounded body leaving the bottom 6 px free, and a triangle 12
// px wide whose point touches the bottom edge in the middle; black on white as in RoundedMask.
QImage TipMask(QSize size)
{
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The pointer's height and also half its base width.
    const int pointer = 6;
    painter.drawRoundedRect(QRect(0, 0, size.width(), size.height() - pointer), 5, 5);
    const int mid = size.width() / 2;
    painter.drawPolygon(QPolygon({QPoint(mid - pointer, size.height() - pointer),
                                  QPoint(mid + pointer, size.height() - pointer), QPoint(mid, size.height())}));
    return mask;
}

// Page pictures chosen by a lower-case substring of the name, checked in order: warning triangle,
// logo, mouse outline, lit mouse from the side, colour plane, and an outlined frame for anything
// else. The first match wins, so a name holding both "warn" and "logo" gets the triangle.
QImage PagePicture(QSize size, const QString& name)
{
    const QString key = name.toLower();
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1-px inset keeps 2-px strokes from being cut at the edges. The colour branch ignores it
    // and sets every pixel directly: hue 0 to 359 across, HSL lightness from 255 at the top
    // falling by 200 over the height, so a 100-px plane ends at 57.
    const QRectF box = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    if (key.contains("warn")) {
        const qreal s = std::min(box.width(), box.height());
        const QPointF c = box.center();
        QPainterPath triangle;
        // The triangle is 0.96 s wide and 0.85 s high around the centre, filled with translucent
        // accent.
        triangle.moveTo(c + QPointF(0, -s * 0.45));
        triangle.lineTo(c + QPointF(s * 0.48, s * 0.4));
        triangle.lineTo(c + QPointF(-s * 0.48, s * 0.4));
        triangle.closeSubpath();
        painter.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(255, 103, 97, 40));
        painter.drawPath(triangle);
        painter.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
        // The exclamation mark: a bar from just above the centre and a dot below it, both with
        // 3-px round caps.
        painter.drawLine(c + QPointF(0, -s * 0.15), c + QPointF(0, s * 0.12));
        painter.drawPoint(c + QPointF(0, s * 0.26));
    } else if (key.contains("logo")) {
        // The word mark, the model line under it and a rule that ends the header of the panel.
        const QRectF word(box.left(), box.top(), box.width(), box.height() * 0.52);
        const QRectF line(box.left() + 2, word.bottom(), box.width(), box.height() * 0.22);
        QFont font(QStringLiteral("Open Sans"));
        font.setBold(true);
        // Letter heights follow the box but never fall below 10 and 8 px.
        font.setPixelSize(std::max(10, static_cast<int>(word.height() * 0.8)));
        font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUARVEL"));
        QFont small(QStringLiteral("Open Sans"));
        small.setPixelSize(std::max(8, static_cast<int>(line.height() * 0.7)));
        small.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        painter.setFont(small);
        painter.setPen(kAccent);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZQ4105  GAMING MOUSE"));
        // The rule fades from accent through the line colour to transparent at the right end.
        QLinearGradient rule(box.left(), 0, box.right(), 0);
        rule.setColorAt(0, kAccent);
        rule.setColorAt(0.35, kLine);
        rule.setColorAt(1, QColor(46, 49, 56, 0));
        painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), rule);
    } else if (key.contains("mouse")) {
        // The body is at most 0.6 of the height wide, narrower if the box is.
        const qreal w = std::min(box.width(), box.height() * 0.6);
        const QRectF body(box.center().x() - w / 2, box.top() + 4, w, box.height() - 8);
        painter.setPen(QPen(kLineLight, 2));
        painter.setBrush(QColor(24, 26, 30, 200));
        painter.drawRoundedRect(body, w / 2, w / 2.2);
        // The split between the two front buttons runs down the first 35 percent to a crossline;
        // the short accent stroke marks the wheel.
        painter.drawLine(QPointF(body.center().x(), body.top()),
                         QPointF(body.center().x(), body.top() + body.height() * 0.35));
        painter.drawLine(QPointF(body.left() + 4, body.top() + body.height() * 0.35),
                         QPointF(body.right() - 4, body.top() + body.height() * 0.35));
        painter.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(body.center().x(), body.top() + body.height() * 0.1),
                         QPointF(body.center().x(), body.top() + body.height() * 0.2));
    } else if (key.contains("light")) {
        // The mouse from the side with its light strip glowing through the colours of the spectrum.
        const QRectF shell(box.left() + box.width() * 0.12, box.top() + box.height() * 0.35, box.width() * 0.76,
                           box.height() * 0.45);
        // A soft accent glow extending 30 px to each side of the shell and 40 px above and below
        // it.
        QRadialGradient glow(shell.center(), shell.width() * 0.6);
        glow.setColorAt(0, QColor(255, 103, 97, 70));
        glow.setColorAt(1, QColor(255, 103, 97, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(shell.adjusted(-30, -40, 30, 40));
        QPainterPath side;
        // The side profile: a flat bottom and a curve rising over the top to a point 15 percent up
        // the right end.
        side.moveTo(shell.left(), shell.bottom());
        side.cubicTo(shell.left(), shell.top() - shell.height() * 0.2, shell.right() - shell.width() * 0.25,
                     shell.top() - shell.height() * 0.25, shell.right(), shell.bottom() - shell.height() * 0.15);
        side.lineTo(shell.right(), shell.bottom());
        side.closeSubpath();
        QLinearGradient fill(shell.topLeft(), shell.bottomLeft());
        fill.setColorAt(0, QColor(52, 55, 62));
        fill.setColorAt(1, QColor(18, 19, 22));
        painter.setPen(QPen(kLineLight, 2));
        painter.setBrush(fill);
        painter.drawPath(side);
        QLinearGradient strip(shell.left(), 0, shell.right(), 0);
        // Seven stops with hues 0, 55, 110 and so on up to 330 for i from 0 to 6.
        for (int i = 0; i <= 6; ++i)
            strip.setColorAt(i / 6.0, QColor::fromHsv(i * 55 % 360, 200, 255));
        painter.setPen(QPen(QBrush(strip), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(shell.left() + 12, shell.bottom() - 6),
                         QPointF(shell.right() - 8, shell.bottom() - 6));
    } else if (key.contains("colo")) {
        // A hue plane for picking colours: hue across, lightness down.
        for (int x = 0; x < size.width(); ++x)
            for (int y = 0; y < size.height(); ++y)
                image.setPixelColor(x, y,
                                    QColor::fromHsl(x * 359 / std::max(1, size.width() - 1), 255,
                                                    255 - y * 200 / std::max(1, size.height())));
    } else {
        // Frames and anything unnamed: a thin outline with accent corners.
        painter.setPen(QPen(kLine, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        painter.setPen(QPen(kAccent, 2));
        // Corner marks are 14 px long, or a quarter of the shorter side in small boxes; only the
        // top-left and bottom-right corners get one.
        const qreal c = std::min<qreal>(14, std::min(box.width(), box.height()) / 4);
        painter.drawLine(box.topLeft(), box.topLeft() + QPointF(c, 0));
        painter.drawLine(box.topLeft(), box.topLeft() + QPointF(0, c));
        painter.drawLine(box.bottomRight(), box.bottomRight() - QPointF(c, 0));
        painter.drawLine(box.bottomRight(), box.bottomRight() - QPointF(0, c));
    }
    return image;
}

// A tab face, transparent except for: a thin line along the bottom at rest, a faint fill with a
// 2-px darker accent underline on hover, an accent tint with a 3-px accent underline when pressed,
// a dim line when disabled.
QImage TabFace(QSize size, ButtonState state)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (state) {
    case ButtonState::Normal:
        painter.fillRect(QRectF(0, size.height() - 1, size.width(), 1), kLineLight);
        break;
    case ButtonState::Over:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 16));
        painter.drawRoundedRect(box, 3, 3);
        painter.fillRect(QRectF(0, size.height() - 2, size.width(), 2), kAccent.darker(130));
        break;
    case ButtonState::Down:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 103, 97, 46));
        painter.drawRoundedRect(box, 3, 3);
        painter.fillRect(QRectF(0, size.height() - 3, size.width(), 3), kAccent);
        break;
    case ButtonState::Disable:
        painter.fillRect(QRectF(0, size.height() - 1, size.width(), 1), kLineOff);
        break;
    }
    return image;
}

// A toggle switch: a pill-shaped track, accent when on, with a round knob at the right end when on
// and the left end when off.
QImage SwitchFace(QSize size, ButtonState state, bool on)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a 40 x 22 size: h 20, the track spans 1 to 39 with end radius 10, the knob is 14 px wide
    // and sits at x 22 when on, x 4 when off.
    const qreal h = size.height() - 2;
    const QRectF track(1, 1, size.width() - 2, h);
    // Hover and press share one look, a lighter track with an accent border; Disable then
    // overrides fill and knob but keeps the light border.
    const bool lit = state == ButtonState::Over || state == ButtonState::Down;
    QColor fill = on ? kAccent : QColor(52, 55, 62);
    QColor knob = on ? Qt::white : QColor(150, 153, 160);
    if (lit)
        fill = on ? kAccent.lighter(112) : QColor(66, 70, 78);
    if (state == ButtonState::Disable) {
        fill = kFaceOff;
        knob = kGlyphOff;
    }
    painter.setPen(QPen(lit ? kAccent : kLineLight, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(track, h / 2, h / 2);
    const qreal d = h - 6;
    const qreal x = on ? track.right() - 3 - d : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(knob);
    painter.drawEllipse(QRectF(x, track.top() + 3, d, d));
    return image;
}

// A drop-down box: the ordinary face with a chevron centred 16 px from the right and a divider
// 32.5 px from it; the half pixel puts the 1-px line on one pixel column.
QImage DropDownFace(QSize size, ButtonState state)
{
    QImage image = ButtonFace(size, state);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor chevron = state == ButtonState::Normal ? kGlyph : GlyphColour(state);
    painter.setPen(QPen(chevron, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c(size.width() - 16, size.height() / 2.0);
    painter.drawPolyline(QPolygonF({c + QPointF(-5, -2.5), c + QPointF(0, 2.5), c + QPointF(5, -2.5)}));
    painter.setPen(QPen(state == ButtonState::Down ? kAccent.lighter(130) : kLine, 1));
    painter.drawLine(QPointF(size.width() - 32.5, 6), QPointF(size.width() - 32.5, size.height() - 6));
    return image;
}

// A round badge 2 px smaller than the shorter side and centred: accent on hover or press,
// face-coloured at rest, dim when disabled, with the border the state chose.
QImage BadgeFace(QSize size, ButtonState state)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal d = std::min(size.width(), size.height()) - 2;
    const QRectF circle((size.width() - d) / 2.0, (size.height() - d) / 2.0, d, d);
    const bool lit = state == ButtonState::Over || state == ButtonState::Down;
    painter.setPen(QPen(lit ? kAccent.lighter(120) : kLineLight, 1.5));
    painter.setBrush(lit ? kAccent : kFace);
    if (state == ButtonState::Disable)
        painter.setBrush(kFaceOff);
    painter.drawEllipse(circle);
    return image;
}

// A round spot: on hover or press a radial accent glow with a white ring at 0.45 of the radius, at
// rest only a faint ring, and nothing at all when disabled.
QImage SpotFace(QSize size, ButtonState state)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    const qreal r = std::min(size.width(), size.height()) / 2.0 - 1;
    if (state == ButtonState::Over || state == ButtonState::Down) {
        QRadialGradient glow(c, r);
        glow.setColorAt(0, QColor(255, 103, 97, 230));
        glow.setColorAt(0.55, QColor(255, 103, 97, 150));
        glow.setColorAt(1, QColor(255, 103, 97, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(c, r, r);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, r * 0.45, r * 0.45);
    } else if (state == ButtonState::Normal) {
        painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, r * 0.45, r * 0.45);
    }
    return image;
}

// A label face is invisible at rest and when disabled; hover adds a faint white wash, press an
// accent tint.
QImage LabelFace(QSize size, ButtonState state)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (state == ButtonState::Over) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 14));
        painter.drawRoundedRect(box, 4, 4);
    } else if (state == ButtonState::Down) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 103, 97, 40));
        painter.drawRoundedRect(box, 4, 4);
    }
    return image;
}

// A fully transparent picture of the given size.
QImage BlankFace(QSize size)
{
    return Transparent(size);
}

// A panel background one pixel wide and height tall: a dark vertical gradient, a faint lighter
// pixel on every fourth row, and an accent mark on the top two rows.
QImage LeftPanel(int height)
{
    // One column, stretched across the panel by the window: decoding it costs next to nothing at start-up.
    QImage image(1, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The gradient's colours are opaque, so it covers the image's uncleared pixels completely.
    QLinearGradient base(0, 0, 0, height);
    base.setColorAt(0, QColor(18, 19, 23));
    base.setColorAt(1, QColor(11, 12, 14));
    painter.fillRect(image.rect(), base);
    // Faint scan lines give the panel some texture without competing with the profile pictures.
    for (int y = 0; y < height; y += 4)
        painter.fillRect(0, y, 1, 1, QColor(255, 255, 255, 6));
    // Drawn last so it lies over the gradient and the first scan line.
    painter.fillRect(0, 0, 1, 2, kAccent);
    return image;
}

// A 1-px-wide translucent overlay with three zones: 0 to topBand fades from alpha 150 to 40,
// topBand to pageTop holds 150, pageTop to the bottom 200, with a line on the row above pageTop.
// The zones need 0 <= topBand <= pageTop <= height; with topBand 80 and pageTop 120 the line is
// row 119.
QImage MainOverlay(int height, int topBand, int pageTop)
{
    QImage image(1, height, QImage::Format_ARGB32_Premultiplied);
    // Cleared first because the zones are translucent and would otherwise blend with uncleared
    // memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The photo shows through the top band; the tab row and the pages get darker so white text stays readable on any
    // picture the user chooses.
    QLinearGradient band(0, 0, 0, topBand);
    band.setColorAt(0, QColor(8, 9, 11, 150));
    band.setColorAt(1, QColor(8, 9, 11, 40));
    painter.fillRect(QRect(0, 0, 1, topBand), band);
    painter.fillRect(QRect(0, topBand, 1, pageTop - topBand), QColor(8, 9, 11, 150));
    painter.fillRect(QRect(0, pageTop, 1, height - pageTop), QColor(8, 9, 11, 200));
    painter.fillRect(QRect(0, pageTop - 1, 1, 1), kLine);
    return image;
}

// The mouse from above with one numbered call-out per entry of buttons, each a leader from the
// centre of its rect to a circle with its number. The body is half the image wide, starts 8
// percent down and is 80 percent tall; the split between the front buttons lies 36 percent down
// the body.
QImage MousePicture(QSize size, const std::vector<ButtonSpot>& buttons)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width() * 0.5;
    const QRectF body(size.width() / 2.0 - w / 2, size.height() * 0.08, w, size.height() * 0.8);
    const qreal split = body.top() + body.height() * 0.36;

    // The shell: a rounded body whose front is split into the two main buttons.
    QPainterPath shell;
    shell.addRoundedRect(body, w / 2, w / 2.4);
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0, QColor(48, 51, 58));
    fill.setColorAt(1, QColor(20, 21, 25));
    painter.setPen(QPen(kLineLight, 2));
    painter.setBrush(fill);
    painter.drawPath(shell);
    painter.setPen(QPen(QColor(12, 13, 15), 2));
    // Dark lines mark the two front buttons: one down the middle to the split, one across at it.
    painter.drawLine(QPointF(body.center().x(), body.top() + 2), QPointF(body.center().x(), split));
    painter.drawLine(QPointF(body.left() + 6, split), QPointF(body.right() - 6, split));
    // A lighting strip along the back.
    painter.setPen(QPen(QColor(255, 103, 97, 160), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(body.left() + w * 0.3, body.bottom() - 18),
                     QPointF(body.right() - w * 0.3, body.bottom() - 18));

    // The buttons themselves, at the spots the rows light up: wheel, DPI button and the two side buttons.
    const auto centre = [&buttons](std::size_t i) {
        return i < buttons.size() ? QRectF(buttons[i].rect).center() : QPointF();
    };
    // The shapes at indices 2 to 5 are drawn only when six or more spots are given.
    if (buttons.size() >= 6) {
        painter.setPen(QPen(kLineLight, 1.5));
        painter.setBrush(QColor(14, 15, 18));
        // A 14 x 40 wheel with five grooves 7 px apart.
        painter.drawRoundedRect(QRectF(centre(2).x() - 7, centre(2).y() - 20, 14, 40), 7, 7);
        painter.setPen(QPen(kLine, 1));
        for (int k = -2; k <= 2; ++k)
            painter.drawLine(QPointF(centre(2).x() - 5, centre(2).y() + 7 * k),
                             QPointF(centre(2).x() + 5, centre(2).y() + 7 * k));
        painter.setPen(QPen(kLineLight, 1.5));
        painter.setBrush(QColor(30, 32, 37));
        painter.drawRoundedRect(QRectF(centre(3).x() - 8, centre(3).y() - 10, 16, 20), 4, 4);
        for (const std::size_t side : {4u, 5u})
            painter.drawRoundedRect(QRectF(centre(side).x() - 5, centre(side).y() - 18, 12, 36), 4, 4);
    }

    // Call-outs: a short leader from each button to its number (the one its row's badge shows), placed outside the
    // shell.
    QFont font(QStringLiteral("Open Sans"));
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QPointF from = centre(i);
        QPointF to;
        // Where a call-out goes: 36 px straight left for a spot left of the body's edge,
        // above-left and above-right of the body's top for the first two spots, otherwise 34 px
        // right of the body at the spot's height.
        if (from.x() < body.left() + 4)
            to = QPointF(from.x() - 36, from.y());
        else if (i == 0)
            to = QPointF(body.left() - 26, body.top() + 10);
        else if (i == 1)
            to = QPointF(body.right() + 26, body.top() + 10);
        else
            to = QPointF(body.right() + 34, from.y());
        // Clamping x 12 px from each side keeps most of the 10-px circle inside the image; y is
        // not clamped.
        to.setX(std::clamp<qreal>(to.x(), 12, size.width() - 12));
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        painter.drawLine(from, to);
        painter.setPen(QPen(kAccent, 1.5));
        painter.setBrush(QColor(16, 17, 20));
        painter.drawEllipse(to, 10, 10);
        painter.setPen(Qt::white);
        // The number is centred in a 20 x 20 box over the circle.
        painter.drawText(QRectF(to.x() - 10, to.y() - 10, 20, 20), Qt::AlignCenter, buttons[i].number);
    }
    return image;
}

// A rounded translucent panel, alpha 215, with an accent rule along the top that fades out over 45
// percent of the width.
QImage EditorPanel(QSize size)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Dark enough for white text on any picture the user chooses, light enough to let it show.
    painter.setPen(QPen(kLine, 1));
    painter.setBrush(QColor(12, 13, 16, 215));
    painter.drawRoundedRect(box, 8, 8);
    QLinearGradient rule(box.left(), 0, box.left() + box.width() * 0.45, 0);
    rule.setColorAt(0, kAccent);
    rule.setColorAt(1, QColor(255, 103, 97, 0));
    painter.fillRect(QRectF(box.left() + 8, box.top() + 1, box.width() * 0.45, 2), rule);
    return image;
}

QImage BulletPicture(QSize size)
{
    // A cartridge standing upright: the accent-coloured bullet on a grey case with its rim.
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Heights as fractions of the picture: for 60 px the tip is at 3.6, the neck 21.6, the
    // shoulder 26.4 and the case ends at 53 with a 4-px rim below. The width is 0.42 of the
    // picture, capped at 20.
    const qreal h = size.height();
    const qreal w = std::min<qreal>(size.width() * 0.42, 20);
    const qreal cx = size.width() / 2.0;
    const qreal tip = h * 0.06;
    const qreal neck = h * 0.36;
    const qreal shoulder = h * 0.44;
    const qreal base = h - 7;

    QLinearGradient metal(cx - w / 2, 0, cx + w / 2, 0);
    metal.setColorAt(0, QColor(70, 74, 82));
    metal.setColorAt(0.35, QColor(150, 154, 162));
    metal.setColorAt(1, QColor(48, 51, 58));
    // The case narrows from full width at the shoulder to 0.72 of it at the neck, where the
    // bullet's base has the same width.
    QPainterPath body;
    body.moveTo(cx - w * 0.36, neck);
    body.lineTo(cx + w * 0.36, neck);
    body.lineTo(cx + w / 2, shoulder);
    body.lineTo(cx + w / 2, base);
    body.lineTo(cx - w / 2, base);
    body.lineTo(cx - w / 2, shoulder);
    body.closeSubpath();
    painter.setPen(QPen(kLineLight, 1));
    painter.setBrush(metal);
    painter.drawPath(body);
    // The rim is 3 px wider than the case.
    painter.drawRoundedRect(QRectF(cx - w / 2 - 1.5, base, w + 3, 4), 1, 1);

    QLinearGradient lead(cx - w / 2, 0, cx + w / 2, 0);
    lead.setColorAt(0, kAccentLow.darker(130));
    lead.setColorAt(0.4, kAccent.lighter(115));
    lead.setColorAt(1, kAccentLow.darker(150));
    QPainterPath head;
    head.moveTo(cx - w * 0.36, neck);
    // Two mirrored curves meet at the tip to shape the bullet's nose.
    head.cubicTo(cx - w * 0.36, neck - (neck - tip) * 0.6, cx - w * 0.12, tip, cx, tip);
    head.cubicTo(cx + w * 0.12, tip, cx + w * 0.36, neck - (neck - tip) * 0.6, cx + w * 0.36, neck);
    head.closeSubpath();
    painter.setPen(QPen(kAccent.lighter(120), 1));
    painter.setBrush(lead);
    painter.drawPath(head);
    return image;
}

namespace {

// A weapon from the side in a 200 x 80 box, muzzle to the right: where its parts begin and end.
struct WeaponShape {
    // Fields are x positions in the 200 x 80 box: the receiver spans bodyStart to bodyEnd, the
    // handguard runs on to guardEnd and the barrel to barrelEnd; each row keeps bodyStart <
    // bodyEnd <= guardEnd < barrelEnd.
    const char* name;
    enum Stock { Fixed, Skeleton, Folded, Wooden } stock;
    qreal bodyStart, bodyEnd, guardEnd, barrelEnd;
    enum Magazine { Straight, Curved, Drum, InGrip, Slanted } magazine;
    // magazineX and gripX are the left edges of magazine and grip; the flags add optional parts.
    qreal magazineX, gripX;
    bool rail, carryHandle, frontSight, gasTube, foregrip;
};
// Looked up by name in WeaponPicture; the last row is also what any unlisted name draws.
const WeaponShape kWeapons[] = {
    {"vector", WeaponShape::Skeleton, 64, 122, 132, 150, WeaponShape::Slanted, 104, 86, true, false, false, false,
     false},
    {"uzi", WeaponShape::Folded, 56, 132, 132, 150, WeaponShape::InGrip, 84, 84, false, false, true, false, false},
    {"tompson", WeaponShape::Wooden, 62, 108, 148, 172, WeaponShape::Drum, 104, 82, false, false, true, false, true},
    {"unp9", WeaponShape::Skeleton, 58, 128, 138, 152, WeaponShape::Straight, 104, 80, true, false, false, false,
     false},
    {"akr", WeaponShape::Wooden, 54, 112, 142, 178, WeaponShape::Curved, 94, 76, false, false, true, true, false},
    {"m16", WeaponShape::Fixed, 52, 108, 150, 192, WeaponShape::Straight, 90, 70, false, true, true, false, false},
    {"scar-l", WeaponShape::Skeleton, 54, 132, 150, 176, WeaponShape::Straight, 100, 76, true, false, false, false,
     false},
    {"m4", WeaponShape::Skeleton, 56, 110, 142, 172, WeaponShape::Straight, 92, 72, true, false, true, false, false},
};

// A closed polygon as a path, the form WeaponOutline's boolean operations take.
QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath WeaponOutline(const WeaponShape& w)
{
    QPainterPath gun;
    // Winding fill makes overlapping added shapes fill as one solid; united and subtracted are
    // used where a part has a hole, since adding shapes cannot cut one.
    gun.setFillRule(Qt::WindingFill);
    gun.addRoundedRect(QRectF(w.bodyStart, 26, w.bodyEnd - w.bodyStart, 14), 2, 2);
    // The handguard is added only when it reaches past the receiver, and overlaps it by 1 px so no
    // seam shows.
    if (w.guardEnd > w.bodyEnd)
        gun.addRoundedRect(QRectF(w.bodyEnd - 1, 28, w.guardEnd - w.bodyEnd + 1, 10), 2, 2);
    // The barrel stops 5 px short of barrelEnd; the 7 x 7 muzzle block covers the last 7 px,
    // overlapping it by 2.
    gun.addRect(QRectF(w.guardEnd - 1, 31, w.barrelEnd - w.guardEnd - 5, 4));
    gun.addRoundedRect(QRectF(w.barrelEnd - 7, 29.5, 7, 7), 1, 1);
    if (w.rail)
        gun.addRect(QRectF(w.bodyStart + 4, 22, w.guardEnd - w.bodyStart - 8, 4.5));
    // The carry handle is a rounded bar with a rectangular hole cut out before it joins the gun.
    if (w.carryHandle) {
        QPainterPath handle;
        handle.addRoundedRect(QRectF(w.bodyStart + 8, 15, 40, 11.5), 2, 2);
        QPainterPath hole;
        hole.addRect(QRectF(w.bodyStart + 14, 19, 28, 7.5));
        gun = gun.united(handle.subtracted(hole));
    }
    // Front sight: a post rising from the handguard's front end to y 19.
    if (w.frontSight)
        gun = gun.united(Polygon({{w.guardEnd - 6, 29}, {w.guardEnd - 4, 19}, {w.guardEnd, 19}, {w.guardEnd, 29}}));
    if (w.gasTube)
        gun.addRect(QRectF(w.bodyEnd, 25, w.guardEnd - w.bodyEnd, 3.5));
    if (w.foregrip)
        gun = gun.united(
            Polygon({{w.guardEnd - 18, 37}, {w.guardEnd - 8, 37}, {w.guardEnd - 10, 56}, {w.guardEnd - 20, 56}}));

    // A grip holding the magazine is straight and runs down to y 72; any other grip is shorter and
    // raked back 5 px at its bottom.
    const qreal g = w.gripX;
    if (w.magazine == WeaponShape::InGrip)
        gun = gun.united(Polygon({{g, 39}, {g + 13, 39}, {g + 14, 72}, {g + 1, 72}}));
    else
        gun = gun.united(Polygon({{g, 39}, {g + 12, 39}, {g + 7, 60}, {g - 5, 60}}));
    // The trigger guard: a loop from the grip to the receiver.
    QPainterPath guard;
    // The hole starts at the same top edge as the loop, so the guard is open on top and meets the
    // receiver as a U.
    guard.addRoundedRect(QRectF(g + 10, 38, 14, 10), 4, 4);
    QPainterPath guardHole;
    guardHole.addRoundedRect(QRectF(g + 12.5, 38, 9, 7.5), 3, 3);
    gun = gun.united(guard.subtracted(guardHole));

    const qreal m = w.magazineX;
    // InGrip adds nothing here: its magazine is the grip drawn above.
    switch (w.magazine) {
    case WeaponShape::Straight:
        gun = gun.united(Polygon({{m, 39}, {m + 13, 39}, {m + 16, 66}, {m + 3, 67}}));
        break;
    case WeaponShape::Curved: {
        QPainterPath banana;
        banana.moveTo(m, 39);
        banana.lineTo(m + 14, 39);
        // The curved magazine bends forward, its front and back edges two quadratic curves.
        banana.quadTo(m + 17, 56, m + 28, 68);
        banana.lineTo(m + 15, 74);
        banana.quadTo(m + 4, 60, m, 39);
        gun = gun.united(banana);
        break;
    }
    case WeaponShape::Drum: {
        QPainterPath drum;
        // A drum of radius 16 centred 8 px right of magazineX at y 55.
        drum.addEllipse(QPointF(m + 8, 55), 16, 16);
        gun = gun.united(drum);
        break;
    }
    case WeaponShape::Slanted:
        gun = gun.united(Polygon({{m, 39}, {m + 12, 39}, {m + 26, 64}, {m + 14, 68}}));
        break;
    case WeaponShape::InGrip:
        break;
    }

    const qreal b = w.bodyStart;
    switch (w.stock) {
    case WeaponShape::Fixed:
        // Fixed and wooden stocks run from the receiver's back to a butt near the box's left edge,
        // whatever bodyStart is.
        gun = gun.united(Polygon({{b + 1, 27}, {8, 30}, {6, 31}, {6, 51}, {9, 52}, {b + 1, 39}}));
        break;
    case WeaponShape::Wooden:
        gun = gun.united(Polygon({{b + 1, 28}, {10, 35}, {7, 36}, {7, 54}, {11, 55}, {b + 1, 40}}));
        break;
    case WeaponShape::Skeleton: {
        // The skeleton stock reaches 46 px behind the receiver: a rod, a triangular frame with an
        // opening cut out, and a 9-px butt plate from y 25 to 50.
        const qreal butt = b - 46;
        gun.addRect(QRectF(butt + 6, 29, b - butt - 5, 4.5));
        QPainterPath frame = Polygon({{butt + 10, 29}, {b - 8, 33}, {b - 8, 38}, {butt + 12, 46}});
        frame = frame.united(Polygon({{butt, 25}, {butt + 9, 25}, {butt + 9, 50}, {butt, 50}}));
        QPainterPath opening = Polygon({{butt + 14, 34.5}, {b - 12, 35.5}, {butt + 14, 42}});
        gun = gun.united(frame.subtracted(opening));
        break;
    }
    case WeaponShape::Folded:
        // A folded stock: a hinge block at the receiver's back and a 46-px bar under the receiver.
        gun.addRoundedRect(QRectF(b - 10, 28, 11, 12), 2, 2);
        gun.addRect(QRectF(b - 10, 38, 46, 3));
        break;
    }
    // simplified merges the overlapping parts into one outline, so the pen in WeaponPicture traces
    // only the outer edge, not each part's edges inside it.
    return gun.simplified();
}

} // namespace

// Draws the weapon named by a file name, scaled to fit size and centred, over an accent glow on
// the floor.
QImage WeaponPicture(QSize size, const QString& name)
{
    // The key is the lower-cased name up to the first dot, after the first underscore:
    // "pic_abc.png" gives "abc". A name without an underscore gives an empty key, which matches no
    // row.
    const QString key = name.toLower().section(u'.', 0, 0).section(u'_', 1);
    // Starts at the last row, so a key that matches nothing draws that one.
    const WeaponShape* shape = &kWeapons[std::size(kWeapons) - 1];
    for (const WeaponShape& weapon : kWeapons)
        if (key == QLatin1String(weapon.name))
            shape = &weapon;

    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF box(200, 80);
    // One scale for both axes keeps the proportions: for 100 x 80 it is 0.5, and the 100 x 40
    // drawing is moved down 20 px to sit in the middle.
    const qreal scale = std::min(size.width() / box.width(), size.height() / box.height());
    painter.translate((size.width() - box.width() * scale) / 2, (size.height() - box.height() * scale) / 2);
    painter.scale(scale, scale);

    // A glow on the floor under the weapon, in the accent colour.
    QRadialGradient glow(QPointF(100, 74), 90);
    glow.setColorAt(0, QColor(255, 103, 97, 60));
    glow.setColorAt(1, QColor(255, 103, 97, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(100, 74), 96, 8);

    QLinearGradient fill(0, 14, 0, 74);
    fill.setColorAt(0, QColor(132, 136, 145));
    fill.setColorAt(0.45, QColor(84, 88, 97));
    fill.setColorAt(1, QColor(46, 49, 56));
    // The outline pen is 1 / scale wide so it stays one device pixel after scaling.
    painter.setPen(QPen(QColor(170, 174, 182), 1.0 / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(WeaponOutline(*shape));
    // An accent line along the receiver.
    painter.setPen(QPen(kAccent, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(shape->bodyStart + 4, 33), QPointF(shape->bodyEnd - 4, 33));
    return image;
}

// A backdrop: an opaque dark diagonal gradient, an accent glow toward the upper right, and faint
// 45-degree lines every 28 px.
QImage DefaultBackdrop(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, size.width(), size.height());
    base.setColorAt(0, QColor(22, 23, 28));
    base.setColorAt(1, QColor(9, 9, 11));
    // The gradient is opaque and covers the RGB32 image's uncleared pixels.
    painter.fillRect(image.rect(), base);
    QRadialGradient glow(QPointF(size.width() * 0.7, size.height() * 0.35), size.width() * 0.6);
    glow.setColorAt(0, QColor(255, 103, 97, 60));
    glow.setColorAt(1, QColor(255, 103, 97, 0));
    painter.fillRect(image.rect(), glow);
    painter.setPen(QPen(QColor(255, 255, 255, 10), 1));
    // Starting at minus the height lets lines that begin left of the image still cross its
    // bottom-left corner; each rises from the bottom edge to the top at 45 degrees.
    for (int x = -size.height(); x < size.width(); x += 28)
        painter.drawLine(x, size.height(), x + size.height(), 0);
    return image;
}

// A placeholder profile picture: a gradient from a tone chosen by the number into near black, with
// the number in large white text. The hue steps 53 degrees per number: 1 gives 53, 2 gives 106, 7
// gives 11.
QImage ProfilePicture(QSize size, int number)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tone = QColor::fromHsv((number * 53) % 360, 120, 90);
    QLinearGradient base(0, 0, size.width(), size.height());
    base.setColorAt(0, tone);
    base.setColorAt(1, QColor(12, 12, 14));
    painter.fillRect(image.rect(), base);
    QFont font(QStringLiteral("Open Sans"));
    font.setBold(true);
    // The digits are half the picture's height.
    font.setPixelSize(size.height() / 2);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 170));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    return image;
}

} // namespace zq::art
