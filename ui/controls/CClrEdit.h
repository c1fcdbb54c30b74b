#pragma once
// A single-line edit with its own text and background colours, the skin font, vertically centred text and an
// integer-only mode; every typed character is announced to the parent (message 0x448). What the text means is left to
// the owner.

#include "platform/Messages.h"

#include <QColor>
#include <QLineEdit>

namespace zq {

class CClrEdit : public QLineEdit, public platform::MessageTarget {
    Q_OBJECT

public:
    explicit CClrEdit(QWidget* parent = nullptr);
    ~CClrEdit() override;

    void SetControlId(int id) { controlId_ = id; }
    int ControlId() const { return controlId_; }

    // Font of the face at the given cell height, weight 400.
    void SetTextFont(const QString& face, int height);
    void SetColors(const QColor& text, const QColor& background);
    // Only digits, "-" and backspace reach the edit; other characters are dropped (but still announced). Keys
    // that type nothing (arrows, Delete, Escape) are not filtered.
    void SetIntegerOnly(bool on) { integerOnly_ = on; }

    // Whether a typed character passes the integer-only filter.
    static bool PassesIntegerFilter(const QString& typed, int key);
    // Whether a key with this text types a character (announced, and filtered in integer-only mode): Backspace or
    // printable text; keys whose text is a control character, such as Delete and Escape, do not.
    static bool TypesCharacter(const QString& typed, int key);

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyColours();

    int controlId_ = 0;
    QColor text_{255, 255, 255};
    QColor background_{0, 0, 0};
    bool integerOnly_ = false;
};

} // namespace zq
