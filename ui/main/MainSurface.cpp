/*
 * Builds the window's backdrop images from a main picture, the skin's background picture and the
 * skin's frame and mouse pictures. SetMainPicture loads the main picture, and Rebuild composes the
 * backdrops on the calling thread. Rebuild skips the work while the recorded Sources (picture path
 * and time, skin path, skin background, size) equal built_. StartRebuild loads and composes on
 * another thread. FinishRebuild waits for that work and adopts its result, so it must run before
 * the new backdrops are read; StartRebuild calls it first, so only one composition is pending.
 */
#include "ui/main/MainSurface.h"

#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "ui/main/MainWindowIds.h"
#include "ui/skin/ImageLoading.h"

#include <QFileInfo>
#include <QImageReader>

namespace zq {

namespace {

BackdropLines ReadBackdropLines(const SkinFile& skin)
{
    return {ReadSkinPictureLine(skin, kSectionMainPic, QStringLiteral("FRRAME")),
            ReadSkinPictureLine(skin, kSectionMainPic, QStringLiteral("FRRAME2")),
            ReadSkinPictureLine(skin, kSectionMousePic, QStringLiteral("Mouse"))};
}

} // namespace

MainSurface::~MainSurface()
{
    // A composition still running is waited for before the object goes.
    if (composing_.valid())
        composing_.wait();
}

QSize MainSurface::LoadSkinBackground(const SkinFile& skin)
{
    skinBackgroundPath_ = SkinImagePath(skin.Value(QStringLiteral("MAINSCREEN"), QStringLiteral("Main")));
    // The size comes from the picture's header; its pixels are only needed where nothing opaque covers them.
    QImageReader reader(skinBackgroundPath_);
    reader.setDecideFormatFromContent(true);
    // An invalid size means the header could not be read, so the whole picture is decoded for its
    // size instead.
    const QSize size = reader.size();
    if (size.isValid())
        return size;
    QImage whole;
    LoadPicture(skinBackgroundPath_, whole);
    return whole.size();
}

QString MainSurface::PictureToKeep(const QString& path)
{
    // An empty path or one naming no file falls back to the default picture in the program folder.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\BGDef.jpg"));
    return path;
}

QString MainSurface::SetMainPicture(const QString& path)
{
    const QString kept = PictureToKeep(path);
    const QDateTime modified = QFileInfo(kept).lastModified();
    // The same path with the same modification time and a loaded picture is not read again; a file
    // rewritten in place has a new time and is reloaded.
    if (kept == picturePath_ && modified == pictureModified_ && !mainPicture_.isNull())
        return kept;
    picturePath_ = kept;
    pictureModified_ = modified;
    LoadPicture(kept, mainPicture_);
    // Only the page backdrop takes the new picture now; the others stay as composed until the next
    // rebuild.
    backdrops_.page = mainPicture_;
    return kept;
}

MainSurface::Sources MainSurface::SourcesFor(const QString& picture, const QDateTime& modified, const QSize& size,
                                             const SkinFile& skin) const
{
    return {picture, modified, skin.Path(), skinBackgroundPath_, size};
}

Backdrops MainSurface::Compose(const QImage& mainPicture, const QString& skinBackground, const BackdropLines& lines,
                               const BackdropPictures& pictures, const QSize& size)
{
    return ComposeBackdrops(mainPicture, skinBackground, lines, pictures, size, kMainPictureRect, kDarkening);
}

bool MainSurface::Rebuild(const QSize& size, const SkinFile& skin)
{
    const Sources sources = SourcesFor(picturePath_, pictureModified_, size, skin);
    // False tells the caller the backdrops are unchanged.
    if (sources == built_ && !backdrops_.base.isNull())
        return false;
    const BackdropLines lines = ReadBackdropLines(skin);
    const BackdropPictures pictures{CachedImage(lines.frame.path), CachedImage(lines.frame2.path),
                                    CachedImage(lines.mouse.path)};
    backdrops_ = Compose(mainPicture_, skinBackgroundPath_, lines, pictures, size);
    built_ = sources;
    return true;
}

void MainSurface::StartRebuild(const QString& path, const QSize& size, const SkinFile& skin)
{
    FinishRebuild();
    const QString kept = PictureToKeep(path);
    // These sources are committed to built_ only by FinishRebuild, together with the result they
    // describe.
    composingFrom_ = SourcesFor(kept, QFileInfo(kept).lastModified(), size, skin);
    // The task captures copies only and not this, so members are written only on the calling
    // thread, in FinishRebuild.
    composing_ = std::async(std::launch::async,
                            [kept, skinBackground = skinBackgroundPath_, lines = ReadBackdropLines(skin), size] {
                                Composed made;
                                LoadPicture(kept, made.mainPicture);
                                made.lines = lines;
                                made.pictures = DecodeBackdropPictures(lines);
                                made.backdrops = Compose(made.mainPicture, skinBackground, lines, made.pictures, size);
                                return made;
                            });
}

void MainSurface::FinishRebuild()
{
    if (!composing_.valid())
        return;
    Composed made = composing_.get();
    picturePath_ = composingFrom_.picture;
    pictureModified_ = composingFrom_.pictureModified;
    mainPicture_ = std::move(made.mainPicture);
    backdrops_ = std::move(made.backdrops);
    built_ = composingFrom_;
    // The pages draw the frame and mouse pictures too: decoded once is enough.
    KeepImage(made.lines.frame.path, made.pictures.frame);
    KeepImage(made.lines.frame2.path, made.pictures.frame2);
    KeepImage(made.lines.mouse.path, made.pictures.mouse);
}

} // namespace zq
