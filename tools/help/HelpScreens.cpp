#include "tools/help/HelpScreens.h"

#include "companion/OsdNotice.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "core/FunctionCatalogue.h"
#include "macro/EventCode.h"
#include "macro/KeyNames.h"
#include "macro/MacroLibrary.h"
#include "macro/ui/CDlgMacroSet.h"
#include "macro/ui/CListBoxMacro.h"
#include "macro/ui/CListBoxMacroName.h"
#include "macro/ui/CSelMacroDlg.h"
#include "macro/ui/CSelPressureGunDlg.h"
#include "recoil/BulletFields.h"
#include "recoil/RecoilLibrary.h"
#include "recoil/ui/CDlgPressureGunSet.h"
#include "session/PageRules.h"
#include "session/ProfileReport.h"
#include "session/SkinFile.h"
#include "ui/controls/CBitmapListBtn.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtonBase.h"
#include "ui/dialogs/CColorDlg.h"
#include "ui/dialogs/CPreference.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/CPeltaDlg.h"
#include "ui/main/MainWindowIds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace zq::help {

namespace {

// The buttons (0-based) the sample profile gives its macro and its recoil profile.
constexpr int kMacroButton = 2;
constexpr int kRecoilButton = 5;
// The row whose function menu is shown open, and the group opened beside it.
constexpr int kMenuRow = 1;
constexpr std::uint8_t kOpenGroup = FunctionCode::GroupB;
// Parts of the main window shown on their own, in window coordinates.
constexpr QRect kPageArea(316, 122, 853, 578);
constexpr QRect kProfileArea(0, 118, 313, 550);
constexpr QRect kLibraryArea(978, 176, 191, 466);
const QColor kAccent(255, 103, 97);
// The window's own buttons the pictures are taken after.
const QString kTabButtons = QStringLiteral("MAIN/7");
const QString kMacroTab = QStringLiteral("MAIN/10");

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The widget as it shows on screen: what lies outside its shape is transparent.
QImage Shot(QWidget& widget)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (widget.mask().isEmpty())
        return image;
    QImage shaped(image.size(), QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    painter.setClipRegion(widget.mask());
    painter.drawImage(0, 0, image);
    return shaped;
}

// A window with the pop-ups open over it, cut to area (window coordinates); pop-ups may reach past the window.
QImage Composed(QWidget& window, const std::vector<QWidget*>& popups, const QRect& area)
{
    QImage canvas(area.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.translate(-area.topLeft());
    painter.drawImage(0, 0, Shot(window));
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    for (QWidget* popup : popups) {
        if (popup && popup->isVisible())
            painter.drawImage(popup->mapToGlobal(QPoint(0, 0)) - origin, Shot(*popup));
    }
    return canvas;
}

// The smallest area around the pop-ups and the given part of the window, with a margin, in window coordinates.
QRect AreaAround(QWidget& window, const std::vector<QWidget*>& popups, QRect area, int margin)
{
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    for (QWidget* popup : popups) {
        if (popup && popup->isVisible())
            area = area.united(QRect(popup->mapToGlobal(QPoint(0, 0)) - origin, popup->size()));
    }
    return area.adjusted(-margin, -margin, margin, margin);
}

// Two pictures next to each other, top-aligned, with a gap.
QImage SideBySide(const QImage& left, const QImage& right)
{
    constexpr int kGap = 40;
    QImage both(left.width() + kGap + right.width(), std::max(left.height(), right.height()),
                QImage::Format_ARGB32_Premultiplied);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width() + kGap, 0, right);
    return both;
}

// A click on the window's control of that name, made without the pointer so nothing shows hovered.
void Command(CPeltaDlg& window, const QString& control)
{
    if (auto* button = window.findChild<SkinButtonBase*>(control))
        button->Click();
    Settle();
}

void Click(QWidget* widget)
{
    if (!widget)
        return;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    Settle();
}

std::uint8_t KeyNamed(const char* name)
{
    for (const KeyRow& row : KeyTable()) {
        if (QLatin1String(row.name) == QLatin1String(name))
            return row.code;
    }
    return 0;
}

// One action: press and release, each followed by its delay.
void AddAction(MacroEventBlock& block, int& count, std::uint8_t code, int held, int after)
{
    const MacroEvent events[] = {{code, 0, 1}, EventCode::DelayEvent(held), {code, 0, 0}, EventCode::DelayEvent(after)};
    for (const MacroEvent& event : events) {
        if (count < kEventsPerBlock)
            block.events[static_cast<std::size_t>(count++)] = event;
    }
}

MacroEventBlock SampleMacro(int which)
{
    MacroEventBlock block;
    int count = 0;
    switch (which) {
    case 0: // three quick shots
        for (int shot = 0; shot < 3; ++shot)
            AddAction(block, count, EventCode::LeftButton, 30, 70);
        break;
    case 1: // reload and switch weapons twice
        AddAction(block, count, KeyNamed("R"), 45, 120);
        AddAction(block, count, KeyNamed("2"), 35, 60);
        AddAction(block, count, KeyNamed("1"), 35, 60);
        break;
    default:
        AddAction(block, count, KeyNamed("Space"), 40, 25);
        AddAction(block, count, KeyNamed("C"), 200, 50);
        break;
    }
    return block;
}

// The sample's settings: the language, the profiles' names; what the window holds otherwise is the tool's default.
void WriteSampleSettings(int lanId, const SampleNames& names)
{
    const QString settings = DataFiles::ForCurrentUser().settings;
    ProfileSet set;
    LoadConfiguration(set, QString(), settings);
    set.lan_id = lanId;
    for (int slot = 0; slot < names.profiles.size() && slot < kProfileSlots; ++slot)
        set.profiles[static_cast<std::size_t>(slot)].Profil_Name = names.profiles[slot];
    SaveAll(settings, set);
}

// Macros and a recoil profile in the libraries, given to buttons of the current profile.
void FillLibraries(CPeltaDlg& window, const SampleNames& names)
{
    LiveConfiguration& live = window.live();
    for (int i = 0; i < names.macros.size(); ++i)
        live.SaveMacro(-1, names.macros[i], 0, 0, SampleMacro(i));

    BulletFields bullets;
    bullets.SetCount(4);
    const char* const rows[][3] = {{"40", "0", "-30"}, {"40", "-1", "-26"}, {"45", "1", "-22"}, {"45", "0", "-18"}};
    for (int column = 0; column < 4; ++column) {
        bullets.SetText(column, BulletFields::Field::Delay, QLatin1String(rows[column][0]));
        bullets.SetText(column, BulletFields::Field::Horizontal, QLatin1String(rows[column][1]));
        bullets.SetText(column, BulletFields::Field::Vertical, QLatin1String(rows[column][2]));
    }
    live.SaveRecoil(-1, names.recoil, 0, bullets.Steps());

    live.AssignMacroAt(kMacroButton, 0);
    live.AssignRecoilAt(kRecoilButton, live.recoils().count() - 1);
    live.SetLightingColour(MakeColorRef(kAccent.red(), kAccent.green(), kAccent.blue()));
    window.FullRefresh();
    Settle();
}

// The function menu of a row with one group's sub-list open beside it.
std::vector<QWidget*> OpenFunctionMenu(CPeltaDlg& window)
{
    Command(window, QStringLiteral("MOUSE/F%1").arg(kMenuRow + 1));
    CBtnMenu* menu = window.OpenMenu();
    if (!menu)
        return {};
    for (int position = 0; position < menu->ItemCount(); ++position) {
        const int slot = position - menu->FirstVisible();
        if (menu->Item(position).id != kOpenGroup || slot < 0 || slot >= static_cast<int>(menu->Slots().size()))
            continue;
        // Pointing at a group opens its sub-list, as the pointer does.
        CBitmapListBtn* button = menu->Slots()[static_cast<std::size_t>(slot)];
        const QPointF centre = button->rect().center();
        QMouseEvent move(QEvent::MouseMove, centre, button->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        Settle();
        button->SetHover(true);
    }
    return {menu, menu->SubList()};
}

// A dialog shown on its own, grabbed and hidden again.
QImage DialogShot(QDialog& dialog, const std::function<void()>& prepare = {})
{
    dialog.show();
    Settle();
    if (prepare)
        prepare();
    // No field shows a text cursor.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    Settle();
    const QImage shot = Shot(dialog);
    dialog.hide();
    Settle();
    return shot;
}

} // namespace

HelpScreens::HelpScreens(int lanId, SampleNames names) : lanId_(lanId), names_(std::move(names)) {}

std::map<QString, QImage> HelpScreens::Take()
{
    std::map<QString, QImage> shots;
    WriteSampleSettings(lanId_, names_);
    // A companion program that does not exist: the window starts none.
    auto window = std::make_unique<CPeltaDlg>(DataFiles::ForCurrentUser(), QStringLiteral("/nonexistent/hid"));
    window->show();
    QApplication::setActiveWindow(window.get());
    Settle();
    FillLibraries(*window, names_);
    CPeltaDlg& w = *window;

    // The main window and its pages.
    Command(w, kTabButtons);
    shots["main-window"] = Shot(w);
    shots["buttons-page"] = Shot(w).copy(kPageArea);
    const std::vector<QWidget*> functionMenu = OpenFunctionMenu(w);
    shots["function-menu"] = Composed(w, functionMenu, AreaAround(w, functionMenu, QRect(636, 220, 340, 130), 12));
    shots["profile-list"] = Shot(w).copy(kProfileArea);

    Command(w, QStringLiteral("MAIN/8"));
    shots["sensitivity-page"] = Shot(w).copy(kPageArea);
    // The stage's value button stays hidden; a click on the value text clicks it.
    Command(w, QStringLiteral("SENSITIVITY/%1").arg(11 + w.live().current().DPI_Cur));
    const std::vector<QWidget*> dpiMenu = {w.OpenMenu()};
    shots["dpi-menu"] = Composed(w, dpiMenu, AreaAround(w, dpiMenu, QRect(326, 176, 670, 136), 0));

    Command(w, QStringLiteral("MAIN/9"));
    shots["lighting-page"] = Shot(w).copy(kPageArea);
    Command(w, QStringLiteral("LIGHT/6 "));
    const std::vector<QWidget*> effectMenu = {w.OpenMenu()};
    shots["effect-menu"] = Composed(w, effectMenu, AreaAround(w, effectMenu, QRect(326, 176, 660, 160), 0));
    Command(w, kTabButtons);

    // The library panel: the macros with a row's edit menu open, the recoil profiles.
    Command(w, kMacroTab);
    auto* macroList = w.findChild<CListBoxMacroName*>(QStringLiteral("macroList"));
    if (macroList && macroList->count() > 1) {
        macroList->SetClickedRow(1);
        Click(macroList->RowButton(1));
    }
    const std::vector<QWidget*> rowMenu = {w.OpenMenu()};
    const QImage macros = Composed(w, rowMenu, AreaAround(w, rowMenu, kLibraryArea, 0));
    Command(w, QStringLiteral("MAIN/11"));
    const QImage recoils = Shot(w).copy(kLibraryArea);
    Command(w, kMacroTab);
    shots["library-panel"] = SideBySide(macros, recoils);

    // The dialogs, made over the main window as the tool makes them, each grabbed on its own.
    LiveConfiguration& live = w.live();
    {
        CDlgMacroSet editor(live, w.Skin(), &w);
        editor.Prepare(1);
        shots["macro-editor"] = DialogShot(editor, [&editor] {
            if (editor.List())
                editor.List()->SelectRow(4);
            Settle();
        });
    }
    {
        CDlgPressureGunSet editor(live, w.Skin(), &w);
        editor.Prepare(live.recoils().count() - 1);
        editor.SetMainPicture(w.surface().MainPicture());
        shots["recoil-editor"] = DialogShot(editor);
    }
    {
        CDlgPressureGunSet editor(live, w.Skin(), &w);
        editor.Prepare(0);
        editor.SetNameEditable(false);
        editor.SetMainPicture(w.surface().MainPicture());
        shots["recoil-preset"] = DialogShot(editor);
    }
    {
        CSelMacroDlg selection(live.macros(), w.Skin(), &w);
        selection.SetSelected(0);
        shots["macro-selection"] = DialogShot(selection);
    }
    {
        CSelPressureGunDlg selection(live.recoils(), w.Skin(), &w);
        selection.SetSelected(live.recoils().count() - 1);
        shots["recoil-selection"] = DialogShot(selection);
    }
    {
        CColorDlg picker(w.Skin(), &w);
        // As the sensitivity page opens it for the second stage.
        picker.SetCaption(QStringLiteral("%1 DPI: ").arg(DpiLabel(live.current().DPI_Value[1])));
        picker.SetColor(live.current().DPI_Color[1]);
        shots["colour-picker"] = DialogShot(picker);
    }
    {
        CPreference preferences(w.Skin(), &w);
        preferences.SetLanguage(lanId_);
        shots["preferences"] = DialogShot(preferences);
    }
    for (const auto& [name, number] :
         {std::pair{"warning", kWarnTooManyMacroButtons}, {"reset-warning", kWarnConfirmReset}}) {
        CWarnDlg warning(w.Skin(), &w);
        warning.SetMessageNumber(number);
        shots[name] = DialogShot(warning);
    }
    {
        // What the companion shows once the first profile is applied.
        companion::OsdNotice notice;
        const QString profile = names_.profiles.value(0, w.Skin().Text(kTextDefaultProfileName) + QStringLiteral(" 1"));
        notice.showNotice(QStringLiteral("%1  ·  %2 DPI").arg(profile).arg(ProfileReport::CurrentDpi(live.current())));
        Settle();
        shots["osd"] = Shot(notice);
        notice.hide();
    }
    window.reset();
    Settle();

    for (const auto& [name, shot] : shots) {
        if (shot.isNull()) {
            std::fprintf(stderr, "make_help: the picture '%s' could not be taken\n", qPrintable(name));
            return {};
        }
    }
    return shots;
}

} // namespace zq::help
