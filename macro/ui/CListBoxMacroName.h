#pragma once
// The name list of the main window's library panel, one instance for the macros and one for the recoil profiles: a
// row per library entry on the window's own backdrop, with the number of the button the entry is assigned to and a
// small button that opens the entry's edit menu. Presses, arrow-key moves, double-clicks and menu picks go to the
// handlers its owner bound; which library the rows stand for and what the commands do is left to the owner.

#include "platform/Messages.h"
#include "session/SkinFile.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/skin/BackdropCut.h"

#include <QImage>
#include <QListWidget>
#include <QSize>

#include <functional>
#include <vector>

class QPainter;

namespace zq {

class CPngListBtn;

// Items of a row's edit menu; picks from 112 to 127 are passed on.
inline constexpr int kRowMenuEdit = 112;
inline constexpr int kRowMenuExport = 113;
inline constexpr int kRowMenuDelete = 114;
inline constexpr int kRowMenuLast = 127;

class CListBoxMacroName : public QListWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 41;

    explicit CListBoxMacroName(QWidget* parent = nullptr);
    ~CListBoxMacroName() override;

    // The looks of the rows' buttons (normal, hover, pressed), each of `size`; rows made before take them too.
    void SetRowButtonImages(const QImage& normal, const QImage& over, const QImage& down, QSize size);
    // The rows and the empty space below them show rect of backdrop, the list's place on it; the backdrop must outlive
    // the list.
    void CutBackground(const QImage& backdrop, const QRect& rect);
    // The skin file of the row menu's texts and the rows' face; the owner hands it in at each layout.
    void SetSkin(const SkinFile& skin) { skin_ = skin; }
    // Called whenever a row's edit menu opens, for the owner to close any other menu of its window.
    void SetMenuOpenedHandler(std::function<void()> handler) { menuOpened_ = std::move(handler); }
    // What the list reports, each once the event at hand is over: a row pressed or moved to with the arrow keys, a
    // pick from a row's edit menu (that row and the item) and a double-click on a row.
    void SetRowPressedHandler(std::function<void(int row)> handler) { rowPressed_ = std::move(handler); }
    void SetRowCommandHandler(std::function<void(int row, int item)> handler) { rowCommand_ = std::move(handler); }
    void SetDoubleClickHandler(std::function<void()> handler) { doubleClicked_ = std::move(handler); }

    // Appends a row holding name, not assigned to a button, with its edit button.
    void AddRow(const QString& name);
    // The row's entry is assigned to button index n (1..7), or to none (0).
    void SetAssignedButton(int row, int n);
    // The button index stored for the row, -1 for a row the list does not have.
    int AssignedButton(int row) const;
    // Removes the row and selects the same position again, or the one before it when the row was the last.
    void DeleteRow(int position);
    // Removes every row.
    void Clear();
    // Selects row as the one last clicked, without telling the parent; -1 selects none.
    void SetClickedRow(int row);

    int HoverRow() const { return hoverRow_; }
    int LastClickedRow() const { return lastClicked_; }
    // The row whose edit menu is open, -1 when none is.
    int MenuRow() const { return menu_.Menu() ? menuRow_ : -1; }
    CPngListBtn* RowButton(int row) const;
    // Where a row's name and button lie in the list's rows area.
    QRect NameBox(int row) const;
    QRect ButtonPlace(int row) const;

    CBtnMenu* OpenMenu() const { return menu_.Menu(); }
    // Closes the open edit menu; true when one was open.
    bool CloseMenu();

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class NameRowDelegate;

    struct Row {
        int assigned = 0;
        CPngListBtn* button = nullptr; // owned by the row, a child of the rows area
    };

    // Draws one row: the backdrop behind it, the frame of the selected row once a row was clicked, the separator, the
    // name and the assigned button's number.
    void PaintRow(QPainter& painter, const QRect& rect, int row, bool selected) const;
    // The row under a point of the rows area, -1 for none.
    int RowAt(const QPoint& point) const;
    // The widest a row can be: the list's width less the scroll bar's, whether the bar shows or not.
    int RowRoom() const;
    // Moves every row's button to its row and shows it while the row is in view.
    void PlaceRowButtons();
    void SetHoverRow(int row);
    // Gives the hover row's button its hover look and the others their own.
    void ShowButtonHover();
    void UpdateRow(int row);
    void OpenRowMenu(int row);
    void OnMenuPick(int item);
    void MoveSelection(int arrow);
    // Runs report once the event at hand is over, as a posted message would arrive.
    void Report(std::function<void()> report);

    std::vector<Row> rows_;
    QImage buttonNormal_, buttonOver_, buttonDown_;
    QSize buttonSize_{23, 23};
    const QImage* backdrop_ = nullptr;
    QRect place_; // the list's place on the backdrop
    BackdropCut background_;
    int hoverRow_ = -1;
    int lastClicked_ = -1;
    int menuRow_ = -1;
    MenuHolder menu_;
    SkinFile skin_;
    std::function<void()> menuOpened_;
    std::function<void(int)> rowPressed_;
    std::function<void(int, int)> rowCommand_;
    std::function<void()> doubleClicked_;
};

} // namespace zq
