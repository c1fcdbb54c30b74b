/*
 * Draws the skinned button. A state image, text colour and icon are chosen in one priority order:
 * disabled, checked, pressed, hovered, then idle. The background cut, image, caption and icon are
 * composed on an off-screen surface, which is copied to the widget in one draw. Picture mode swaps
 * the state images for two images built once by SetPicture, and shaping by a mask is delegated to
 * ShapeWindow.
 */
#include "ui/controls/CPngListBtn.h"

#include "ui/controls/WindowSkin.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinText.h"

#include <QFontMetrics>
#include <QPainter>

namespace zq {

CPngListBtn::CPngListBtn(QWidget* parent) : CBitmapBtnEx(parent) {}

void CPngListBtn::SetIcons(const QImage* normal, const QImage* over, const QImage* down, const QRect& rect)
{
    const auto cut = [&rect](QImage& target, const QImage* source) {
        // A null source leaves the earlier icon of that state in place.
        if (source)
            CopyBitmapRect(target, *source, 0, 0, rect.width(), rect.height());
    };
    cut(iconNormal_, normal);
    cut(iconOver_, over);
    cut(iconDown_, down);
    // Storing the rectangle makes HasIcon true as soon as its left edge is 0 or more.
    iconRect_ = rect;
    update();
}

void CPngListBtn::SetAltCheckedLook(bool on)
{
    altCheckedLook_ = on;
    update();
}

void CPngListBtn::SetPicture(const QString& path, bool pictureMode)
{
    pictureMode_ = pictureMode;
    picturePath_ = path;
    QImage decoded;
    LoadAlphaImage(path, decoded);
    // Both pictures take the size the button has now; a later resize keeps them until SetPicture
    // runs again. A file that fails to decode leaves just the two fills.
    const QRect inset = rect().adjusted(4, 4, -4, -4);

    framedPicture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    framedPicture_.fill(QColor(255, 103, 97, 254));
    plainPicture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    plainPicture_.fill(Qt::black);
    if (!decoded.isNull()) {
        for (QImage* target : {&framedPicture_, &plainPicture_}) {
            QPainter painter(target);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(inset, decoded);
        }
    }
    update();
}

void CPngListBtn::CutBackground(const QImage& backdrop, const QRect& rect)
{
    background_.Set(backdrop, rect);
}

bool CPngListBtn::ApplyMask(const QImage& mask, const ErrorBox& errorBox)
{
    return ShapeWindow(*this, mask, errorBox);
}

void CPngListBtn::paintEvent(QPaintEvent*)
{
    const QImage* image = &normal_;
    QColor textColour = normalText_;
    const QImage* icon = &iconNormal_;
    if (!isEnabled()) {
        image = &disable_;
        textColour = disabledText_;
    } else if (checked_) {
        // Checked outranks pressed and hover, so a checked button keeps one look under the
        // pointer.
        image = altCheckedLook_ ? &disable_ : (pictureMode_ ? &framedPicture_ : &down_);
        textColour = altCheckedLook_ ? hoverText_ : pressedText_;
        icon = &iconDown_;
    } else if (IsPressed()) {
        image = pictureMode_ ? &framedPicture_ : &down_;
        textColour = pressedText_;
        icon = &iconDown_;
    } else if (IsHovered()) {
        image = pictureMode_ ? &framedPicture_ : &over_;
        textColour = hoverText_;
        icon = &iconOver_;
    } else if (pictureMode_) {
        image = &plainPicture_;
    }

    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    painter.drawImage(0, 0, background_.Image());
    painter.drawImage(0, 0, *image);

    if (!caption_.isEmpty()) {
        const QFont font = SkinFont(FontFace(), fontHeight_, fontWeight_);
        const int lineHeight = QFontMetrics(font).height();
        const int left = HasIcon() ? iconRect_.width() + textOffset_.x() : textOffset_.x();
        // Example: a height of 30 and an 18-pixel line give a top of 6, to which the offset's y is
        // added.
        const int top = (height() - lineHeight) / 2 + textOffset_.y();
        const QRect box(QPoint(left, top), QPoint(rect().right(), top + lineHeight - 1));
        unsigned flags = TextFlag::EndEllipsis | TextFlag::SingleLine | TextFlag::VerticalCentre;
        if (alignment_ == 1)
            flags |= TextFlag::Centre;
        painter.setFont(font);
        painter.setPen(textColour);
        DrawTextWithFlags(painter, box, flags, caption_);
    }
    // The icon is drawn after the caption, so it covers any text beneath it.
    if (HasIcon())
        painter.drawImage(iconRect_.topLeft(), *icon);
    painter.end();

    QPainter screen(this);
    screen.drawImage(0, 0, surface);
}

} // namespace zq
