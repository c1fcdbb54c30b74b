#pragma once
// The in-place value editor: a borderless pop-up of its owner's window that lays a one-line edit over a list row so its
// value can be typed where it stands. Return, leaving the edit or a click elsewhere (which closes the pop-up) commits,
// Escape cancels; a commit posts message 0x4405 to the owner, which reads the committed text and number from the
// pop-up. The pop-up writes no data itself.

#include "platform/Messages.h"

#include <QString>
#include <QWidget>

class QLineEdit;

namespace zq {

inline constexpr quint32 kMsgRenameCommitted = 0x4405;

class CRename : public QWidget, public platform::MessageTarget {
    Q_OBJECT

public:
    // owner receives the commit; fontFace is the face of the edit's text; parent (the owner's window) keeps the popup
    // above it.
    CRename(platform::WindowHandle owner, const QString& fontFace, QWidget* parent);
    ~CRename() override;

    // The committed text is read as a number.
    void SetNumeric(bool numeric) { numeric_ = numeric; }
    // At most limit characters can be typed; 0 for no limit.
    void SetTextLimit(int limit) { textLimit_ = limit; }
    // Only digits can be typed, and a committed number is held to minimum..maximum.
    void SetRange(int minimum, int maximum);
    void SetText(const QString& text) { text_ = text; }

    // Opens the edit over the whole popup with the text, all of it selected, and the keyboard.
    void Open();
    bool IsActive() const { return edit_ != nullptr; }
    // The edit while it is open, or nullptr.
    QLineEdit* Edit() const { return edit_; }

    // After a commit: the text, and in numeric mode its leading number (0 without one).
    const QString& Text() const { return text_; }
    int CommittedNumber() const { return committedNumber_; }
    // A commit was posted and not yet taken by the owner.
    bool CommitPending() const { return commitPending_; }
    // The owner took the commit.
    // Commits what is typed, as Return does; nothing when the edit is not open.
    void Commit();

    platform::LResult onMessage(quint32, platform::WParam, platform::LParam) override { return 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Cancel();
    // Removes the edit; the popup stays until its owner destroys it.
    void CloseEdit();

    platform::WindowHandle owner_;
    QLineEdit* edit_ = nullptr;
    QString fontFace_;
    QString text_;
    bool numeric_ = false;
    bool rangeCheck_ = false;
    int minimum_ = 0;
    int maximum_ = 0x7FFFFFFF;
    int textLimit_ = 0;
    int committedNumber_ = 0;
    bool commitPending_ = false;
};

} // namespace zq
