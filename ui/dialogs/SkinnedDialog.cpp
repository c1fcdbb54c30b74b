/*
 * The base class builds each dialog from its skin once, on the first call that makes it visible.
 * It can keep Enter and Escape from ending the dialog. It maps close requests and button clicks to
 * the results 1 and 0.
 */
#include "ui/dialogs/SkinnedDialog.h"

#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/dialogs/DialogConstants.h"

#include <QKeyEvent>

namespace zq {

SkinnedDialog::SkinnedDialog(const SkinFile& skin, QWidget* parent, const QString& objectName)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), skin_(skin)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinnedDialog::~SkinnedDialog()
{
    retireHandle();
}

void SkinnedDialog::setVisible(bool visible)
{
    // The flag is set before the build, so nothing the build does to visibility runs it twice;
    // exec and show both pass through here.
    if (visible && !made_) {
        made_ = true;
        OnFirstShow();
    }
    QDialog::setVisible(visible);
}

void SkinnedDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The key is accepted before the base class sees it, so Enter does not accept and Escape does
    // not reject.
    if (keepOpenOnEnterAndEscape_ && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SkinnedDialog::EndOnAnswer(quint32 msg, platform::WParam wParam, platform::LParam lParam, const CPngListBtn* ok,
                                std::initializer_list<const CPngListBtn*> others)
{
    if (msg == platform::kMsgClose) {
        done(kDialogCancel);
        return true;
    }
    // Only click notifications count; the button is told by the handle in lParam, not by the
    // command id.
    if (msg != kMsgCommand || HighWord(wParam) != kNotifyClicked)
        return false;
    const auto from = static_cast<platform::WindowHandle>(lParam);
    // OK is checked first, so a button listed among the others as well answers 1; null entries
    // never match.
    if (ok && from == ok->handle()) {
        done(kDialogOk);
        return true;
    }
    for (const CPngListBtn* other : others) {
        if (other && from == other->handle()) {
            done(kDialogCancel);
            return true;
        }
    }
    return false;
}

} // namespace zq
