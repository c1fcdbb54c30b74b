#include "ui/controls/CClrEdit.h"

#include "ui/controls/ControlMessages.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/skin/SkinText.h"

#include <QKeyEvent>

#include <algorithm>

namespace zq {

CClrEdit::CClrEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    // The text stays centred between top and bottom whatever the edit's height.
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAutoFillBackground(true);
    ApplyColours();
}

CClrEdit::~CClrEdit()
{
    retireHandle();
}

void CClrEdit::SetTextFont(const QString& face, int height)
{
    QFont font = SkinFont(face, height, 400);
    font.setFamily(face);
    setFont(font);
    update();
}

void CClrEdit::SetColors(const QColor& text, const QColor& background)
{
    text_ = text;
    background_ = background;
    ApplyColours();
}

void CClrEdit::ApplyColours()
{
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text, text_);
        colours.setColor(group, QPalette::Base, background_);
        colours.setColor(group, QPalette::Window, background_);
    }
    setPalette(colours);
    update();
}

bool CClrEdit::PassesIntegerFilter(const QString& typed, int key)
{
    if (key == Qt::Key_Backspace)
        return true;
    return typed.size() == 1 && ((typed[0] >= u'0' && typed[0] <= u'9') || typed[0] == u'-');
}

bool CClrEdit::TypesCharacter(const QString& typed, int key)
{
    if (key == Qt::Key_Backspace)
        return true;
    // X11 gives Delete, Escape, Enter, Tab and Ctrl+letter a control character as their text; they edit the text or
    // belong to the dialog, and type nothing.
    return !typed.isEmpty() &&
           std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

platform::LResult CClrEdit::onMessage(quint32, platform::WParam, platform::LParam)
{
    return 0;
}

void CClrEdit::keyPressEvent(QKeyEvent* event)
{
    // Navigation, editing and dialog keys type nothing and pass untouched.
    if (TypesCharacter(event->text(), event->key())) {
        platform::postMessage(ParentHandleOf(this), kMsgEditChar, 0, controlId_);
        if (integerOnly_ && !PassesIntegerFilter(event->text(), event->key())) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zq
