// Draws the tool's icon into an icon theme folder at build time, the picture the window's icon is drawn from:
// make_app_icon <theme folder> <icon name> <size>... writes <theme folder>/<size>x<size>/apps/<icon name>.png.
#include "ui/main/AppIcon.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    // The icon is drawn on images alone, so no application object and no display are needed.
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_app_icon <theme folder> <icon name> <size>...\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "make_app_icon: no icon size '%s'\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        if (!QDir().mkpath(folder) || !zq::AppIconImage(size).save(folder + u'/' + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "make_app_icon: could not write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
