// Entry point of zq4105-ctl, the scripting client of the configuration tool.
#include "ctl/CtlCommand.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zq::RunCtl(QCoreApplication::arguments().mid(1), out, err);
}
