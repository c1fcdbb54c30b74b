/*
 * Runs a skinned horizontal slider that never moves its own value. Drags and releases compute a
 * value with SliderScale and pass it to Report, which queues a call to the bound handler; the
 * thumb moves only when the owner calls SetValue. Painting composes black, the background cut, a
 * grey band and the thumb off-screen, then copies the result in one draw. While not dragging, a
 * pointer resting on the thumb shows the owner's bubble, and a timer hides it once the pointer is
 * off the thumb. MakeSlider builds and places the slider from a skin line.
 */
#include "ui/controls/CPngHSliderBar.h"

#include "session/SkinFile.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/SliderScale.h"
#include "ui/controls/ValueBubble.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/StateImageSet.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zq {

namespace {
const QColor kBandColour(77, 77, 77);
constexpr QPoint kBubbleOffset(-9, -36);
} // namespace

CPngHSliderBar::CPngHSliderBar(QWidget* parent) : QWidget(parent), timers_([this](int id) { OnTimer(id); })
{
    // Every paint covers the whole widget, so Qt need not clear it first. Mouse tracking delivers
    // moves without a button held, which the bubble needs.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

CPngHSliderBar::~CPngHSliderBar()
{
    retireHandle();
}

void CPngHSliderBar::CreateSlider(QWidget* parent, int id, const QRect& rect, std::unique_ptr<ValueBubble> bubble)
{
    if (parent != parentWidget())
        setParent(parent);
    id_ = id;
    setGeometry(rect);
    bubble_ = std::move(bubble);
    if (bubble_)
        bubble_->HideBubble();
    show();
}

void CPngHSliderBar::SetRange(int minimum, int maximum)
{
    if (minimum == minimum_ && maximum == maximum_)
        return;
    minimum_ = minimum;
    maximum_ = maximum;
    // Example: range 0..5 with value 8 leaves 5, and range 10..20 with value 3 leaves 10. SetValue
    // itself takes any value as given.
    value_ = std::max(minimum_, std::min(value_, maximum_));
    update();
}

void CPngHSliderBar::SetValue(int value)
{
    if (value == value_)
        return;
    value_ = value;
    update();
}

void CPngHSliderBar::SetThumbs(const QImage& thumb, const QImage& disabledThumb)
{
    thumb_ = thumb;
    disabledThumb_ = disabledThumb;
    update();
}

void CPngHSliderBar::CutBackground(const QImage& backdrop, const QRect& rect)
{
    background_.Set(backdrop, rect);
    update();
}

QRect CPngHSliderBar::ThumbRect() const
{
    const SliderScale scale(width(), thumb_.width(), minimum_, maximum_);
    return QRect(scale.ThumbX(value_), 0, thumb_.width(), thumb_.height());
}

int CPngHSliderBar::ValueAt(int x) const
{
    return SliderScale(width(), thumb_.width(), minimum_, maximum_).ValueAt(x);
}

void CPngHSliderBar::Report(int value)
{
    // Queued behind the event at hand, so the owner's answer (setting the value back) comes after the drag step.
    QMetaObject::invokeMethod(
        this,
        [this, value] {
            // The handler is copied before the call, so a handler that rebinds the report handler
            // does not destroy itself while it runs. An empty handler drops the value.
            if (const std::function<void(int)> handler = onReport_)
                handler(value);
        },
        Qt::QueuedConnection);
}

platform::LResult CPngHSliderBar::onMessage(quint32 msg, platform::WParam wParam, platform::LParam)
{
    if (msg == kMsgSliderValue)
        Report(static_cast<int>(wParam));
    return 0;
}

void CPngHSliderBar::paintEvent(QPaintEvent*)
{
    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    painter.drawImage(0, 0, background_.Image());
    // The band is 3 pixels tall and centred on the height: a height of 20 fills rows 9 to 11.
    painter.fillRect(0, height() / 2 - 1, width(), 3, kBandColour);
    // Without a disabled thumb, a disabled slider keeps the normal thumb.
    const QImage& thumb = (!isEnabled() && !disabledThumb_.isNull()) ? disabledThumb_ : thumb_;
    painter.drawImage(ThumbRect().left(), 0, thumb);
    painter.end();
    QPainter(this).drawImage(0, 0, surface);
}

void CPngHSliderBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (bubble_)
        bubble_->HideBubble();
    // The press itself grabs the pointer until the release; no explicit grab is needed.
    dragging_ = true;
}

void CPngHSliderBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragging_) {
        const int value = ValueAt(at.x());
        // Only values that differ from the owner's last value are reported, so moves within one
        // value step send nothing.
        if (value != value_)
            Report(value);
        return;
    }
    if (!bubble_)
        return;
    const QRect thumb = ThumbRect();
    if (thumb.contains(at) && !bubble_->IsShown()) {
        bubble_->SetText(QString::number(value_));
        // Example: a thumb whose top-left is at global (100, 200) places the bubble at (91, 164),
        // up and to the left of the thumb.
        bubble_->ShowAt(*this, mapToGlobal(thumb.topLeft()) + kBubbleOffset);
        timers_.start(kTimerBubble, kBubbleIntervalMs);
    } else if (!thumb.contains(at) && bubble_->IsShown()) {
        bubble_->HideBubble();
    }
}

void CPngHSliderBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    // The release always reports, even a value equal to the current one.
    Report(ValueAt(event->position().toPoint().x()));
}

void CPngHSliderBar::OnTimer(int id)
{
    if (id != kTimerBubble)
        return;
    // The timer polls the cursor, so the bubble also goes when the pointer leaves the slider
    // without a move event reaching it. The timer keeps running while the pointer stays on the
    // thumb.
    if (!ThumbRect().contains(mapFromGlobal(QCursor::pos()))) {
        timers_.stop(kTimerBubble);
        if (bubble_)
            bubble_->HideBubble();
    }
}

void CPngHSliderBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (bubble_)
        bubble_->HideBubble();
}

void CPngHSliderBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void MakeSlider(CPngHSliderBar*& slider, QWidget* parent, const SkinFile& skin, int id, const QString& section,
                const QString& key, int minimum, int maximum, const QImage& pageBackdrop, bool controlsCreated,
                const ValueBubbleFactory& makeBubble)
{
    const SkinItem item = skin.Item(section, key);
    StateImageSet thumbs;
    // The line's singleImage flag is passed on as a yes/no choice.
    LoadStateImages(thumbs, item.name.toQString() + QStringLiteral("_bar"), item.singleImage != 0);
    const QRect rect = item.rect.toQRect();
    if (!controlsCreated) {
        if (!slider) {
            slider = new CPngHSliderBar(parent);
            // An existing slider is reused; only a newly made one gets the section/key object
            // name.
            slider->setObjectName(section + u'/' + key);
        }
        slider->CreateSlider(parent, id, rect, makeBubble ? makeBubble() : nullptr);
        slider->SetThumbs(thumbs.normal, thumbs.over);
        slider->SetRange(minimum, maximum);
    }
    if (!slider)
        return;
    slider->CutBackground(pageBackdrop, rect);
    slider->setGeometry(rect);
}

} // namespace zq
