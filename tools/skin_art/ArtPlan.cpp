/*
 * Collects, from each skin INI file given to addSkinFile, the size every named image must have,
 * then draw turns those sizes plus fixed tables into a map from relative path to painted image,
 * and write saves that map under a folder. Reading only grows member maps, each entry keeping the
 * largest width and height seen, so every file has to be added before draw or write runs. Control
 * sections feed the button, slider, swatch and dialog-extent maps, _PIC sections feed the two
 * picture maps, and MAINSCREEN and MAINMASK lines rename output files.
 */
#include "tools/skin_art/ArtPlan.h"

#include "session/SkinItem.h"
#include "tools/skin_art/ArtPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace zq::art {

namespace {

using Lines = std::vector<std::pair<QString, QString>>; // key, value

// Sections of an INI text in file order; the skin files are UTF-8.
std::map<QString, Lines> ReadSections(const QString& path)
{
    // Lines before the first bracketed header go under the empty section name, and a header seen
    // twice appends to the same list, so repeated sections merge.
    std::map<QString, Lines> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    QString current;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Section names are upper-cased so any spelling of a header meets the same entry; keys
            // keep their case and spacing.
            current = line.mid(1, line.size() - 2).toUpper();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // equals > 0 drops lines with no '=' and lines that start with '=', since they have no
        // key; the value is everything after the first '=', untrimmed.
        if (equals > 0)
            sections[current].emplace_back(line.left(equals), line.mid(equals + 1));
    }
    return sections;
}

bool InRange(const QString& key, int first, int last)
{
    bool ok = false;
    const int number = key.trimmed().toInt(&ok);
    return ok && number >= first && number <= last;
}

// The sections of control lines, and which background each window's controls sit on.
const std::map<QString, QString> kControlSections = {
    {"MAIN", "Main"},        {"MOUSE", "Main"},          {"SENSITIVITY", "Main"},
    {"LIGHT", "Main"},       {"MACRO_EDIT_POS", "Main"}, {"PRESSUREGUN_EDIT_POS", "Main"},
    {"WARN_POS", "Main2"},   {"COLOR_POS", "Main2"},     {"MACRO_SEL_POS", "Main3"},
    {"OPTION_POS", "Main4"},
};

struct Screen {
    const char* key;
    const char* file;
    QSize size;
};
// Background sizes when the skin does not ask for more: the main window is the 313-pixel panel beside the 856 x 700
// main picture.
const Screen kScreens[] = {
    {"Main", "Main.jpg", QSize(1169, 700)},
    {"Main2", "Main2.jpg", QSize(440, 250)},
    {"Main3", "Main3.jpg", QSize(520, 460)},
    {"Main4", "Main4.jpg", QSize(440, 300)},
};
constexpr int kHeaderHeight = 40;
// Room a dialog's background leaves beyond its right-most and lowest control.
constexpr int kDialogMargin = 10;

struct Menu {
    const char* base;
    int width;
    int itemHeight;
    bool masked;
};
// The drop-down menus: their pictures are four slots high, so a taller menu repeats the two middle slots.
const Menu kMenus[] = {
    {"function_drop down menu", 248, 24, false},
    {"DPI", 120, 24, false},
    {"Light", 220, 33, false},
    {"Profile_Edit", 130, 28, true},
    {"PressureGun", 110, 24, false},
    {"lan", 220, 33, false},
};

const QSize kTipSize(40, 34);
const QSize kEventIconSize(16, 16);
const QSize kBackdropSize(856, 700);
const QSize kProfilePictureSize(200, 120);

// Matches case-insensitively in the listed order, so a name holding both "close" and "more" gets
// "close"; no match gives an empty glyph.
QString GlyphFor(const QString& name)
{
    const QString lower = name.toLower();
    for (const char* glyph : {"close", "min", "pref", "more"})
        if (lower.contains(QLatin1String(glyph)))
            return QLatin1String(glyph);
    return QString();
}

// Picture lines whose pictures lie in skins/ rather than skins/DefaultPic/: the recoil editor's panel and column.
bool InOwnFolder(const QString& section, const QString& key)
{
    return section == "PRESSUREGUN_EDIT_PIC" && InRange(key, 1, 2);
}

// The face of a control image, told by the control's image name.
QImage FaceFor(const QString& name, QSize size, ButtonState state)
{
    // Tests run in order and the first match wins, so "33_rec_btn" takes the record face with its
    // flag set before any later test; a name matching none becomes a plain button carrying
    // GlyphFor's glyph.
    const QString lower = name.toLower();
    if (lower.contains("rec_btn"))
        return RecordFace(size, state, lower.startsWith("33_"));
    if (lower.startsWith("step_"))
        return StepFace(size, state, lower.endsWith("plus"));
    if (lower == "tab")
        return TabFace(size, state);
    if (lower.startsWith("switch_"))
        return SwitchFace(size, state, lower.endsWith("_on"));
    if (lower.startsWith("func_") || lower.startsWith("effect_") || lower.startsWith("dpi_value") ||
        lower.startsWith("count_"))
        return DropDownFace(size, state);
    if (lower.contains("badge"))
        return BadgeFace(size, state);
    if (lower.contains("spot"))
        return SpotFace(size, state);
    if (lower == "profile_name")
        return LabelFace(size, state);
    if (lower == "profile_pic")
        return BlankFace(size);
    return ButtonFace(size, state, GlyphFor(name));
}

// The main window's fixed bands: the drag band at the top and the first row of the page area.
constexpr int kTopBand = 127;
constexpr int kPageTop = 175;

} // namespace

// Only SENSITIVITY, LIGHT and single keys of MAIN, WARN_POS and MACRO_SEL_POS get special kinds;
// anything else, non-numeric keys included, is a Button. Example: LIGHT key 30 lies in 21..44 and
// is a Swatch, while SENSITIVITY key 30 matches nothing and is a Button.
ArtPlan::Kind ArtPlan::KindOf(const QString& section, const QString& key)
{
    if (section == "SENSITIVITY") {
        if (InRange(key, 1, 5))
            return Kind::Slider;
        if (InRange(key, 21, 24) || InRange(key, 18, 18) || InRange(key, 54, 54))
            return Kind::Skip;
    }
    if (section == "LIGHT") {
        if (InRange(key, 1, 2))
            return Kind::Slider;
        if (InRange(key, 21, 44))
            return Kind::Swatch;
        if (InRange(key, 3, 5) || InRange(key, 11, 11) || InRange(key, 50, 57))
            return Kind::Skip; // edits and plain rectangles
    }
    if ((section == "MAIN" && InRange(key, 24, 24)) || (section == "WARN_POS" && InRange(key, 12, 12)) ||
        (section == "MACRO_SEL_POS" && InRange(key, 6, 6)))
        return Kind::Skip;
    return Kind::Button;
}

void ArtPlan::grow(std::map<QString, QSize>& sizes, const QString& name, QSize size)
{
    // A new name starts as an invalid QSize of -1 x -1, so the first expandedTo takes size as it
    // is; later calls keep the larger of each side, e.g. 30x20 then 25x24 keeps 30x24.
    QSize& kept = sizes[name];
    kept = kept.expandedTo(size);
}

void ArtPlan::addSkinFile(const QString& path)
{
    // Sections are visited in name order, not file order; grow only keeps maxima, so that order
    // does not change the sizes.
    const std::map<QString, Lines> sections = ReadSections(path);
    for (const auto& [section, lines] : sections) {
        const auto control = kControlSections.find(section);
        const bool pictures = section.endsWith("_PIC");
        for (const auto& [key, value] : lines) {
            const SkinLine line = ParseSkinLineWhole(value);
            const QSize size(line.rect.width(), line.rect.height());
            // MAINSCREEN and MAINMASK values are file names with no usable rectangle, so they are
            // taken before the size test; a later line with the same key replaces the earlier
            // name.
            if (section == "MAINSCREEN") {
                screenFiles_[key] = value.trimmed();
                continue;
            }
            if (section == "MAINMASK") {
                mainMask_ = value.trimmed();
                continue;
            }
            if (size.width() <= 0 || size.height() <= 0)
                continue;
            // Picture lines never reach the control handling below; a picture line with no file
            // name still supplies the overlay or mouse-picture rectangle.
            if (pictures) {
                if (!line.text.isEmpty())
                    grow(InOwnFolder(section, key) ? ownPictures_ : pictures_, line.text, size);
                if (section == "MAIN_PIC" && key == "FRRAME2")
                    overlay_ = line.rect.toQRect();
                if (section == "MOUSE_PIC" && key == "Mouse")
                    mousePicture_ = line.rect.toQRect();
                continue;
            }
            // These MOUSE lines are recorded and then still go on to be sized as controls when
            // they name an image.
            if (section == "MOUSE" && key.startsWith(u'M'))
                mouseSpots_[key] = line.rect.toQRect();
            if (section == "MOUSE" && key.startsWith(u'N'))
                badgeNumbers_[key] = line.text;
            if (control == kControlSections.end() || line.name.isEmpty())
                continue;
            // The extent keeps the largest right and bottom edge per window key, e.g. a WARN_POS
            // control ending at 300,180 grows Main2's extent to at least 300x180.
            grow(dialogExtents_, control->second, QSize(line.rect.right, line.rect.bottom));
            switch (KindOf(section, key)) {
            case Kind::Skip:
                break;
            case Kind::Slider:
                // The thumb takes the slider's height and at most 20 pixels of its width: a 150x12
                // slider named "sens" yields a 20x12 "sens_bar".
                grow(thumbs_, line.name + "_bar", QSize(std::min(20, size.width()), size.height()));
                break;
            case Kind::Swatch:
                grow(swatches_, line.name, size);
                break;
            case Kind::Button:
                // Every name holding "btnPng" shares one flat set sized to the largest such
                // control; the text after the first underscore names a square icon as wide as the
                // button is tall, e.g. "btnPng_save" at 90x26 gives icon "save" at 26x26.
                if (line.name.contains("btnPng")) {
                    grow(flatButtons_, "btnPng", size);
                    const qsizetype underscore = line.name.indexOf(u'_');
                    if (underscore >= 0)
                        grow(icons_, line.name.mid(underscore + 1), QSize(size.height(), size.height()));
                } else {
                    grow(buttons_, line.name, size);
                }
                break;
            }
        }
    }
}

// All images go into one map keyed by relative path, and a later loop writing the same path
// replaces the earlier image. Buttons get four state files, icons three (no disabled), thumbs two
// and swatches three.
std::map<QString, QImage> ArtPlan::draw() const
{
    std::map<QString, QImage> images;
    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::Normal, "_normal.png"},
        {ButtonState::Over, "_over.png"},
        {ButtonState::Down, "_down.png"},
        {ButtonState::Disable, "_disable.png"},
    };
    for (const auto& [name, size] : buttons_)
        for (const auto& [state, suffix] : states)
            images["skins/" + name + suffix] = FaceFor(name, size, state);
    for (const auto& [name, size] : flatButtons_)
        for (const auto& [state, suffix] : states)
            images["skins/" + name + suffix] = FlatFace(size, state);
    for (const auto& [name, size] : icons_)
        for (const auto& [state, suffix] : states)
            if (state != ButtonState::Disable)
                images["skins/" + name + suffix] = Icon(size, name, state);
    for (const auto& [name, size] : thumbs_) {
        images["skins/" + name + "_normal.png"] = SliderThumb(size, false);
        images["skins/" + name + "_over.png"] = SliderThumb(size, true);
    }
    for (const auto& [name, size] : swatches_) {
        images["skins/" + name + "_normal.png"] = SwatchSource(size, 0);
        images["skins/" + name + "_normal2.png"] = SwatchSource(size, 1);
        images["skins/" + name + "_disable.png"] = SwatchSource(size, 2);
    }
    // The right frame gets the drag band and page row as offsets from the overlay's top: an
    // overlay at y 40 puts them at 87 and 135; with no FRRAME2 line, overlay_ stays empty with top
    // 0 and the offsets are 127 and 175.
    for (const auto& [file, size] : pictures_) {
        const QString lower = file.toLower();
        QImage picture;
        if (lower.startsWith("frame_left"))
            picture = LeftPanel(size.height());
        else if (lower.startsWith("frame_right"))
            picture = MainOverlay(size.height(), kTopBand - overlay_.top(), kPageTop - overlay_.top());
        else if (lower.startsWith("mouse")) {
            // A spot is called out with the number of its button's badge, so the picture and the rows agree.
            std::vector<ButtonSpot> buttons;
            // Spots are moved into the mouse picture's coordinates; spot "M3" is labelled with
            // badge "N3"'s text, or with "3" when no such badge was read.
            for (const auto& [key, rect] : mouseSpots_) {
                const auto badge = badgeNumbers_.find(u'N' + key.mid(1));
                buttons.push_back({rect.translated(-mousePicture_.topLeft()),
                                   badge != badgeNumbers_.end() ? badge->second : key.mid(1)});
            }
            picture = MousePicture(size, buttons);
        } else if (lower.startsWith("weapon_"))
            picture = WeaponPicture(size, file);
        else
            picture = PagePicture(size, file);
        images["skins/DefaultPic/" + file] = picture;
    }
    for (const auto& [file, size] : ownPictures_) {
        const QString lower = file.toLower();
        images["skins/" + file] = lower.contains("bullet") ? BulletPicture(size) : EditorPanel(size);
    }

    for (const Screen& screen : kScreens) {
        const auto named = screenFiles_.find(screen.key);
        const QString file = named != screenFiles_.end() && !named->second.isEmpty() ? named->second : screen.file;
        QSize size = screen.size;
        // Dialog backgrounds grow to cover their controls plus kDialogMargin, e.g. Main2 controls
        // reaching 460x240 turn 440x250 into 470x250; Main keeps its table size whatever its
        // controls cover.
        if (const auto extent = dialogExtents_.find(screen.key);
            extent != dialogExtents_.end() && screen.key != QString("Main"))
            size = size.expandedTo(extent->second + QSize(kDialogMargin, kDialogMargin));
        images["skins/" + file] = WindowBackground(size, kHeaderHeight);
        // Only the main window gets a mask, at the MAINMASK name or Main_mask.bmp, sized like its
        // background.
        if (QString(screen.key) == "Main")
            images["skins/" + (mainMask_.isEmpty() ? QStringLiteral("Main_mask.bmp") : mainMask_)] =
                RoundedMask(size, 10);
    }

    for (const Menu& menu : kMenus) {
        // Each menu picture is four items tall, e.g. DPI is 120x96; only Profile_Edit also gets a
        // mask.
        const QSize size(menu.width, 4 * menu.itemHeight);
        const QString base = QStringLiteral("skins/Menu/") + menu.base;
        images[base + "_menu_normal.jpg"] = MenuPicture(size, menu.itemHeight, false);
        images[base + "_menu_over.jpg"] = MenuPicture(size, menu.itemHeight, true);
        if (menu.masked)
            images[base + "_menu.bmp"] = RoundedMask(size, 6);
    }

    for (const char* kind : {"press", "release", "delay"})
        images[QStringLiteral("skins/icon_%1.png").arg(QLatin1String(kind))] = EventIcon(kEventIconSize, kind);
    images["skins/tip.jpg"] = TipSurface(kTipSize);
    images["skins/tip.bmp"] = TipMask(kTipSize);
    images["skins/DefaultPic/BGDef.jpg"] = DefaultBackdrop(kBackdropSize);
    for (int i = 1; i <= 6; ++i)
        images[QStringLiteral("skins/DefaultPic/Profile %1.jpg").arg(i)] = ProfilePicture(kProfilePictureSize, i);
    return images;
}

bool ArtPlan::write(const QString& programFolder) const
{
    bool ok = true;
    // Every call draws all images again; a failed save clears ok but the remaining files are still
    // written.
    for (const auto& [relative, image] : draw()) {
        const QString path = QDir(programFolder).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString suffix = QFileInfo(path).suffix().toLower();
        // JPEG carries no alpha, so jpg paths are flattened to RGB32 and saved at quality 95;
        // other paths let QImage pick the format from the suffix.
        const bool saved =
            suffix == "jpg" ? image.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 95) : image.save(path);
        ok = ok && saved;
    }
    return ok;
}

} // namespace zq::art
