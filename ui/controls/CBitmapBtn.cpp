/*
 * Holds a skinned button's four state images, checked flag and caption, and paints them into an
 * off-screen ARGB surface that is then copied to the widget in one draw. Setters only store values
 * and schedule a repaint; paintEvent picks the state image and caption colour from the enabled and
 * checked flags plus the pressed and hover state kept by SkinButtonBase.
 */
#include "ui/controls/CBitmapBtn.h"

#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinText.h"

#include <QFontMetrics>
#include <QPainter>

namespace zq {

CBitmapBtn::CBitmapBtn(QWidget* parent) : SkinButtonBase(parent) {}

void CBitmapBtn::SetCaption(const QString& text, int indent, bool keepRightEdge)
{
    // keepRightEdge is stored even when the early return below skips the repaint.
    keepRightEdge_ = keepRightEdge;
    if (caption_ == text && indent_ == indent)
        return;
    caption_ = text;
    indent_ = indent;
    update();
}

void CBitmapBtn::SetCheck(bool checked)
{
    checked_ = checked;
    ClearHoverQuietly();
    update();
}

void CBitmapBtn::SetTextColors(const QColor& normal, const QColor& hover)
{
    normalText_ = normal;
    hoverText_ = hover;
    update();
}

void CBitmapBtn::SetImages(const QImage& normal, const QImage& over, const QImage& down, const QImage& disable,
                           const QRect& rect)
{
    const auto cut = [&rect](QImage& target, const QImage& source) {
        // QRect's right() and bottom() are inclusive, so one is added to pass exclusive ends: a
        // rect at 10,0 of 40x20 copies x 10 up to 50.
        CopyBitmapRect(target, source, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    };
    cut(normal_, normal);
    cut(over_, over);
    cut(down_, down);
    cut(disable_, disable);
    setFocusPolicy(Qt::NoFocus);
    update();
}

void CBitmapBtn::paintEvent(QPaintEvent*)
{
    const bool enabled = isEnabled();
    const QImage* image = &normal_;
    if (!enabled)
        image = &disable_;
    else if (checked_)
        image = &down_;
    else if (IsPressed())
        image = &normal_;
    else if (IsHovered())
        image = &over_;

    // The state image is copied as it is, alpha and all; the caption goes on top.
    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, *image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    if (!caption_.isEmpty()) {
        QColor colour = normalText_;
        if (IsPressed())
            colour = pressedText_;
        else if (IsHovered())
            colour = highlight_;
        else if (checked_)
            colour = pressedText_;
        else if (!enabled)
            colour = highlight_;
        // The disabled colour overrides whatever the branches above chose.
        if (!enabled)
            colour = disabledText_;

        QRect box = rect();
        const int lineHeight = QFontMetrics(font()).height();
        // The box top is moved to roughly centre one text line: a 30-pixel button with 19-pixel
        // lines starts the box at 4.
        box.setTop(box.top() + (box.height() - lineHeight) / 2 - 1);
        if (!keepRightEdge_)
            box.setRight(rect().right() - indent_);
        unsigned flags = TextFlag::EndEllipsis | TextFlag::NoPrefix | TextFlag::VerticalCentre;
        if (alignment_ == 1) {
            flags |= TextFlag::Centre;
        } else {
            // Left-aligned captions are inset by the indent plus 3 on the left and by 1 on the
            // right.
            box.setRight(box.right() - 1);
            box.setLeft(box.left() + indent_ + 3);
        }
        painter.setFont(SkinFont(FontFace(), fontHeight_, fontWeight_));
        painter.setPen(colour);
        DrawTextWithFlags(painter, box, flags, caption_);
    }
    painter.end();

    QPainter screen(this);
    screen.drawImage(0, 0, surface);
}

} // namespace zq
