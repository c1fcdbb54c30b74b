/*
 * Shows strings as owner-drawn rows. ListRowDelegate paints every row from the list's colour, font
 * and row-height fields, which the friend declaration lets it read, so the setters only change
 * those fields and ask for a relayout or repaint. Presses and double-clicks bypass the base list:
 * they find the row with NearestRow, post it to the parent and, for a press, move the current row.
 * Keys are swallowed, wheel turns become whole-line scrolls, and ApplyBackground makes the Base
 * palette colour follow the enabled state.
 */
#include "ui/controls/CListBoxEx.h"

#include "ui/controls/ControlMessages.h"
#include "ui/controls/DarkScrollBar.h"
#include "ui/controls/OwnerDrawnRows.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/skin/SkinText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace zq {

// Paints one row of a CListBoxEx and gives every row the list's row height.
class ListRowDelegate : public QStyledItemDelegate {
public:
    explicit ListRowDelegate(CListBoxEx* list) : QStyledItemDelegate(list), list_(list) {}

    // Only the height is fixed; the width follows the view, so a changed rowHeight_ reaches every
    // row at the next layout.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), list_->rowHeight_);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // Edges as the row's drawing uses them: right and bottom just outside, shrunk by a pixel at top and bottom.
        const int left = option.rect.left();
        const int right = option.rect.left() + option.rect.width();
        const int top = option.rect.top() + 1;
        // Example: a 20-pixel row at y 0 gets top 1 and bottom 19. The fill covers 18 pixels and
        // the frame lines run along y 1 and 19.
        const int bottom = option.rect.top() + option.rect.height() - 1;

        painter->save();
        painter->fillRect(QRect(left, top, right - left, bottom - top), list_->background_);
        QPainterPath frame;
        frame.moveTo(left + 1, bottom);
        frame.lineTo(right - 1, bottom);
        frame.lineTo(right - 1, top);
        frame.lineTo(left + 1, top);
        frame.closeSubpath();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(selected ? list_->highlight_ : QColor(Qt::black), 2));
        painter->drawPath(frame);
        if (!selected) {
            painter->setPen(QPen(QColor(26, 26, 26), 1));
            // Unselected rows get a thin divider over the frame's bottom edge, inset 20 pixels
            // from each side.
            painter->drawLine(left + 20, bottom, right - 20, bottom);
        }

        QColor text = selected ? list_->selectedText_ : list_->normalText_;
        if (!(index.flags() & Qt::ItemIsEnabled) || !list_->isEnabled())
            text = list_->palette().color(QPalette::Dark); // the platform's button-shadow colour
        painter->setPen(text);
        painter->setFont(SkinFont(list_->fontFace_, 19, 400));
        const unsigned flags =
            TextFlag::EndEllipsis | TextFlag::NoPrefix | TextFlag::SingleLine | TextFlag::VerticalCentre;
        // The text starts 25 pixels in, stops a pixel short of the right and bottom edges, and is
        // ellipsised at its end.
        DrawTextWithFlags(*painter, QRect(QPoint(left + 25, top), QPoint(right - 1, bottom - 1)), flags,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    CListBoxEx* list_;
};

CListBoxEx::CListBoxEx(const QString& fontFace, QWidget* parent) : QListWidget(parent), fontFace_(fontFace)
{
    selectedText_ = palette().color(QPalette::HighlightedText);
    normalText_ = palette().color(QPalette::WindowText);
    highlight_ = palette().color(QPalette::Highlight);
    background_ = palette().color(QPalette::Base);
    // The delegate has the list as its parent, so it is deleted with the list.
    setItemDelegate(new ListRowDelegate(this));
    SetUpOwnerDrawnRows(*this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With no focus, and with the key handlers accepting every key, the keyboard never moves the
    // selection.
    setFocusPolicy(Qt::NoFocus);
    ApplyBackground();
}

CListBoxEx::~CListBoxEx()
{
    retireHandle();
}

void CListBoxEx::AddRow(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, 0);
    addItem(item);
}

void CListBoxEx::SelectRow(int index)
{
    // selectedIndex_ changes only here. Clicks move the current row but leave SelectedIndex as it
    // was.
    selectedIndex_ = index;
    setCurrentRow(index);
}

void CListBoxEx::SetDarkBackground()
{
    highlight_ = QColor(255, 103, 97);
    background_ = Qt::black;
    // The platform's scroll bar beside the rows takes the dark look too.
    DarkenScrollBar(*verticalScrollBar());
    ApplyBackground();
}

void CListBoxEx::SetTallRows()
{
    rowHeight_ = 40;
    // The relayout asks the delegate's sizeHint again, which reads the new height.
    doItemsLayout();
    viewport()->update();
}

void CListBoxEx::SetWhiteText()
{
    selectedText_ = Qt::white;
    normalText_ = Qt::white;
    viewport()->update();
}

void CListBoxEx::ApplyBackground()
{
    // A disabled list shows the platform's inactive-border colour behind its rows.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, isEnabled() ? background_ : palette().color(QPalette::Disabled, QPalette::Window));
    setPalette(colours);
    viewport()->update();
}

int CListBoxEx::NearestRow(const QPoint& viewportPoint) const
{
    if (count() == 0)
        return -1;
    const QModelIndex under = indexAt(viewportPoint);
    if (under.isValid())
        return under.row();
    // Off the rows, below the last one: the nearest is the last row that starts above the point.
    for (int row = count() - 1; row > 0; --row)
        if (visualRect(model()->index(row, 0)).top() <= viewportPoint.y())
            return row;
    // The loop stops before row 0, which is the answer when no later row starts at or above the
    // point. Example: with three 20-pixel rows and y 75 below them, row 2 starts at 40, so 2 is
    // returned.
    return 0;
}

platform::LResult CListBoxEx::onMessage(quint32, platform::WParam, platform::LParam)
{
    return 0;
}

void CListBoxEx::mousePressEvent(QMouseEvent* event)
{
    // Only the left button picks a row; the others neither select nor are announced.
    event->accept();
    // The base handler is never called, so the list's own click and drag selection never run.
    if (event->button() != Qt::LeftButton)
        return;
    const int row = NearestRow(event->position().toPoint());
    // The row travels as the first parameter and is -1 for an empty list. The current row moves
    // only for a real row.
    platform::postMessage(ParentHandleOf(this), kMsgListPress, row, 0);
    if (row >= 0)
        setCurrentRow(row);
}

void CListBoxEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int row = NearestRow(event->position().toPoint());
    platform::postMessage(ParentHandleOf(this), kMsgListDoubleClick, row, 0);
}

void CListBoxEx::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void CListBoxEx::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void CListBoxEx::wheelEvent(QWheelEvent* event)
{
    wheelRest_ += event->angleDelta().y();
    // A wheel reports 120 per notch, and unused parts stay in wheelRest_. Example: two events of
    // 60 give 0 notches, then 1. An event of -240 gives -2 notches, and the bar's value rises by
    // 2.
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    // Away from the user scrolls up a line per notch, toward the user down.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - notches);
    event->accept();
}

void CListBoxEx::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // The base handler runs first, so isEnabled already holds the new state when the Base colour
    // is chosen.
    if (event->type() == QEvent::EnabledChange)
        ApplyBackground();
}

} // namespace zq
