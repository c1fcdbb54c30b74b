// The tool's entry point: everything happens in the application object.
#include "app/CPeltaApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zq4105"));
    // Desktops match the windows to the installed desktop entry, its name and icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZQ_APP_ID));
    zq::CPeltaApp app;
    app.InitInstance();
    return app.ExitInstance();
}
