/*
 * Builds and runs the sensitivity page of the main window. Layout makes or places the five
 * sliders, the DPI value buttons and the switch buttons from the skin section, and reads the
 * rectangles the page paints into. Refresh copies the current profile into those controls, while
 * slider reports, commands, clicks and pointer moves write back to the profile and repaint only
 * the rectangles they affect. shownStage_, hoveredStage_ and menuStage_ carry state between these
 * calls: the stage drawn as selected, the swatch under the pointer, and the stage the DPI menu was
 * opened for. Paint reads the profile afresh on every call.
 */
#include "ui/main/SensitivityPage.h"

#include "session/LiveConfiguration.h"
#include "session/PageRules.h"
#include "session/SkinFile.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/dialogs/CColorDlg.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/PageHost.h"
#include "ui/skin/SkinText.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace zq {

namespace {

// One slider of the page: its skin key, the id it reports under, and the range it is made with,
// which OnSlider also clamps reported values to.
struct SliderLine {
    const char* key;
    int id;
    int minimum;
    int maximum;
};
// Entry i here is also entry i of sliders_, which Slider(id) relies on to find a slider by its id.
constexpr std::array<SliderLine, 5> kSliders{{
    {"1", kSliderDpiStage, 0, 3},
    {"2", kSliderPointerSpeed, 1, 10},
    {"3", kSliderScrollSpeed, 1, 10},
    {"4", kSliderDoubleClick, 1, 10},
    {"5", kSliderPollRate, 0, 3},
}};

// Drawn in this order.
const char* const kTextKeys[] = {"1", "2", "3", "5", "7", "8", "4", "6"};

// Rectangle the skin gives for key in the sensitivity section; Layout stores these, so later
// painting and hit tests use the values read then.
QRect Rect(const QString& key)
{
    return ReadSkinItem(kSectionSensitivity, key).rect.toQRect();
}

// save and restore keep the caller's pen, brush and render hints for the text and fills that
// follow.
void DrawSwatchFrame(QPainter& painter, const QRect& swatch, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // The swatch grows by one pixel on each side and then shrinks by half a pixel, so the
    // antialiased one-pixel pen lies on whole pixels just outside the swatch instead of spreading
    // over two.
    painter.drawRoundedRect(QRectF(swatch.adjusted(-1, -1, 1, 1)).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}

} // namespace

// controlsCreated is passed through to every Make call; when it is false, the value buttons are
// hidden and the DPI area is repainted after the rectangles are read.
void SensitivityPage::Layout(bool controlsCreated)
{
    const QImage& backdrop = host_.PageBackdrop();
    for (std::size_t i = 0; i < kSliders.size(); ++i)
        MakeSlider(sliders_[i], host_.Window(), kSliders[i].id, kSectionSensitivity, QLatin1String(kSliders[i].key),
                   kSliders[i].minimum, kSliders[i].maximum, backdrop, controlsCreated);
    // Stage s uses skin key 11+s for its value button and value text, and 21+s for its colour
    // rectangle; for example stage 2 reads keys 13 and 23, and its button issues kCmdDpiValue + 2.
    for (int stage = 0; stage < kDpiStages; ++stage) {
        const QString key = QString::number(11 + stage);
        MakeButton(valueButtons_[static_cast<std::size_t>(stage)], kSectionSensitivity, key, kCmdDpiValue + stage,
                   backdrop, controlsCreated);
        valueRects_[static_cast<std::size_t>(stage)] = Rect(key);
        colourRects_[static_cast<std::size_t>(stage)] = Rect(QString::number(21 + stage));
    }
    MakeButton(enhanceOn_, kSectionSensitivity, QStringLiteral("61"), kCmdEnhanceOn, backdrop, controlsCreated);
    MakeButton(enhanceOff_, kSectionSensitivity, QStringLiteral("62"), kCmdEnhanceOff, backdrop, controlsCreated);
    MakeButton(pageScrollOn_, kSectionSensitivity, QStringLiteral("63"), kCmdPageScrollOn, backdrop, controlsCreated);
    MakeButton(pageScrollOff_, kSectionSensitivity, QStringLiteral("64 "), kCmdPageScrollOff, backdrop,
               controlsCreated);
    // LabelColumn splits these two bands into columns for StageLabelRect and PollLabelRect.
    stageBand_ = Rect(QStringLiteral("18"));
    pollBand_ = Rect(QStringLiteral("54"));
    if (!controlsCreated)
        ResetDpiArea();
}

// Linear search of kSliders by id; an id the page did not make gives nullptr, which OnSlider
// treats as not handled.
CPngHSliderBar* SensitivityPage::Slider(int id) const
{
    for (std::size_t i = 0; i < kSliders.size(); ++i)
        if (kSliders[i].id == id)
            return sliders_[i];
    return nullptr;
}

// The Slider results are used without a null check, so Layout must have made the sliders before
// this runs.
void SensitivityPage::Refresh()
{
    const ProfileRecord& profile = Profile();
    Slider(kSliderPollRate)->SetValue(profile.POLLRATE_VALUE);
    Slider(kSliderScrollSpeed)->SetValue(profile.Scroll_Speed);
    Slider(kSliderDoubleClick)->SetValue(profile.DBClick_Speed);
    // A stored stage 4 is valid in the file but has no stop on the slider: it shows at the last stop.
    Slider(kSliderDpiStage)->SetValue(std::clamp(profile.DPI_Cur, 0, kDpiStages - 1));
    // shownStage_ keeps the stored stage unclamped, so a stage outside 0..3 is drawn with no
    // selected label or frame, because Paint treats it as -1.
    shownStage_ = profile.DPI_Cur;
    Slider(kSliderPointerSpeed)->SetValue(profile.Mouse_Speed);
    // Scroll speed can be changed only while page scrolling is off; OnCommand keeps this in step
    // when that switch is flipped.
    Slider(kSliderScrollSpeed)->setEnabled(profile.scroll_page == 0);
    // The switch buttons are shown only while the page is; SetShown calls ShowSwitches when the
    // page becomes visible.
    if (shown_)
        ShowSwitches();
    host_.RepaintArea(DpiArea());
    host_.RepaintArea(pollBand_);
}

int SensitivityPage::Page() const
{
    return kPageSensitivity;
}

// StageCheck after Refresh repairs the profile's stored stage, hides the value buttons and
// repaints the DPI area.
void SensitivityPage::OnEverythingChanged()
{
    Refresh();
    StageCheck();
}

// On leave all four switch buttons are hidden; on show, ShowSwitches makes one button of each pair
// visible, the one that matches the profile.
void SensitivityPage::SetShown(bool shown)
{
    shown_ = shown;
    for (CPngHSliderBar* slider : sliders_)
        slider->setVisible(shown);
    if (shown) {
        ShowSwitches();
    } else {
        for (CPngListBtn* button : {enhanceOn_, enhanceOff_, pageScrollOn_, pageScrollOff_})
            button->hide();
    }
    StageCheck();
}

// On is shown while the setting is 0 and Off while it is non-zero, so the visible button is the
// one whose command flips the setting.
void SensitivityPage::ShowSwitches()
{
    const ProfileRecord& profile = Profile();
    enhanceOn_->setVisible(profile.mouse_enhance == 0);
    enhanceOff_->setVisible(profile.mouse_enhance != 0);
    pageScrollOn_->setVisible(profile.scroll_page == 0);
    pageScrollOff_->setVisible(profile.scroll_page != 0);
}

bool SensitivityPage::OnCommand(int id, bool menuJustClosed)
{
    ProfileRecord& profile = Profile();
    switch (id) {
    case kCmdEnhanceOn:
    case kCmdEnhanceOff:
        profile.mouse_enhance = id == kCmdEnhanceOn ? 1 : 0;
        ShowSwitches();
        return true;
    case kCmdPageScrollOn:
    case kCmdPageScrollOff:
        profile.scroll_page = id == kCmdPageScrollOn ? 1 : 0;
        Slider(kSliderScrollSpeed)->setEnabled(profile.scroll_page == 0);
        ShowSwitches();
        return true;
    default:
        break;
    }
    // DPI value commands are numbered by stage: id kCmdDpiValue + 3 gives stage 3, and any id
    // below kCmdDpiValue gives a negative stage, which is rejected.
    const int stage = id - kCmdDpiValue;
    if (stage < 0 || stage >= kDpiStages)
        return false;
    // With menuJustClosed set, the command is still reported as handled, but no menu opens.
    if (!menuJustClosed)
        OpenDpiMenu(stage);
    return true;
}

// The value is stored in the profile field this slider edits, and the slider is moved to the
// clamped value, so both agree; for example 12 reported for pointer speed (1..10) becomes 10.
bool SensitivityPage::OnSlider(int id, int value)
{
    CPngHSliderBar* slider = Slider(id);
    if (!slider)
        return false;
    // Reports can come from another process too: only a value of the slider's range is taken.
    value = std::clamp(value, slider->Minimum(), slider->Maximum());
    ProfileRecord& profile = Profile();
    switch (id) {
    case kSliderPointerSpeed:
        profile.Mouse_Speed = value;
        break;
    case kSliderScrollSpeed:
        profile.Scroll_Speed = value;
        break;
    case kSliderDoubleClick:
        profile.DBClick_Speed = value;
        break;
    case kSliderPollRate:
        profile.POLLRATE_VALUE = value;
        // Only the highlight of the poll-rate labels changes, so only their band is repainted.
        host_.RepaintArea(pollBand_);
        break;
    case kSliderDpiStage:
        profile.DPI_Cur = value;
        // StageCheck comes after the store, so the stage repair and the DPI repaint both see the
        // new stage.
        shownStage_ = value;
        StageCheck();
        break;
    default:
        break;
    }
    slider->SetValue(value);
    return true;
}

void SensitivityPage::StageCheck()
{
    // The profile is repaired first, so the repaint that follows shows the stage it settled on.
    Profile().RepairCurrentStage();
    ResetDpiArea();
}

void SensitivityPage::ResetDpiArea()
{
    // The null check covers calls made before Layout has made the buttons.
    for (CPngListBtn* button : valueButtons_)
        if (button)
            button->hide();
    host_.RepaintArea(DpiArea());
}

void SensitivityPage::ShowStage(int stage)
{
    // The slider has stops only for 0..3, while shownStage_ keeps the stage as reported, as
    // Refresh does.
    Slider(kSliderDpiStage)->SetValue(std::clamp(stage, 0, kDpiStages - 1));
    shownStage_ = stage;
    host_.RepaintArea(DpiArea());
}

QRect SensitivityPage::StageLabelRect(int stage) const
{
    return LabelColumn(stageBand_, stage);
}

QRect SensitivityPage::PollLabelRect(int index) const
{
    return LabelColumn(pollBand_, index);
}

// Union of the stage label band, every value rectangle and every colour rectangle grown by 2
// pixels, a margin that covers the frame DrawSwatchFrame draws one pixel outside a swatch.
QRect SensitivityPage::DpiArea() const
{
    QRect area = stageBand_;
    for (int stage = 0; stage < kDpiStages; ++stage)
        area = area.united(ValueRect(stage)).united(ColourRect(stage).adjusted(-2, -2, 2, 2));
    return area;
}

void SensitivityPage::OpenDpiMenu(int stage)
{
    // menuStage_ is set before the menu opens and is the stage OnDpiPick later writes to.
    menuStage_ = stage;
    CPngListBtn* button = ValueButton(stage);
    CBtnMenu* menu = &BeginMenu();
    menu->ApplyLook(kDpiMenuLook);
    for (int code = kDpiPickFirst; code <= kDpiPickLast; ++code)
        menu->AddItem(DpiLabel(code), code, 0, true);
    // The value button stays hidden; the menu opens at its place, which is the value text.
    OpenMenuAt(*menu, kDpiMenuLook, QRect(host_.Window()->mapToGlobal(button->geometry().topLeft()), button->size()));
}

void SensitivityPage::OnDpiPick(int code)
{
    // Only the stage the menu was opened for changes, whatever else happened meanwhile.
    if (menuStage_ < 0 || code < kDpiPickFirst || code > kDpiPickLast)
        return;
    Profile().DPI_Value[static_cast<std::size_t>(menuStage_)] = code;
    // Code 0 switches the stage off, which takes it out of LiveStageAt, so a hover on it is
    // dropped here instead of staying framed.
    if (code == 0 && hoveredStage_ == menuStage_)
        hoveredStage_ = -1;
    host_.RepaintArea(DpiArea());
}

// rects is indexed by stage; the first stage whose rectangle contains pos and whose DPI value is
// non-zero is returned, so switched-off stages ignore the pointer.
int SensitivityPage::LiveStageAt(const std::array<QRect, 4>& rects, const QPoint& pos) const
{
    const ProfileRecord& profile = Profile();
    for (int stage = 0; stage < kDpiStages; ++stage)
        if (rects[static_cast<std::size_t>(stage)].contains(pos) &&
            profile.DPI_Value[static_cast<std::size_t>(stage)] != 0)
            return stage;
    return -1;
}

void SensitivityPage::PointerMoved(const QPoint& pos)
{
    // While the page is hidden the hover becomes -1, which clears any frame left from before.
    const int stage = shown_ ? LiveStageAt(colourRects_, pos) : -1;
    if (stage == hoveredStage_)
        return;
    // Both the old and the new swatch are repainted with the 2-pixel frame margin, and -1 on
    // either side is skipped; for example, moving from stage 1 to empty space repaints only stage
    // 1.
    for (const int changed : {hoveredStage_, stage})
        if (changed >= 0)
            host_.RepaintArea(ColourRect(changed).adjusted(-2, -2, 2, 2));
    hoveredStage_ = stage;
}

std::optional<Qt::CursorShape> SensitivityPage::OnPointerMove(const QPoint& pos)
{
    PointerMoved(pos);
    // The hand cursor follows IsActiveSpot, which makes the same tests as Clicked.
    if (IsActiveSpot(pos))
        return Qt::PointingHandCursor;
    return std::nullopt;
}

bool SensitivityPage::IsActiveSpot(const QPoint& pos) const
{
    if (!shown_)
        return false;
    // Only the value text of the selected stage reacts; the values of the other stages are drawn
    // but do nothing when clicked.
    if (shownStage_ >= 0 && shownStage_ < kDpiStages && ValueRect(shownStage_).contains(pos))
        return true;
    return LiveStageAt(colourRects_, pos) >= 0;
}

bool SensitivityPage::Clicked(const QPoint& pos, bool menuJustClosed)
{
    if (!shown_)
        return false;
    // The value text of the selected stage goes through OnCommand as if its hidden button had been
    // pressed, so menuJustClosed is handled in one place.
    if (shownStage_ >= 0 && shownStage_ < kDpiStages && ValueRect(shownStage_).contains(pos)) {
        OnCommand(kCmdDpiValue + shownStage_, menuJustClosed);
        return true;
    }
    const int stage = LiveStageAt(colourRects_, pos);
    if (stage < 0)
        return false;
    PickStageColour(stage);
    return true;
}

void SensitivityPage::PickStageColour(int stage)
{
    const auto index = static_cast<std::size_t>(stage);
    CColorDlg picker(host_.Window());
    picker.SetCaption(QStringLiteral("%1 DPI: ").arg(DpiLabel(Profile().DPI_Value[index])));
    picker.SetColor(Profile().DPI_Color[index]);
    // exec runs the picker modally; any result other than kDialogOk leaves the colour unchanged.
    if (picker.exec() != kDialogOk)
        return;
    // The profile is looked up again: the current one may have been replaced while the picker was open.
    Profile().DPI_Color[index] = picker.Color();
    host_.RepaintArea(ColourRect(stage).adjusted(-2, -2, 2, 2));
}

// Layers are drawn in order: separator, static skin texts, the value text and stage label of each
// stage, the poll-rate labels, the swatches, and last the frames, so the frames sit over the
// swatches.
void SensitivityPage::Paint(QPainter& painter)
{
    const ProfileRecord& profile = Profile();
    painter.fillRect(kSeparatorRect, QColor::fromRgba(kSeparatorColour));
    painter.setFont(SkinFont(kBodyFontHeight));
    const QColor white = QColor::fromRgba(kPageTextColour);
    const QColor dim = QColor::fromRgba(kUnselectedLabelColour);
    painter.setPen(white);
    for (const char* key : kTextKeys)
        DrawSkinText(painter, kSectionSensitivityText, QLatin1String(key), TextFlag::WordBreak);

    const unsigned centred = TextFlag::WordBreak | TextFlag::Centre;
    // A shown stage outside 0..3 selects nothing, so no stage label is lit and no white frame is
    // drawn.
    const int selected = shownStage_ >= 0 && shownStage_ < kDpiStages ? shownStage_ : -1;
    for (int stage = 0; stage < kDpiStages; ++stage) {
        const QString label = DpiLabel(profile.DPI_Value[static_cast<std::size_t>(stage)]);
        painter.setPen(white);
        DrawTextWithFlags(painter, ValueRect(stage), centred, label);
        // Value texts are always white; in the band, only the selected stage's label is white and
        // the others are dim.
        painter.setPen(stage == selected ? white : dim);
        DrawTextWithFlags(painter, StageLabelRect(stage), centred, label);
    }
    // The size of PollRateTable sets how many poll-rate columns are drawn; the label at the stored
    // index is lit.
    for (int index = 0; index < static_cast<int>(PollRateTable.size()); ++index) {
        painter.setPen(index == profile.POLLRATE_VALUE ? white : dim);
        DrawTextWithFlags(painter, PollLabelRect(index), centred, PollRateLabel(index));
    }

    for (int stage = 0; stage < kDpiStages; ++stage)
        painter.fillRect(ColourRect(stage), ColorFromColorRef(profile.DPI_Color[static_cast<std::size_t>(stage)]));
    // The hover frame is skipped on the selected stage, whose white frame is drawn after it; that
    // frame needs a non-zero value, the same test LiveStageAt makes.
    if (hoveredStage_ >= 0 && hoveredStage_ != selected)
        DrawSwatchFrame(painter, ColourRect(hoveredStage_), QColor::fromRgba(kHoverFrameColour));
    if (selected >= 0 && profile.DPI_Value[static_cast<std::size_t>(selected)] != 0)
        DrawSwatchFrame(painter, ColourRect(selected), white);
}

} // namespace zq
