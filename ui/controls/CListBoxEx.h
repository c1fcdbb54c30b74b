#pragma once
// An owner-drawn list of strings in the skin's look: framed rows of a fixed height, the selected row framed in the
// highlight colour, no keyboard control, one line per wheel notch, and left presses and double-clicks announced to the
// parent with the row under the pointer. What the rows stand for is left to the owner.

#include "platform/Messages.h"

#include <QColor>
#include <QListWidget>

namespace zq {

class CListBoxEx : public QListWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    // fontFace: the face of the rows' text.
    explicit CListBoxEx(const QString& fontFace, QWidget* parent = nullptr);
    ~CListBoxEx() override;

    // Appends a row holding the string.
    void AddRow(const QString& text);
    // Remembers the index and selects that row.
    void SelectRow(int index);
    int SelectedIndex() const { return selectedIndex_; }

    // Highlight (255, 103, 97) on black.
    void SetDarkBackground();
    // Rows 40 pixels high.
    void SetTallRows();
    // White text, selected or not.
    void SetWhiteText();

    QColor NormalTextColor() const { return normalText_; }

    // The row under a point of the viewport, or the nearest one; -1 for an empty list.
    int NearestRow(const QPoint& viewportPoint) const;

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class ListRowDelegate;
    void ApplyBackground();

    QString fontFace_;
    int rowHeight_ = 20;
    int selectedIndex_ = -1;
    QColor selectedText_;
    QColor normalText_;
    QColor highlight_;
    QColor background_;
    int wheelRest_ = 0; // parts of a notch not yet scrolled
};

} // namespace zq
