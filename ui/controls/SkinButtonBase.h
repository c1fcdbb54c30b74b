#pragma once
// The input behaviour every skinned button shares: hover tracking (only while the tool has an active window), the
// pressed state, click and double-click reports (a click is a left release on the button of a press begun there, at
// most one per 500 ms), the optional wheel-to-scroll notification and the tooltip. A button whose maker bound handlers
// reports to them alone; any other notifies its parent with a command message. A press whose
// release cannot reach the button (it was hidden or disabled, or its window lost the activation) is forgotten. How a
// button looks in each state is left to the classes built on it.

#include "platform/Messages.h"
#include "session/SkinFile.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zq {

class SkinButtonBase : public QWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    explicit SkinButtonBase(QWidget* parent = nullptr);

    // The id reported in the low word of every command notification.
    void SetControlId(int id) { controlId_ = id; }
    int ControlId() const { return controlId_; }
    // Binds the button's clicks and double-clicks to whoever made it; once either is bound, the parent hears of
    // neither, and a report without a handler is dropped.
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }
    void SetDoubleClickHandler(std::function<void()> handler) { onDoubleClick_ = std::move(handler); }
    // Reports a click as a left click does, hidden or not and without the spacing rule: for what drives a window
    // without a pointer (the user guide's pictures).
    void Click();

    bool IsHovered() const { return hover_; }
    // The left button went down on the button and the pointer is still over it.
    bool IsPressed() const { return pressed_; }
    void SetHover(bool hover);

    // Sets the tooltip's text; an inactive tooltip keeps the text but does not show.
    void SetTooltip(const QString& text, bool active);
    QString TooltipText() const { return tooltipText_; }
    bool TooltipActive() const { return tooltipActive_; }

    // The face of the caption, given by whoever makes the button from a skin.
    void SetFontFace(const QString& face) { fontFace_ = face; }
    const QString& FontFace() const { return fontFace_; }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    // Whether a wheel turn over the button is posted to the parent as a line scroll.
    virtual bool WheelScrollsParent() const { return false; }
    // Called on every press before the pressed state is drawn.
    virtual void OnPress() {}

    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Clears hover without a repaint, for setters that repaint anyway.
    void ClearHoverQuietly() { hover_ = false; }

private:
    void Notify(int code);
    void ForgetPress();
    bool Contains(const QPoint& point) const;

    int controlId_ = 0;
    std::function<void()> onClick_;
    std::function<void()> onDoubleClick_;
    bool hover_ = false;
    bool held_ = false;    // the left button went down on the button and is not yet released
    bool pressed_ = false; // held with the pointer over the button
    // Unset until the first click, so a click right after the clock started still counts.
    std::optional<quint32> lastClickTime_;
    QString tooltipText_;
    bool tooltipActive_ = false;
    QString fontFace_ = SkinFile::kFallbackFontFace;
};

} // namespace zq
