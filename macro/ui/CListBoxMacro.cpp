/*
 * Builds the macro editor's event list on a QListWidget whose rows are painted by
 * EventRowDelegate, which reads the list's hover row, icon flag, icons and font face through
 * friendship. Each item keeps its text and its kind, the kind stored as an int under kKindRole.
 * SetRows reuses the items already there instead of rebuilding the list. The list tracks its own
 * hover row from pointer moves, clears it on leave and repaints only the two rows that changed. A
 * left press on a row, or a released Up/Down arrow, selects the row and posts kMsgEventRowPicked
 * with that row to the parent window's handle.
 */
#include "macro/ui/CListBoxMacro.h"

#include "ui/controls/DarkScrollBar.h"
#include "ui/controls/OwnerDrawnRows.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace zq {

namespace {

const QColor kRowColour(30, 29, 27);
const QColor kPickedRowColour(116, 32, 24);
const QColor kTextColour(253, 253, 253);
const QColor kPlaceholderLine(26, 26, 26);
constexpr int kIconLeft = 20;
constexpr int kIconTop = 8;
constexpr int kTextGap = 28;
constexpr int kTextTop = 6;
// The item data role that holds a row's EventRowKind as an int; KindAt reads it back and answers
// Placeholder for a row that does not exist.
constexpr int kKindRole = Qt::UserRole;

} // namespace

// Paints one event row: the fill, the placeholder's line, the icon of its kind and the text.
class EventRowDelegate : public QStyledItemDelegate {
public:
    explicit EventRowDelegate(CListBoxMacro* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), CListBoxMacro::kRowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect row = option.rect;
        // A row is drawn picked when it is selected or when the pointer is over it, so two rows
        // can be red at once.
        const bool picked = (option.state & QStyle::State_Selected) || index.row() == list_->hoverRow_;
        painter->save();
        // The fill stops one pixel short at the top and bottom, so a strip of the base colour
        // separates neighbouring rows.
        painter->fillRect(row.adjusted(0, 1, 0, -1), picked ? kPickedRowColour : kRowColour);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Empty text marks the placeholder row; it gets a line along its bottom edge, inset 20
        // pixels on each side.
        if (text.isEmpty()) {
            painter->setPen(kPlaceholderLine);
            painter->drawLine(row.left() + 20, row.bottom(), row.right() - 20, row.bottom());
        }
        const auto kind = static_cast<CListBoxMacro::Kind>(index.data(kKindRole).toInt());
        int iconWidth = 0;
        // With an icon the text moves 16 pixels right: the icon sits at left + 20 and the text
        // starts at left + 16 + 28 = 44, against left + 28 without one.
        if (list_->iconsShown_ && kind != EventRowKind::Placeholder) {
            const QImage& icon = list_->IconOf(kind);
            painter->drawImage(row.left() + kIconLeft, row.top() + kIconTop, icon);
            iconWidth = 16;
        }
        // Text is white while the list is enabled and takes the palette's disabled text colour
        // otherwise.
        painter->setPen(list_->isEnabled() ? kTextColour : list_->palette().color(QPalette::Disabled, QPalette::Text));
        painter->setFont(SkinFont(list_->fontFace_, 17, 400));
        DrawTextWithFlags(*painter,
                          QRect(QPoint(row.left() + iconWidth + kTextGap, row.top() + kTextTop), row.bottomRight()),
                          TextFlag::SingleLine | TextFlag::EndEllipsis | TextFlag::NoPrefix, text);
        painter->restore();
    }

private:
    CListBoxMacro* list_;
};

CListBoxMacro::CListBoxMacro(const QString& fontFace, QWidget* parent) : QListWidget(parent), fontFace_(fontFace)
{
    setItemDelegate(new EventRowDelegate(this));
    SetUpOwnerDrawnRows(*this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMouseTracking(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, kRowColour);
    colours.setColor(QPalette::Window, kRowColour);
    setPalette(colours);
    DarkenScrollBar(*verticalScrollBar());
    // The three icons are loaded once here; IconOf only hands them out.
    LoadAlphaImage(SkinImagePath(QStringLiteral("icon_press.png")), press_);
    LoadAlphaImage(SkinImagePath(QStringLiteral("icon_release.png")), release_);
    LoadAlphaImage(SkinImagePath(QStringLiteral("icon_delay.png")), delay_);
}

CListBoxMacro::~CListBoxMacro()
{
    retireHandle();
}

void CListBoxMacro::AddRow(const QString& text, Kind kind)
{
    InsertRow(count(), text, kind);
}

void CListBoxMacro::InsertRow(int position, const QString& text, Kind kind)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kKindRole, static_cast<int>(kind));
    insertItem(position, item);
}

void CListBoxMacro::SetRows(const std::vector<EventRow>& rows)
{
    // Rows already there keep their items, so a sequence that grew by an event only adds rows.
    while (count() > static_cast<int>(rows.size()))
        delete takeItem(count() - 1);
    // Positions below the old count are rewritten in place through SetRow and the rest are
    // appended, so the list ends with exactly rows.size() items.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const EventRow& row = rows[static_cast<std::size_t>(i)];
        if (i < count())
            SetRow(i, row.text, row.kind);
        else
            AddRow(row.text, row.kind);
    }
    // A hover row beyond the new end is dropped so paint never highlights a row that no longer
    // exists.
    if (hoverRow_ >= count())
        hoverRow_ = -1;
}

void CListBoxMacro::DeleteRow(int position)
{
    if (position < 0 || position >= count())
        return;
    delete takeItem(position);
    // The hover row is checked against the shrunk count for the same reason as in SetRows.
    if (hoverRow_ >= count())
        hoverRow_ = -1;
    // Example: deleting row 4 of 5 leaves 4 rows and selects row 3; deleting the only row gives
    // -1, and SelectRow then clears the selection.
    SelectRow(position < count() ? position : count() - 1);
}

void CListBoxMacro::SetRow(int position, const QString& text, Kind kind)
{
    if (QListWidgetItem* row = item(position)) {
        row->setText(text);
        row->setData(kKindRole, static_cast<int>(kind));
    }
}

CListBoxMacro::Kind CListBoxMacro::KindAt(int row) const
{
    const QListWidgetItem* at = item(row);
    return at ? static_cast<Kind>(at->data(kKindRole).toInt()) : EventRowKind::Placeholder;
}

QString CListBoxMacro::TextAt(int row) const
{
    const QListWidgetItem* at = item(row);
    return at ? at->text() : QString();
}

int CListBoxMacro::SelectedRow() const
{
    const QList<QListWidgetItem*> picked = selectedItems();
    return picked.isEmpty() ? -1 : row(picked.first());
}

void CListBoxMacro::SelectRow(int row)
{
    // Any row outside 0..count()-1, including -1, means no selection.
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(row);
    // The selected row is scrolled into view, which matters when arrows or a delete move the
    // selection off screen.
    scrollToItem(item(row));
}

void CListBoxMacro::SetIconsShown(bool shown)
{
    iconsShown_ = shown;
    viewport()->update();
}

const QImage& CListBoxMacro::IconOf(Kind kind) const
{
    switch (kind) {
    case EventRowKind::Press:
        return press_;
    case EventRowKind::Release:
        return release_;
    default:
        // Delay rows, and any kind other than press or release, show the delay icon.
        return delay_;
    }
}

void CListBoxMacro::RedrawRow(int row)
{
    if (QListWidgetItem* at = item(row))
        viewport()->update(visualItemRect(at));
}

void CListBoxMacro::SetHoverRow(int row)
{
    // Repainting is skipped when the hover row is unchanged; otherwise both old and new rows are
    // redrawn, and RedrawRow ignores -1 since item(-1) is null.
    if (row == hoverRow_)
        return;
    const int old = hoverRow_;
    hoverRow_ = row;
    RedrawRow(old);
    RedrawRow(row);
}

void CListBoxMacro::mousePressEvent(QMouseEvent* event)
{
    // The press is always accepted and the base class never sees it, so only a left press on a
    // real row selects anything.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex under = indexAt(event->position().toPoint());
    if (!under.isValid())
        return;
    SelectRow(under.row());
    // The row is posted rather than delivered at once, so the parent handles it after this event
    // returns.
    platform::postMessage(ParentHandleOf(this), kMsgEventRowPicked, under.row(), 0);
}

void CListBoxMacro::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex under = indexAt(event->position().toPoint());
    SetHoverRow(under.isValid() ? under.row() : -1);
    event->accept();
}

void CListBoxMacro::leaveEvent(QEvent* event)
{
    SetHoverRow(-1);
    QListWidget::leaveEvent(event);
}

void CListBoxMacro::keyPressEvent(QKeyEvent* event)
{
    // The arrows move the selection when they are let go; every other key is the window's.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        event->accept();
    else
        event->ignore();
}

void CListBoxMacro::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        event->ignore();
        return;
    }
    event->accept();
    // Auto-repeat releases are ignored; otherwise RowAfterArrow gives the target from the selected
    // row and the row count, and a negative answer means the selection stays.
    const int to = event->isAutoRepeat() ? -1 : RowAfterArrow(event->key(), SelectedRow(), count());
    if (to < 0)
        return;
    SelectRow(to);
    platform::postMessage(ParentHandleOf(this), kMsgEventRowPicked, to, 0);
}

void CListBoxMacro::wheelEvent(QWheelEvent* event)
{
    QListWidget::wheelEvent(event);
    // The whole viewport is repainted after a scroll so the hover and picked fills are drawn at
    // the rows' new places.
    viewport()->update();
}

} // namespace zq
