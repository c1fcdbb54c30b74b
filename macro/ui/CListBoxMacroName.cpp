/*
 * Shows macro names over a slice of the window's backdrop so the list looks transparent, each row
 * carrying its own CPngListBtn that opens a three-item edit menu and, right-aligned, the number of
 * the button assigned to it. rows_ runs parallel to the QListWidget items: AddRow, DeleteRow and
 * Clear change both together, and PlaceRowButtons moves, shows or hides the buttons after every
 * change to layout, scroll or backdrop. The buttons report to NameRowsArea, the list's viewport,
 * which hands their messages to onMessage. Presses, arrow releases, double clicks and menu picks
 * reach the owner through callbacks that Report queues, so they run after the current event has
 * returned.
 */
#include "macro/ui/CListBoxMacroName.h"

#include "macro/ui/NameListRow.h"
#include "session/SkinFile.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/DarkScrollBar.h"
#include "ui/controls/OwnerDrawnRows.h"
#include "ui/skin/SkinText.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace zq {

namespace {

constexpr int kFontHeight = 19;
const QColor kFrameColour(255, 103, 97);
const QColor kSeparatorColour(26, 26, 26);
const QColor kNameColour(255, 255, 255);
const QColor kLabelColour(135, 135, 135);
constexpr int kFrameWidth = 2;
// The separator under each row stops this many pixels short of both sides.
constexpr int kSeparatorInset = 10;
// Space between the end of a name and the assigned button's number after it.
constexpr int kLabelGap = 6;
constexpr unsigned kNameFlags = TextFlag::SingleLine | TextFlag::EndEllipsis | TextFlag::NoPrefix;
// The language texts of the edit menu's items.
constexpr int kMenuTexts[] = {0x70, 0x71, 0x72};

} // namespace

// The rows area: the window the rows' buttons report to, passing what they send on to the list.
class NameRowsArea : public QWidget, public platform::MessageTarget {
public:
    // The area only points back at its list; the list replaces its viewport with it and owns it
    // from then on.
    explicit NameRowsArea(CListBoxMacroName* list) : list_(list) {}
    ~NameRowsArea() override { retireHandle(); }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override
    {
        return list_->onMessage(msg, wParam, lParam);
    }

private:
    CListBoxMacroName* list_;
};

// Gives every row the list's height and has the list draw it.
class NameRowDelegate : public QStyledItemDelegate {
public:
    explicit NameRowDelegate(CListBoxMacroName* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), CListBoxMacroName::kRowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Painting is left to the list, which decides from the selection flag and its last click
        // whether a frame is drawn.
        list_->PaintRow(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

private:
    CListBoxMacroName* list_;
};

CListBoxMacroName::CListBoxMacroName(QWidget* parent) : QListWidget(parent)
{
    // The viewport is replaced before anything else uses viewport(), because every row button is
    // created later as a child of it.
    setViewport(new NameRowsArea(this));
    setItemDelegate(new NameRowDelegate(this));
    SetUpOwnerDrawnRows(*this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Focus comes only from a click or the setFocus in mousePressEvent, so the arrow keys act only
    // after the list has been clicked.
    setFocusPolicy(Qt::ClickFocus);
    // The rows and the erase draw the backdrop themselves.
    viewport()->setAutoFillBackground(false);
    // Qt does not clear the viewport before painting; paintEvent draws the backdrop over the whole
    // exposed area instead.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    DarkenScrollBar(*verticalScrollBar());
}

CListBoxMacroName::~CListBoxMacroName()
{
    // The edit menu is closed before the handle is retired, so it cannot outlive the list it
    // reports to.
    menu_.Close();
    retireHandle();
}

// The images are kept for buttons added later and applied to every existing one, each state using
// the whole size-sized image; the buttons are then placed again because their size changes where
// they sit.
void CListBoxMacroName::SetRowButtonImages(const QImage& normal, const QImage& over, const QImage& down, QSize size)
{
    buttonNormal_ = normal;
    buttonOver_ = over;
    buttonDown_ = down;
    buttonSize_ = size;
    const QRect whole(QPoint(0, 0), size);
    for (const Row& row : rows_) {
        row.button->SetImages(normal, over, down, normal, whole);
        row.button->resize(size);
    }
    PlaceRowButtons();
    viewport()->update();
}

void CListBoxMacroName::CutBackground(const QImage& backdrop, const QRect& rect)
{
    // The backdrop is kept by pointer and cut again in resizeEvent and PlaceRowButtons, so the
    // caller's image has to stay alive while the list uses it.
    backdrop_ = &backdrop;
    place_ = rect;
    // background_ is the slice of the backdrop under the list, starting at rect's top-left and as
    // large as the list itself.
    background_.Set(backdrop, QRect(rect.topLeft(), size()));
    PlaceRowButtons();
    viewport()->update();
}

void CListBoxMacroName::AddRow(const QString& name)
{
    // The item and its button are added together, keeping rows_ and the items at the same indexes;
    // the row starts with no assigned button (0).
    addItem(name);
    auto* button = new CPngListBtn(viewport());
    button->setObjectName(QStringLiteral("rowButton"));
    button->SetImages(buttonNormal_, buttonOver_, buttonDown_, buttonNormal_, QRect(QPoint(0, 0), buttonSize_));
    button->resize(buttonSize_);
    // The button stays hidden until PlaceRowButtons finds its row inside the viewport.
    button->hide();
    rows_.push_back({0, button});
    PlaceRowButtons();
}

void CListBoxMacroName::SetAssignedButton(int row, int n)
{
    // An out-of-range row is ignored, and an unchanged number causes no repaint.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    if (rows_[static_cast<std::size_t>(row)].assigned == n)
        return;
    rows_[static_cast<std::size_t>(row)].assigned = n;
    UpdateRow(row);
}

int CListBoxMacroName::AssignedButton(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return -1;
    return rows_[static_cast<std::size_t>(row)].assigned;
}

void CListBoxMacroName::DeleteRow(int position)
{
    if (position < 0 || position >= static_cast<int>(rows_.size()))
        return;
    // A menu open on the deleted row is closed; a menu on a later row moves up with it, so its
    // pick still names the same macro. Example: menu on row 5, delete row 2, menuRow_ becomes 4.
    if (menuRow_ == position)
        CloseMenu();
    else if (menuRow_ > position)
        --menuRow_;
    // The button, the rows_ entry and the item go together, so the two sequences stay the same
    // length.
    delete rows_[static_cast<std::size_t>(position)].button;
    rows_.erase(rows_.begin() + position);
    delete takeItem(position);
    hoverRow_ = -1;
    // The same position is selected again, or the last row when the deleted row was the last; an
    // empty list gives -1, no current row.
    setCurrentRow(std::min(position, count() - 1));
    PlaceRowButtons();
    viewport()->update();
}

void CListBoxMacroName::Clear()
{
    CloseMenu();
    for (const Row& row : rows_)
        delete row.button;
    rows_.clear();
    clear();
    hoverRow_ = -1;
    // Resetting lastClicked_ means no row shows the red frame until it is clicked again.
    lastClicked_ = -1;
    menuRow_ = -1;
    viewport()->update();
}

void CListBoxMacroName::SetClickedRow(int row)
{
    // Any row outside the list, -1 included, clears both the current row and the selection and
    // takes the frame away.
    const bool inList = row >= 0 && row < count();
    lastClicked_ = inList ? row : -1;
    if (inList) {
        setCurrentRow(row);
    } else {
        setCurrentRow(-1);
        clearSelection();
    }
    viewport()->update();
}

CPngListBtn* CListBoxMacroName::RowButton(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    return rows_[static_cast<std::size_t>(row)].button;
}

QRect CListBoxMacroName::NameBox(int row) const
{
    // Both boxes come from the row's visual rectangle in viewport coordinates, so they move as the
    // list scrolls.
    return LayOutNameRow(visualRect(model()->index(row, 0)), RowRoom(), buttonSize_).name;
}

QRect CListBoxMacroName::ButtonPlace(int row) const
{
    return LayOutNameRow(visualRect(model()->index(row, 0)), RowRoom(), buttonSize_).button;
}

int CListBoxMacroName::RowRoom() const
{
    // The scroll bar's hinted width is always subtracted, so a row's layout is the same whether
    // the bar shows or not.
    return width() - verticalScrollBar()->sizeHint().width();
}

int CListBoxMacroName::RowAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

void CListBoxMacroName::PlaceRowButtons()
{
    const QRect area = viewport()->rect();
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        CPngListBtn* button = rows_[static_cast<std::size_t>(row)].button;
        const QRect rowRect = visualRect(model()->index(row, 0));
        // A button whose row is scrolled out of the viewport is hidden rather than left at its
        // last place.
        if (!rowRect.isValid() || !area.intersects(rowRect)) {
            button->hide();
            continue;
        }
        const QRect place = ButtonPlace(row);
        button->move(place.topLeft());
        // The button blends its look over the backdrop at the place it now has on the window.
        if (backdrop_)
            button->CutBackground(*backdrop_, place.translated(place_.topLeft() + viewport()->pos()));
        button->show();
    }
    // Hover is applied again because moved buttons may now have a different row under them.
    ShowButtonHover();
}

void CListBoxMacroName::ShowButtonHover()
{
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        CPngListBtn* button = rows_[static_cast<std::size_t>(row)].button;
        // The button under the pointer lights itself; the others follow the hover row.
        if (!button->underMouse())
            button->SetHover(row == hoverRow_);
    }
}

void CListBoxMacroName::UpdateRow(int row)
{
    if (row >= 0 && row < count())
        viewport()->update(visualRect(model()->index(row, 0)));
}

void CListBoxMacroName::SetHoverRow(int row)
{
    if (row != hoverRow_) {
        // Only the old and new rows are repainted; UpdateRow ignores -1.
        const int old = std::exchange(hoverRow_, row);
        UpdateRow(old);
        UpdateRow(row);
    }
    // This runs even when the row is unchanged, so a button the pointer has just left takes its
    // row's hover state again.
    ShowButtonHover();
}

bool CListBoxMacroName::CloseMenu()
{
    // The answer is whatever menu_.Close reports, and OnMenuPick uses it to drop late picks;
    // menuRow_ is reset either way.
    const bool closed = menu_.Close();
    menuRow_ = -1;
    return closed;
}

void CListBoxMacroName::OpenRowMenu(int row)
{
    CPngListBtn* button = RowButton(row);
    if (!button)
        return;
    // The row is set before the menu opens, so the pick callback can tell which row it belongs to.
    menuRow_ = row;
    CBtnMenu& menu = menu_.Begin(*this, [this](int itemId, int) { OnMenuPick(itemId); });
    menu.ApplyLook(kRowMenuLook);
    menu.SetFontFace(skin_.FontFace());
    for (int i = 0; i < 3; ++i)
        menu.AddItem(skin_.Text(kMenuTexts[i]), kRowMenuEdit + i, 0, true);
    // The menu ends where the button ends, so it opens over the list instead of past the edge of the list's window.
    const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
    const int width = menu.PictureSize().width();
    // Example: a button whose right edge is at global x 500 and a menu 120 wide gives a menu from
    // 381 to 500.
    OpenMenuUnder(menu, kRowMenuLook, QRect(place.right() + 1 - width, place.top(), width, place.height()), screen());
    if (menuOpened_)
        menuOpened_();
}

void CListBoxMacroName::OnMenuPick(int item)
{
    // The row has to be read first, because CloseMenu sets menuRow_ back to -1.
    const int row = menuRow_;
    // A pick that comes after the menu was closed is dropped.
    if (!CloseMenu())
        return;
    // Only ids within the menu's range are passed on, and the owner hears of them after this call
    // returns.
    if (item >= kRowMenuEdit && item <= kRowMenuLast)
        Report([this, row, item] {
            if (rowCommand_)
                rowCommand_(row, item);
        });
}

platform::LResult CListBoxMacroName::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    switch (msg) {
    case kMsgCommand:
        // Only click notifications count; lParam is matched against each row button's handle to
        // find the row that was clicked.
        if (HighWord(wParam) != kNotifyClicked)
            break;
        for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
            if (static_cast<platform::LParam>(rows_[static_cast<std::size_t>(row)].button->handle()) == lParam)
                OpenRowMenu(row);
        break;
    case kMsgVScroll: {
        // The wheel over a row's button scrolls the rows a line at a time.
        QScrollBar* bar = verticalScrollBar();
        const int request = LowWord(wParam);
        if (request == kScrollLineUp || request == kScrollLineDown)
            bar->setValue(bar->value() + (request == kScrollLineUp ? -1 : 1));
        break;
    }
    default:
        break;
    }
    return 0;
}

void CListBoxMacroName::PaintRow(QPainter& painter, const QRect& rect, int row, bool selected) const
{
    painter.save();
    // The window's backdrop behind the row makes the list look transparent.
    const QImage& background = background_.Image();
    // Without a backdrop the row is filled black.
    if (background.isNull())
        painter.fillRect(rect, Qt::black);
    else
        painter.drawImage(rect.topLeft(), background, rect.translated(viewport()->pos()));

    // A selection alone draws no frame; it needs a click since the last Clear or
    // SetClickedRow(-1).
    if (selected && lastClicked_ != -1) {
        // The frame is four 2-pixel bars just inside a 1-pixel inset of the row.
        const QRect frame = rect.adjusted(1, 1, -1, -1);
        painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), kFrameWidth), kFrameColour);
        painter.fillRect(QRect(frame.left(), frame.bottom() - kFrameWidth + 1, frame.width(), kFrameWidth),
                         kFrameColour);
        painter.fillRect(QRect(frame.left(), frame.top(), kFrameWidth, frame.height()), kFrameColour);
        painter.fillRect(QRect(frame.right() - kFrameWidth + 1, frame.top(), kFrameWidth, frame.height()),
                         kFrameColour);
    }
    painter.fillRect(QRect(QPoint(rect.left() + kSeparatorInset, rect.bottom()),
                           QPoint(rect.right() - kSeparatorInset, rect.bottom())),
                     kSeparatorColour);

    const QFont font = SkinFont(skin_.FontFace(), kFontHeight, 400);
    painter.setFont(font);
    // The name box is the same one NameBox answers, so the text lines up with the row's button.
    QRect nameBox = LayOutNameRow(rect, RowRoom(), buttonSize_).name;
    const QString label = AssignedButtonLabel(AssignedButton(row));
    if (!label.isEmpty()) {
        painter.setPen(kLabelColour);
        DrawTextWithFlags(painter, nameBox, kNameFlags | TextFlag::Right, label);
        // The name ends before the number, so a long one is cut instead of running under it.
        nameBox.setRight(nameBox.right() - QFontMetrics(font).horizontalAdvance(label) - kLabelGap);
    }
    if (const QListWidgetItem* entry = item(row)) {
        painter.setPen(kNameColour);
        DrawTextWithFlags(painter, nameBox, kNameFlags, entry->text());
    }
    painter.restore();
}

void CListBoxMacroName::paintEvent(QPaintEvent* event)
{
    {
        // The erase: whatever no row covers shows the backdrop too.
        QPainter painter(viewport());
        const QImage& background = background_.Image();
        // The exposed area is in viewport coordinates and is shifted like a row's before the
        // backdrop is cut from it.
        const QRect area = event->rect();
        if (background.isNull())
            painter.fillRect(area, Qt::black);
        else
            painter.drawImage(area.topLeft(), background, area.translated(viewport()->pos()));
    }
    // The rows are painted by the delegate after the backdrop, so they lie over it.
    QListWidget::paintEvent(event);
}

void CListBoxMacroName::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // The slice is cut again at the new size; without this, rows past the old size would have no
    // backdrop behind them.
    if (backdrop_)
        background_.Set(*backdrop_, QRect(place_.topLeft(), size()));
    PlaceRowButtons();
}

void CListBoxMacroName::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    // The backdrop stays where it is while the rows move over it: everything is drawn again.
    PlaceRowButtons();
    viewport()->update();
}

bool CListBoxMacroName::viewportEvent(QEvent* event)
{
    // The pointer left the rows; resting on a row's own button is still being over the row, and the rows area hears
    // nothing of that.
    if (event->type() == QEvent::Leave)
        SetHoverRow(-1);
    return QListWidget::viewportEvent(event);
}

void CListBoxMacroName::mouseMoveEvent(QMouseEvent* event)
{
    // RowAt answers -1 off the rows, which clears the hover.
    SetHoverRow(RowAt(event->position().toPoint()));
    event->accept();
}

void CListBoxMacroName::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Any press in the list closes its edit menu.
    CloseMenu();
    if (event->button() != Qt::LeftButton)
        return;
    const int row = RowAt(event->position().toPoint());
    if (row < 0)
        return;
    // Recording the click lets PaintRow draw the frame on this row.
    lastClicked_ = row;
    // The pressed row loses its hover, so its button stops lighting through the hover row.
    if (hoverRow_ == row)
        SetHoverRow(-1);
    Report([this, row] {
        if (rowPressed_)
            rowPressed_(row);
    });
    setCurrentRow(row);
    // Focus is taken here because ClickFocus alone is not relied on; the arrow keys need it.
    setFocus(Qt::MouseFocusReason);
    viewport()->update();
}

void CListBoxMacroName::mouseReleaseEvent(QMouseEvent* event)
{
    // The release is swallowed so the base class does nothing with it.
    event->accept();
}

void CListBoxMacroName::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // Only a left double click on a row is reported; the callback is not told which row.
    if (event->button() == Qt::LeftButton && RowAt(event->position().toPoint()) >= 0)
        Report([this] {
            if (doubleClicked_)
                doubleClicked_();
        });
}

void CListBoxMacroName::keyPressEvent(QKeyEvent* event)
{
    // The arrows move the selection when they are let go; every other key is the window's.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        event->accept();
    else
        event->ignore();
}

void CListBoxMacroName::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        event->ignore();
        return;
    }
    event->accept();
    // Auto-repeated releases are ignored, so a held arrow moves the selection once.
    if (!event->isAutoRepeat())
        MoveSelection(event->key());
}

void CListBoxMacroName::MoveSelection(int arrow)
{
    // A negative row from RowAfterArrow means no move; a move is reported like a click but leaves
    // lastClicked_ as it was.
    const int row = RowAfterArrow(arrow, currentRow(), count());
    if (row < 0)
        return;
    setCurrentRow(row);
    scrollToItem(item(row));
    viewport()->update();
    Report([this, row] {
        if (rowPressed_)
            rowPressed_(row);
    });
}

void CListBoxMacroName::wheelEvent(QWheelEvent* event)
{
    QListWidget::wheelEvent(event);
    viewport()->update();
}

void CListBoxMacroName::Report(std::function<void()> report)
{
    // Queued invocation runs the report from the event loop, and the callback is checked only
    // then, so whatever callback is set at that moment is the one called.
    QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
}

} // namespace zq
