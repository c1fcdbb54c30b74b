#include "platform/gui/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace zq::platform {

namespace {

FileDialogs* g_override = nullptr;

QString Ask(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
            const QString& defaultSuffix, bool save)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

QString QtFileDialogs::getOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                       const QString& filter, const QString& defaultSuffix)
{
    return Ask(parent, title, folder, filter, defaultSuffix, false);
}

QString QtFileDialogs::getSaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                       const QString& filter, const QString& defaultSuffix)
{
    return Ask(parent, title, folder, filter, defaultSuffix, true);
}

FileDialogs& fileDialogs()
{
    static QtFileDialogs qtDialogs;
    return g_override ? *g_override : qtDialogs;
}

void setFileDialogsForTesting(FileDialogs* dialogs)
{
    g_override = dialogs;
}

} // namespace zq::platform
