// Lays every skinned control out in each of its states over the skin's dark backdrop and writes the picture as a PNG,
// so the toolkit can be seen at a glance: control_gallery <program folder> <output.png>. The controls are made the
// way the windows make them, from skin lines and the skin's images; a few sample images that only the main window's
// skin will name are drawn here with the skin art painter.
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "session/SkinFile.h"
#include "tools/skin_art/ArtPainter.h"
#include "ui/controls/BuiltInImages.h"
#include "ui/controls/CBitmapBtn.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/CSkinScrollBar.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/SkinButtons.h"
#include "ui/controls/WindowSkin.h"
#include "ui/dialogs/CTipDlg.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/SkinText.h"
#include "ui/skin/StateImageSet.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace zq;

// The backdrop and the returned picture share this size. The lowest section, the warnings, starts
// at y 1350.
constexpr QSize kCanvas(1400, 1620);
const QColor kLabel(150, 153, 160);
const QColor kHeading(235, 235, 235);
const QColor kAccent(255, 103, 97);
// Index i matches the state number that PutInState takes: 0 normal, 1 hover, 2 pressed, 3 checked,
// 4 disabled.
const char* const kStates[] = {"normal", "hover", "pressed", "checked", "disabled"};

bool CopyTree(const QString& from, const QString& to)
{
    // Hidden files are listed too, and subfolders are walked, so the copy keeps the whole tree
    // under the same relative paths.
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite an existing file, so any earlier target is removed first.
        QFile::remove(target);
        // The copy comes before && so that one failed file does not stop the rest from copying,
        // while the result still reports the failure.
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

void SaveSet(const QString& skins, const QString& name, const std::function<QImage(art::ButtonState)>& draw)
{
    // Four looks are written per name, with no checked look. The save results are not checked.
    const std::pair<art::ButtonState, const char*> states[] = {{art::ButtonState::Normal, "_normal.png"},
                                                               {art::ButtonState::Over, "_over.png"},
                                                               {art::ButtonState::Down, "_down.png"},
                                                               {art::ButtonState::Disable, "_disable.png"}};
    for (const auto& [state, suffix] : states)
        draw(state).save(QDir(skins).filePath(name + suffix));
}

// Images the main window's skin will name, drawn as the generator draws them.
void DrawSampleArt(const QString& skins)
{
    // Each size matches the rectangle its control gets below: 130x36 for the a lines, 104x28 for
    // the CBitmapBtn row and 150x36 for the b lines.
    SaveSet(skins, "gallery_btn", [](art::ButtonState s) { return art::ButtonFace(QSize(130, 36), s); });
    SaveSet(skins, "gallery_small", [](art::ButtonState s) { return art::ButtonFace(QSize(104, 28), s); });
    SaveSet(skins, "btnPng", [](art::ButtonState s) { return art::FlatFace(QSize(150, 36), s); });
    for (const char* icon : {"Apply", "Import"})
        SaveSet(skins, icon, [icon](art::ButtonState s) { return art::Icon(QSize(36, 36), icon, s); });
    // The same thumb size is drawn twice, once with false for the normal file and once with true
    // for the over file.
    art::SliderThumb(QSize(20, 20), false).save(QDir(skins).filePath("gallery_speed_bar_normal.png"));
    art::SliderThumb(QSize(20, 20), true).save(QDir(skins).filePath("gallery_speed_bar_over.png"));
    art::SwatchSource(QSize(28, 28), 0).save(QDir(skins).filePath("gallery_swatch_normal.png"));
    art::SwatchSource(QSize(28, 28), 1).save(QDir(skins).filePath("gallery_swatch_normal2.png"));
    art::SwatchSource(QSize(28, 28), 2).save(QDir(skins).filePath("gallery_swatch_disable.png"));
}

// The window everything sits on: it receives the controls' messages and ignores them.
class Host : public QWidget, public platform::MessageTarget {
public:
    // Sizing the host to the backdrop makes its grab cover the whole canvas.
    explicit Host(const QImage& backdrop) : backdrop_(backdrop) { resize(backdrop.size()); }
    ~Host() override { retireHandle(); }
    // Every message is answered with 0, so control notifications have no effect here.
    platform::LResult onMessage(quint32, platform::WParam, platform::LParam) override { return 0; }

protected:
    // Controls that cut their background from this same image at their own geometry line up with
    // what the host paints.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, backdrop_); }

private:
    QImage backdrop_;
};

// A window shape that cannot be made is reported on standard error; the gallery runs without anyone to answer a box.
void ReportShapeFailure(QWidget*)
{
    std::fprintf(stderr, "control_gallery: a window shape failed\n");
}

// Render first draws headings and captions into the backdrop and collects the skin lines. It then
// writes the skin and builds controls that cut their backgrounds from that finished backdrop.
class Gallery {
public:
    // The constructor paints the dark fill, a 2-pixel accent strip along the top and the title,
    // before any section is added.
    explicit Gallery(const QString& skinText)
        : skinText_(skinText), backdrop_(kCanvas, QImage::Format_ARGB32_Premultiplied)
    {
        QPainter painter(&backdrop_);
        painter.fillRect(backdrop_.rect(), QColor(16, 17, 20));
        painter.fillRect(0, 0, kCanvas.width(), 2, kAccent);
        painter.setPen(kHeading);
        painter.setFont(SkinFont(SkinFile::kFallbackFontFace, 26, 700));
        painter.drawText(24, 40, QStringLiteral("Quarvel ZQ4105 \u2014 skinned controls"));
    }

    QImage Render(const QString& lanFolder);

private:
    // Section heading and state captions; drawn into the backdrop before any control cuts its background.
    void Heading(int y, const QString& text, int height = 0)
    {
        QPainter painter(&backdrop_);
        // An accent bar stands left of the heading text. When height is positive, a thin separator
        // is drawn height pixels below y, with 24-pixel margins on both sides.
        painter.fillRect(24, y + 6, 3, 16, kAccent);
        painter.setPen(kHeading);
        painter.setFont(SkinFont(SkinFile::kFallbackFontFace, 19, 700));
        painter.drawText(36, y + 21, text);
        if (height > 0) {
            painter.fillRect(24, y + height, kCanvas.width() - 48, 1, QColor(40, 43, 50));
        }
    }
    void Caption(int x, int y, const QString& text)
    {
        QPainter painter(&backdrop_);
        painter.setPen(kLabel);
        painter.setFont(SkinFont(SkinFile::kFallbackFontFace, 15));
        painter.drawText(x, y, text);
    }
    QString Line(const QString& key, const QString& name, QRect rect, const QString& text)
    {
        // This builds one skin line in the order key=name,x,y,width,height,text, with a trailing
        // comma. For example, Line("a0", "gallery_btn", QRect(200, 122, 130, 36), "Apply") adds
        // "a0=gallery_btn,200,122,130,36,Apply,".
        lines_ += QStringLiteral("%1=%2,%3,%4,%5,%6,%7,\n")
                      .arg(key, name)
                      .arg(rect.x())
                      .arg(rect.y())
                      .arg(rect.width())
                      .arg(rect.height())
                      .arg(text);
        // The returned key is ignored by every call in Render.
        return key;
    }

    // This is the language file's text, and the collected lines_ are appended to it when the skin
    // is written.
    QString skinText_;
    QImage backdrop_;
    QString lines_;
};

void PutInState(CBitmapBtn* button, int state)
{
    // The states are numbered as in kStates. State 0 and any other number leave the button
    // untouched.
    switch (state) {
    case 1:
        button->SetHover(true);
        break;
    case 2: {
        // Only a press is sent, with no release, so the button is still held when it is grabbed.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        break;
    }
    case 3:
        button->SetCheck(true);
        break;
    case 4:
        button->setEnabled(false);
        break;
    default:
        break;
    }
}

// Draws a top-level window's picture at `at`, cut to its shape.
void Compose(QPainter& painter, QWidget& window, QPoint at)
{
    // The window is grabbed as a picture and clipped to its mask moved to `at`, so a shaped window
    // shows only its shape. Save and restore keep the clip from reaching later drawing.
    const QImage shot = window.grab().toImage();
    painter.save();
    if (!window.mask().isEmpty())
        painter.setClipRegion(window.mask().translated(at));
    painter.drawImage(at, shot);
    painter.restore();
}

QImage Gallery::Render(const QString& lanFolder)
{
    // The five columns stand 170 pixels apart, one per state.
    const int columnX[] = {200, 370, 540, 710, 880};

    // Layout first: headings into the backdrop, control lines into the skin.
    Heading(70, "CPngListBtn", 246);
    for (int i = 0; i < 5; ++i)
        Caption(columnX[i], 112, kStates[i]);
    Caption(40, 146, "caption");
    Caption(40, 192, "btnPng + icon");
    Caption(40, 248, "picture / alt");
    for (int i = 0; i < 5; ++i) {
        Line(QStringLiteral("a%1").arg(i), "gallery_btn", QRect(columnX[i], 122, 130, 36), "Apply");
        // Odd columns use the Import name and caption, and even columns use Apply.
        Line(QStringLiteral("b%1").arg(i), i % 2 ? "btnPng_Import" : "btnPng_Apply", QRect(columnX[i], 170, 150, 36),
             i % 2 ? "Import" : "Apply");
    }
    // This puts the button at x 1050, a sixth column beside the disabled one.
    Line("alt", "gallery_btn", QRect(columnX[4] + 170, 122, 130, 36), "Selected");
    Caption(columnX[4] + 170, 112, "checked, alt look");

    Heading(320, "CBitmapBtn", 90);
    for (int i = 0; i < 5; ++i)
        Caption(columnX[i], 360, kStates[i]);

    Heading(420, "CColorBtn2", 80);
    Caption(200, 458, "tinted");
    Caption(640, 458, "selected");
    Caption(760, 458, "disabled");
    // Swatches 0 to 7 sit 40 pixels apart from x 200 to 480. Swatch 8 sits at 640 and swatch 9 at
    // 760, under the captions for the selected and disabled looks set below.
    for (int i = 0; i < 10; ++i)
        Line(QStringLiteral("s%1").arg(i), "gallery_swatch",
             QRect(i < 8    ? 200 + i * 40
                   : i == 8 ? 640
                            : 760,
                   466, 28, 28),
             "");

    Heading(510, "CPngHSliderBar + CTipDlg", 100);
    // Captions below the sliders: the bubble rises above its thumb.
    Caption(200, 600, "value 1 of 1..10");
    Caption(450, 600, "value 6, with its bubble");
    Caption(700, 600, "value 10");
    Caption(950, 600, "disabled");
    // The sliders sit at x 200, 450, 700 and 950, each above its caption.
    for (int i = 0; i < 4; ++i)
        Line(QStringLiteral("l%1").arg(i), "gallery_speed", QRect(200 + i * 250, 564, 200, 20), "");

    Heading(620, "CSkinScrollBar, CClrEdit, CListBoxEx", 250);
    Caption(200, 660, "normal   hover   pressed   drag");
    Caption(420, 660, "horizontal");
    Caption(640, 660, "edits (text / integer)");
    Caption(880, 660, "list");
    Caption(1130, 660, "list, disabled");

    Heading(880, "CBtnMenu", 420);
    Caption(200, 918, "function menu: highlight, hover, sub-list");
    Caption(720, 918, "lighting effects");
    Caption(1000, 918, "row menu (shaped)");

    Heading(1310, "CWarnDlg", 0);

    // The skin: the language file's own text with the gallery's lines added.
    const QString skinPath = QDir(lanFolder).filePath("gallery.ini");
    QFile skin(skinPath);
    if (!skin.open(QIODevice::WriteOnly))
        return QImage();
    skin.write((skinText_ + "\n[GALLERY]\n" + lines_).toUtf8());
    skin.close();
    // The file is read only after it has been written and closed, so the GALLERY section is in it.
    const SkinFile skinFile(skinPath);
    const QString face = skinFile.FontFace();

    // The host copies the backdrop only now, after every heading and caption has been drawn into
    // it.
    Host host(backdrop_);
    const QString section = QStringLiteral("GALLERY");

    for (int i = 0; i < 5; ++i) {
        CPngListBtn* button = nullptr;
        MakeSkinButton(button, &host, skinFile, section, QStringLiteral("a%1").arg(i), true, kMainWindowButtonStyle,
                       backdrop_, false, ReportShapeFailure);
        // PutInState takes a CBitmapBtn pointer, and a CPngListBtn is passed to it here.
        PutInState(button, i);
        CPngListBtn* iconic = nullptr;
        MakeSkinButton(iconic, &host, skinFile, section, QStringLiteral("b%1").arg(i), true, kEditorButtonStyle,
                       backdrop_, false, ReportShapeFailure);
        iconic->SetTextOffset(6, 0);
        iconic->SetAlignment(0);
        PutInState(iconic, i);
    }
    CPngListBtn* alt = nullptr;
    MakeSkinButton(alt, &host, skinFile, section, "alt", true, kMainWindowButtonStyle, backdrop_, false,
                   ReportShapeFailure);
    // Only this button gets the alternative checked look, its own text colours and the checked
    // state.
    alt->SetAltCheckedLook(true);
    alt->SetTextColors(QColor(208, 208, 208), Qt::white);
    alt->SetCheck(true);

    // Picture buttons have no disabled look of their own.
    for (int i = 0; i < 4; ++i) {
        auto* picture = new CPngListBtn(&host);
        picture->setGeometry(columnX[i], 224 + 0, 96, 58);
        // Each picture button cuts its background from the backdrop at its own geometry, so it
        // blends with the host's painting.
        picture->CutBackground(backdrop_, picture->geometry());
        // The pictures are Profile 1 to Profile 4, one per column.
        picture->SetPicture(SkinImagePath(QStringLiteral("DefaultPic\\Profile %1.jpg").arg(i + 1)), true);
        PutInState(picture, i);
    }

    StateImageSet small;
    // These are the gallery_small images that DrawSampleArt wrote into the copied skins folder.
    LoadStateImages(small, "gallery_small", false);
    for (int i = 0; i < 5; ++i) {
        auto* button = new CBitmapBtn(&host);
        button->setGeometry(columnX[i], 370, 104, 28);
        // The images are used from the rectangle 0,0,104,28, the full size they were drawn at.
        button->SetImages(small.normal, small.over, small.down, small.disable, QRect(0, 0, 104, 28));
        button->SetCaption("Edit", 0, true);
        button->SetFontHeight(17);
        button->SetFontFace(face);
        PutInState(button, i);
    }

    // Entry 8 is the accent colour and goes to the selected swatch. Entry 9 repeats entry 4 and
    // goes to the disabled swatch.
    const QRgb palette[] = {qRgb(255, 0, 0),    qRgb(255, 128, 0), qRgb(255, 230, 0),  qRgb(0, 220, 70),
                            qRgb(0, 200, 255),  qRgb(40, 90, 255), qRgb(170, 60, 255), qRgb(255, 255, 255),
                            qRgb(255, 103, 97), qRgb(0, 200, 255)};
    for (int i = 0; i < 10; ++i) {
        CColorBtn2* swatch = nullptr;
        MakeSwatch(swatch, &host, skinFile, section, QStringLiteral("s%1").arg(i), backdrop_, false);
        SetSwatchColor(qRed(palette[i]), qGreen(palette[i]), qBlue(palette[i]), swatch);
        swatch->SetSelected(i == 8);
        swatch->setEnabled(i != 9);
    }

    // The values 1, 6 and 10 match the captions. The fourth slider is disabled at value 4.
    const int sliderValues[] = {1, 6, 10, 4};
    CPngHSliderBar* bubbleSlider = nullptr;
    for (int i = 0; i < 4; ++i) {
        CPngHSliderBar* slider = nullptr;
        // Each slider gets its own number, 10000 + i, and the range 1 to 10. The bubble factory
        // captures face by reference, and face outlives every slider in this function.
        MakeSlider(slider, &host, skinFile, 10000 + i, section, QStringLiteral("l%1").arg(i), 1, 10, backdrop_, false,
                   [&face] { return std::make_unique<CTipDlg>(face, ReportShapeFailure); });
        slider->SetValue(sliderValues[i]);
        slider->setEnabled(i != 3);
        if (i == 1)
            bubbleSlider = slider;
    }

    // All bars share the same strip and scroll info except the last argument, which differs per
    // bar.
    const auto makeBar = [&](Qt::Orientation orientation, QRect rect, int position) {
        auto* bar = new CSkinScrollBar(orientation, &host);
        bar->setGeometry(rect);
        bar->SetStrip(MenuScrollStrip());
        bar->SetScrollInfo(0, 19, 8, position);
        return bar;
    };
    const auto mouse = [](QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        // A move reports no button, while a press or release reports the left button. The global
        // point is mapped from the target so that both positions agree.
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    makeBar(Qt::Vertical, QRect(206, 672, 9, 180), 0);
    CSkinScrollBar* hovered = makeBar(Qt::Vertical, QRect(256, 672, 9, 180), 6);
    // The pointer rests 5 pixels inside the thumb, so this bar is grabbed in its hover look.
    mouse(hovered, QEvent::MouseMove, QPoint(4, hovered->Geometry().PartSpan(ScrollPart::Thumb).start + 5),
          Qt::NoButton);
    CSkinScrollBar* pressed = makeBar(Qt::Vertical, QRect(306, 672, 9, 180), 12);
    // The press at y 176 lands near the bottom end of the 180-pixel bar and is never released.
    mouse(pressed, QEvent::MouseButtonPress, QPoint(4, 176), Qt::LeftButton);
    CSkinScrollBar* dragged = makeBar(Qt::Vertical, QRect(356, 672, 9, 180), 3);
    // The thumb is pressed and then moved 30 pixels down with the button held, with no release, so
    // the bar is grabbed mid-drag.
    const int thumbAt = dragged->Geometry().PartSpan(ScrollPart::Thumb).start + 5;
    mouse(dragged, QEvent::MouseButtonPress, QPoint(4, thumbAt), Qt::LeftButton);
    mouse(dragged, QEvent::MouseMove, QPoint(4, thumbAt + 30), Qt::LeftButton);
    makeBar(Qt::Horizontal, QRect(420, 710, 180, 9), 5);

    auto* edit = new CClrEdit(&host);
    edit->setGeometry(640, 680, 180, 30);
    edit->SetTextFont(face, 19);
    edit->SetColors(Qt::white, QColor(30, 33, 38));
    edit->setText("Burst fire");
    auto* number = new CClrEdit(&host);
    number->setGeometry(640, 722, 70, 30);
    number->SetTextFont(face, 19);
    number->SetColors(QColor(0x29, 0x29, 0x29), QColor(220, 220, 220));
    // The integer-only edit shows "255".
    number->SetIntegerOnly(true);
    number->setText("255");

    for (int i = 0; i < 2; ++i) {
        auto* list = new CListBoxEx(face, &host);
        list->setGeometry(880 + i * 250, 672, 230, 190);
        list->SetDarkBackground();
        list->SetTallRows();
        list->SetWhiteText();
        for (const char* row : {"Rapid fire", "Reload cancel", "Crouch jump", "Burst of three", "Sniper breath"})
            list->AddRow(row);
        list->SelectRow(1);
        // Both lists get the same rows and the same selection, and only the second one is
        // disabled.
        list->setEnabled(i == 0);
    }

    // Showing the host before grabbing lets the offscreen platform render it and its children.
    host.show();
    QImage canvas = host.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);

    // The value bubble over the second slider's thumb.
    if (bubbleSlider) {
        CTipDlg tip(face, ReportShapeFailure);
        tip.SetText(QString::number(bubbleSlider->Value()));
        const QPoint thumb = bubbleSlider->geometry().topLeft() + bubbleSlider->ThumbRect().topLeft();
        Compose(painter, tip, thumb + QPoint(-9, -36));
    }

    // Menus: the function menu with a highlighted item, a hovered one and an open sub-list.
    MenuHolder menus;
    const auto openMenu = [&](const MenuLook& look, int count, const std::function<QString(int)>& text) {
        // Every menu is begun in the same MenuHolder at position 0,0, and each item's number is
        // its index. The menus are placed on the canvas only by Compose.
        CBtnMenu* menu = &menus.Begin(host, {});
        menu->ApplyLook(look);
        menu->SetFontFace(face);
        menu->SetPosition(0, 0);
        for (int i = 0; i < count; ++i)
            menu->AddItem(text(i), i, 0, true);
        return menu;
    };
    // There are fourteen entries: skin texts 0xA0 to 0xAB, then 0xC0 and 0xC1.
    const QStringList functions = {skinFile.Text(0xA0), skinFile.Text(0xA1), skinFile.Text(0xA2), skinFile.Text(0xA3),
                                   skinFile.Text(0xA4), skinFile.Text(0xA5), skinFile.Text(0xA6), skinFile.Text(0xA7),
                                   skinFile.Text(0xA8), skinFile.Text(0xA9), skinFile.Text(0xAA), skinFile.Text(0xAB),
                                   skinFile.Text(0xC0), skinFile.Text(0xC1)};
    CBtnMenu* menu = openMenu(kFunctionMenuLook, functions.size(), [&](int i) { return functions[i]; });
    for (int i = 0; i < 7; ++i)
        menu->AddChildItem(8, skinFile.Text(0xB0 + i), 0xB0 + i, 0, true);
    menu->Open();
    menu->SelectItem(2, false);
    menu->Slots()[5]->SetHover(true);
    const QPoint over = menu->Slots()[8]->mapToGlobal(QPoint(20, 10));
    // The pointer-move message is sent at a point inside slot 8, the item that holds the children,
    // before SubList is asked for below.
    platform::sendMessage(menu->handle(), kMsgSlotPointerMove, over.x(), over.y());
    const QPoint menuAt(200, 928);
    Compose(painter, *menu, menuAt);
    if (CBtnMenu* sub = menu->SubList()) {
        sub->Slots()[1]->SetHover(true);
        // Adding the sub-list's offset from the menu to menuAt keeps the two windows spaced as
        // they are on screen.
        Compose(painter, *sub, menuAt + sub->pos() - menu->pos());
    }

    menu = openMenu(kLightMenuLook, 7, [&skinFile](int i) { return skinFile.Text(0x40 + i); });
    menu->Open();
    menu->SelectItem(3, false);
    Compose(painter, *menu, QPoint(720, 928));

    const QStringList rowMenu = {skinFile.Text(0x70), skinFile.Text(0x71), skinFile.Text(0x72)};
    menu = openMenu(kRowMenuLook, rowMenu.size(), [&](int i) { return rowMenu[i]; });
    menu->Open();
    menu->Slots()[1]->SetHover(true);
    Compose(painter, *menu, QPoint(1000, 928));
    // The menus are closed only after all three have been composed.
    menus.Close();

    // Warnings: one with OK, the reset confirmation with OK and cancel.
    int x = 200;
    // The two warnings sit at x 200 and 670. Each is shown just long enough to be composed, then
    // hidden.
    for (const int number : {13, 19}) {
        CWarnDlg warning(skinFile, &host);
        warning.SetMessageNumber(number);
        warning.show();
        Compose(painter, warning, QPoint(x, 1350));
        warning.hide();
        x += 470;
    }
    painter.end();
    return canvas;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform must be chosen before QApplication is created, so the tool runs with no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: control_gallery <program folder> <output.png>\n");
        return 2;
    }
    // The program folder is made absolute before any relative paths are built from it.
    const QString programFolder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // The Lan and skins folders are copied into a temporary folder, so gallery.ini and the sample
    // art never touch the program folder.
    QTemporaryDir temp;
    if (!temp.isValid() || !CopyTree(QDir(programFolder).filePath("Lan"), temp.filePath("Lan")) ||
        !CopyTree(QDir(programFolder).filePath("skins"), temp.filePath("skins"))) {
        std::fprintf(stderr, "control_gallery: cannot copy the program folder's skin\n");
        return 1;
    }
    DrawSampleArt(temp.filePath("skins"));
    // From here the program folder is the temporary copy, which also holds the drawn sample art.
    platform::setProgramFolderForTesting(temp.path());

    // The English language file supplies the skin text that the gallery extends. If it cannot be
    // opened, the tool exits with 1 and no message.
    QFile english(temp.filePath("Lan/skin_En.ini"));
    if (!english.open(QIODevice::ReadOnly))
        return 1;
    Gallery gallery(QString::fromUtf8(english.readAll()));
    const QImage picture = gallery.Render(temp.filePath("Lan"));
    // A null picture, from a skin that could not be written, is reported the same way as a failed
    // save.
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "control_gallery: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
