// Draws the skin's images into the program folder at build time, so the repository holds the code that makes them
// rather than the images: make_skin_art <folder of skin_*.ini> <program folder> <stamp file>.
#include "tools/skin_art/ArtPlan.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_skin_art <Lan folder> <program folder> <stamp file>\n");
        return 2;
    }
    const QDir lan(QString::fromLocal8Bit(argv[1]));
    zq::art::ArtPlan plan;
    for (const QString& file : lan.entryList({QStringLiteral("skin_*.ini")}, QDir::Files, QDir::Name))
        plan.addSkinFile(lan.filePath(file));
    if (!plan.write(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "make_skin_art: could not write every image\n");
        return 1;
    }
    QFile stamp(QString::fromLocal8Bit(argv[3]));
    return stamp.open(QIODevice::WriteOnly | QIODevice::Truncate) ? 0 : 1;
}
