#include "ui/dialogs/SkinnedDialog.h"

namespace zq {

SkinnedDialog::SkinnedDialog(QWidget* parent, const QString& objectName)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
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
    if (visible && !made_) {
        made_ = true;
        OnFirstShow();
    }
    QDialog::setVisible(visible);
}

} // namespace zq
