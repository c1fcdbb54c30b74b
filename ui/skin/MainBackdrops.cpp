#include "ui/skin/MainBackdrops.h"

namespace zq {

namespace {

struct Backdrops {
    QImage page;
    QImage mouse;
    QString mainPicturePath;
};

Backdrops& State()
{
    static Backdrops backdrops;
    return backdrops;
}

} // namespace

QImage& PageBackdrop()
{
    return State().page;
}

QImage& MouseBackdrop()
{
    return State().mouse;
}

QString MainPicturePath()
{
    return State().mainPicturePath;
}

void SetMainPicturePath(const QString& path)
{
    State().mainPicturePath = path;
}

} // namespace zq
