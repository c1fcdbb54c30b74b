#pragma once
// The main window's pictures below the page content: the skin background, the main picture decoded once per change,
// and the composed base with the two backdrops the controls cut from. Composing runs on another thread at start and
// its result is installed on the window's thread; drawing the pages is left to the window and its parts.

#include "ui/skin/MainBackdrops.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <future>

namespace zq {

class SkinFile;

class MainSurface {
public:
    ~MainSurface();

    // Takes MAINSCREEN/Main of skin as the window's background; returns its size (0 x 0 when it cannot be read).
    QSize LoadSkinBackground(const SkinFile& skin);

    // Keeps path as the main picture when it names an existing file, else the default picture, decodes it and makes
    // it the page backdrop until the next rebuild. The picture already shown, unchanged on disk, is kept as it is.
    // Returns the path kept.
    QString SetMainPicture(const QString& path);
    const QImage& MainPicture() const { return mainPicture_; }
    const QString& MainPicturePath() const { return picturePath_; }

    // Composes the base of a window of size and the page and mouse backdrops from the current pictures and the
    // picture lines of skin; false, with nothing recomposed, when picture, skin file and size are those of the last
    // rebuild.
    bool Rebuild(const QSize& size, const SkinFile& skin);
    // The composed base; empty before the first rebuild.
    const QImage& Base() const { return backdrops_.base; }
    // What the controls of the pages cut their backgrounds from; the images stay where they are for the surface's
    // life, so a control may keep a reference and see every later rebuild.
    const QImage& PageBackdrop() const { return backdrops_.page; }
    const QImage& MouseBackdrop() const { return backdrops_.mouse; }

    // SetMainPicture(path) and Rebuild(size, skin), decoding and composing on another thread; the skin file is read
    // before it starts. FinishRebuild waits for the result and installs it.
    void StartRebuild(const QString& path, const QSize& size, const SkinFile& skin);
    void FinishRebuild();

private:
    // What the pictures were made from: the main picture's file as it was on disk, the skin file and the size.
    struct Sources {
        QString picture;
        QDateTime pictureModified;
        QString skinFile;
        QString skinBackground;
        QSize size;
        friend bool operator==(const Sources&, const Sources&) = default;
    };
    // What was decoded and composed away from the window's thread.
    struct Composed {
        QImage mainPicture;
        BackdropLines lines;
        BackdropPictures pictures;
        Backdrops backdrops;
    };

    // The path SetMainPicture keeps for path.
    static QString PictureToKeep(const QString& path);
    Sources SourcesFor(const QString& picture, const QDateTime& modified, const QSize& size,
                       const SkinFile& skin) const;
    static Backdrops Compose(const QImage& mainPicture, const QString& skinBackground, const BackdropLines& lines,
                             const BackdropPictures& pictures, const QSize& size);

    QString skinBackgroundPath_;
    QString picturePath_;
    QImage mainPicture_;
    QDateTime pictureModified_;
    Backdrops backdrops_;
    Sources built_;
    std::future<Composed> composing_;
    Sources composingFrom_;
};

} // namespace zq
