#include "macro/ui/NameListRow.h"

#include <algorithm>
#include <array>

namespace zq {

namespace {

// Offsets from the row's top-left corner.
constexpr int kNameLeft = 20;
constexpr int kNameTop = 12;
constexpr int kNameRight = 280; // just outside the name, in a row wide enough
constexpr int kButtonLeft = 359;
constexpr int kButtonTop = 9;
// Room kept right of the button, before the scroll bar, and between the name and the button in a narrow row.
constexpr int kButtonMargin = 4;
constexpr int kNameGap = 6;

} // namespace

QString AssignedButtonLabel(int n)
{
    // The profile keeps the buttons in the device's order; the mouse's numbering puts index 4 last but one.
    static constexpr std::array<const char*, 7> kLabels = {"1", "2", "3", "6", "4", "5", "7"};
    if (n < 1 || n > static_cast<int>(kLabels.size()))
        return QString();
    return QString::fromLatin1(kLabels[static_cast<std::size_t>(n - 1)]);
}

NameRowLayout LayOutNameRow(const QRect& row, int width, QSize button)
{
    const int buttonLeft = std::max(0, std::min(kButtonLeft, width - button.width() - kButtonMargin));
    const int nameRight = std::max(kNameLeft, std::min(kNameRight, buttonLeft - kNameGap));
    NameRowLayout layout;
    layout.name = QRect(QPoint(kNameLeft, kNameTop), QPoint(nameRight - 1, row.height() - 1)).translated(row.topLeft());
    layout.button = QRect(QPoint(buttonLeft, kButtonTop), button).translated(row.topLeft());
    return layout;
}

} // namespace zq
