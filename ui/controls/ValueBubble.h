#pragma once
// What a slider needs of the small pop-up that shows its value: text, place, show and hide. The pop-up itself lives
// with the dialogs, above this layer; the owner that makes a slider hands it a bubble, or none.

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zq {

class ValueBubble {
public:
    virtual ~ValueBubble() = default;
    virtual void SetText(const QString& text) = 0;
    // Shows the bubble over the window of owner, with its top-left corner at the screen point.
    virtual void ShowAt(QWidget& owner, const QPoint& screenTopLeft) = 0;
    virtual void HideBubble() = 0;
    virtual bool IsShown() const = 0;
};

// Makes a bubble for a slider being made.
using ValueBubbleFactory = std::function<std::unique_ptr<ValueBubble>()>;

} // namespace zq
