// The tool's entry point: everything happens in the application object.
#include "app/CPeltaApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zq4105"));
    zq::CPeltaApp app;
    app.InitInstance();
    return app.ExitInstance();
}
