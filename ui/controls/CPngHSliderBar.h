#pragma once
// The horizontal slider: a thumb image on a thin band over a private cut of the page backdrop, dragged with the mouse,
// reporting every new value to the handler its maker bound and showing the value in a bubble while the pointer rests
// on the thumb. The owner keeps the value: it sets it back after each report, which moves the thumb.

#include "platform/Messages.h"
#include "platform/WindowTimers.h"
#include "ui/controls/ValueBubble.h"
#include "ui/skin/BackdropCut.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace zq {

class SkinFile;

class CPngHSliderBar : public QWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    explicit CPngHSliderBar(QWidget* parent = nullptr);
    ~CPngHSliderBar() override;

    // Places the slider as a visible child of parent at rect under its owner's id. bubble, made by the owner, shows
    // the value from now on and is hidden here; without one the slider shows none.
    void CreateSlider(QWidget* parent, int id, const QRect& rect, std::unique_ptr<ValueBubble> bubble);
    // Binds the reports: every new value goes to handler once the event at hand is over, as a posted message would.
    // Message 0x446 sent to the slider itself is reported the same way.
    void SetReportHandler(std::function<void(int value)> handler) { onReport_ = std::move(handler); }

    // Repaints when either bound changes and pulls the value into the range.
    void SetRange(int minimum, int maximum);
    // Repaints when the value changes.
    void SetValue(int value);
    int Value() const { return value_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Id() const { return id_; }

    void SetThumbs(const QImage& thumb, const QImage& disabledThumb);
    // The private background is rect of the backdrop as it is when drawn; the backdrop must outlive the control.
    void CutBackground(const QImage& backdrop, const QRect& rect);
    // The bubble the owner gave the slider, or nullptr.
    ValueBubble* Bubble() const { return bubble_.get(); }
    // The thumb's rectangle in the slider.
    QRect ThumbRect() const;

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ValueAt(int x) const;
    void Report(int value);
    void OnTimer(int id);

    int id_ = 0;
    std::function<void(int)> onReport_;
    int minimum_ = 0;
    int maximum_ = 10;
    int value_ = 0;
    QImage thumb_;
    QImage disabledThumb_;
    BackdropCut background_;
    bool dragging_ = false;
    std::unique_ptr<ValueBubble> bubble_;
    platform::WindowTimers timers_;
};

// Reads section/key of skin and the thumb set of the line's name + "_bar". While controls are not created yet it
// creates the slider (thumbs from the set's normal and over images, the range, a bubble from makeBubble when there is
// one); on every call it cuts the private background from the page backdrop at the line's rectangle and moves the
// slider there.
void MakeSlider(CPngHSliderBar*& slider, QWidget* parent, const SkinFile& skin, int id, const QString& section,
                const QString& key, int minimum, int maximum, const QImage& pageBackdrop, bool controlsCreated,
                const ValueBubbleFactory& makeBubble);

} // namespace zq
