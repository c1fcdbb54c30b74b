#include "ui/dialogs/DialogBackground.h"

#include "session/SkinFile.h"
#include "ui/skin/ImageLoading.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zq {

QSize LoadDialogBackground(const SkinFile& skin, const QString& screenKey, QImage& background)
{
    QSize size;
    LoadPicture(SkinImagePath(skin.Value(QStringLiteral("MAINSCREEN"), screenKey)), background, &size);
    return size;
}

void PlaceOverParent(QWidget& dialog, const QSize& size)
{
    dialog.resize(size);
    const QRect over = dialog.parentWidget() ? dialog.parentWidget()->window()->frameGeometry()
                                             : QGuiApplication::primaryScreen()->availableGeometry();
    // Equal margins on both sides, so a dialog of the parent's size lies exactly over it.
    dialog.move(over.left() + (over.width() - size.width()) / 2, over.top() + (over.height() - size.height()) / 2);
}

} // namespace zq
