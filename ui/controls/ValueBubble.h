#pragma once
// What a slider needs of the small pop-up that shows its value: text, place, show and hide. The pop-up itself lives
// with the dialogs, above this layer, and is plugged in through a factory; without one a slider shows no bubble.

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

using ValueBubbleFactory = std::function<std::unique_ptr<ValueBubble>()>;

// Installs the maker of bubbles for every slider created afterwards; an empty factory removes it.
void SetValueBubbleFactory(ValueBubbleFactory factory);
// A new hidden bubble, or nullptr when no factory is installed.
std::unique_ptr<ValueBubble> CreateValueBubble();

} // namespace zq
