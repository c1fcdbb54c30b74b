#pragma once
// The macro editor's event list: one 30-pixel row per event with a press, release or delay icon and its text, the
// selected or hovered row in red, and a placeholder row (no icon, a thin line) standing for an empty sequence. A left
// press on a row and Up/Down (acting on release) are announced to the parent with message 1427 and the row. What the
// rows stand for is the editor's.

#include "macro/EventRows.h"
#include "platform/Messages.h"

#include <QImage>
#include <QListWidget>

namespace zq {

inline constexpr quint32 kMsgEventRowPicked = 0x593; // wParam: the row

class CListBoxMacro : public QListWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    using Kind = EventRowKind;
    static constexpr int kRowHeight = 30;

    // fontFace: the face of the rows' text.
    explicit CListBoxMacro(const QString& fontFace, QWidget* parent = nullptr);
    ~CListBoxMacro() override;

    void AddRow(const QString& text, Kind kind);
    void InsertRow(int position, const QString& text, Kind kind);
    // Removes the row and selects the same position again, or the one before when it was the last.
    void DeleteRow(int position);
    void Clear() { clear(); }
    // Replaces every row.
    void SetRows(const std::vector<EventRow>& rows);
    // Changes a row's text and kind in place.
    void SetRow(int position, const QString& text, Kind kind);

    Kind KindAt(int row) const;
    QString TextAt(int row) const;
    // The selected row, -1 for none.
    int SelectedRow() const;
    void SelectRow(int row);
    int HoverRow() const { return hoverRow_; }

    // The icons are drawn (the editor's 16 x 16 set); without them rows show text only.
    void SetIconsShown(bool shown);

    platform::LResult onMessage(quint32, platform::WParam, platform::LParam) override { return 0; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class EventRowDelegate;
    const QImage& IconOf(Kind kind) const;
    void SetHoverRow(int row);
    void RedrawRow(int row);

    QImage press_, release_, delay_;
    QString fontFace_;
    bool iconsShown_ = false;
    int hoverRow_ = -1;
};

} // namespace zq
