#include "ui/skin/MainBackdrops.h"

#include "ui/skin/ImageLoading.h"

#include <vector>

namespace zq {

namespace {

struct HeldCut {
    QImage* target;
    const QImage* backdrop;
    QRect rect;
};

struct Backdrops {
    QImage page;
    QImage mouse;
    QString mainPicturePath;
    bool holdingCuts = false;
    std::vector<HeldCut> heldCuts;
};

void Cut(QImage& target, const QImage& backdrop, const QRect& rect)
{
    CopyBitmapRect(target, backdrop, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
}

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

void CutFromBackdrop(QImage& target, const QImage& backdrop, const QRect& rect)
{
    if (State().holdingCuts)
        State().heldCuts.push_back({&target, &backdrop, rect});
    else
        Cut(target, backdrop, rect);
}

void HoldBackdropCuts()
{
    State().holdingCuts = true;
}

void ReleaseBackdropCuts()
{
    Backdrops& state = State();
    state.holdingCuts = false;
    for (const HeldCut& cut : state.heldCuts)
        Cut(*cut.target, *cut.backdrop, cut.rect);
    state.heldCuts.clear();
}

} // namespace zq
