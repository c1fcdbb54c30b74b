#include "ui/main/LightingPage.h"

#include "session/LiveConfiguration.h"
#include "session/PageRules.h"
#include "session/SkinFile.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngHSliderBar.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"
#include "ui/controls/WidgetHandles.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/PageHost.h"
#include "ui/skin/ColourValues.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/SkinText.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace zq {

namespace {

const QColor kEditText(0x29, 0x29, 0x29);
// The edits' dark text needs a light field to be read on.
const QColor kEditBackground(214, 214, 214);
constexpr int kEditCharacters = 3;
constexpr int kEffectCount = 7;
constexpr int kPaletteSize = 24;

QRect Rect(const SkinFile& skin, const QString& key)
{
    return skin.Item(kSectionLight, key).rect.toQRect();
}

// Hears every key let go in one window, whichever of its widgets has the focus.
class KeyReleases : public QObject {
public:
    KeyReleases(const QWidget* window, std::function<void()> released) : window_(window), released_(std::move(released))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            released_();
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget* window_;
    std::function<void()> released_;
};

void DrawSwatchFrame(QPainter& painter, const QRect& swatch)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(swatch.adjusted(-1, -1, 1, 1)).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
}

} // namespace

void LightingPage::Layout(bool controlsCreated)
{
    QWidget* window = host_.Window();
    const QImage& backdrop = host_.PageBackdrop();
    MakeSlider(brightness_, window, Skin(), kSliderBrightness, kSectionLight, QStringLiteral("1"), 0, 5, backdrop,
               controlsCreated, [this] { return host_.MakeValueBubble(); });
    MakeSlider(speed_, window, Skin(), kSliderLightSpeed, kSectionLight, QStringLiteral("2"), 1, 5, backdrop,
               controlsCreated, [this] { return host_.MakeValueBubble(); });
    BindSlider(*brightness_, [this](int value) { OnSlider(kSliderBrightness, value); });
    BindSlider(*speed_, [this](int value) { OnSlider(kSliderLightSpeed, value); });
    if (!keyReleases_) {
        keyReleases_ =
            std::make_unique<KeyReleases>(window, [this] { timers_.start(kTimerColourEdits, kColourEditsDelayMs); });
        qApp->installEventFilter(keyReleases_.get());
    }
    for (int channel = 0; channel < 3; ++channel) {
        const QString key = QString::number(3 + channel);
        CClrEdit*& edit = edits_[static_cast<std::size_t>(channel)];
        if (!edit) {
            edit = new CClrEdit(window);
            edit->setObjectName(kSectionLight + u'/' + key);
            edit->SetControlId(kCmdColourEdit + channel);
            edit->setMaxLength(kEditCharacters);
            edit->SetColors(kEditText, kEditBackground);
            edit->setAlignment(Qt::AlignCenter);
            // Only a click puts the keyboard into an edit: focus passed on from a closing rename edit or a returning
            // window would select the value, and the next digits typed would replace it.
            edit->setFocusPolicy(Qt::ClickFocus);
            // Only the user's own typing is a colour; the values the page writes into the edits are not.
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                             [this, channel] { typed_[static_cast<std::size_t>(channel)] = true; });
        }
        edit->SetTextFont(Skin().FontFace(), kBodyFontHeight);
        edit->setGeometry(Rect(Skin(), key));
    }
    MakeCommandButton(effect_, kSectionLight, QStringLiteral("6 "), kCmdLightEffect, backdrop, controlsCreated);
    effect_->SetAlignment(0);
    effect_->SetTextOffset(12, 0);
    MakeCommandButton(cycleOn_, kSectionLight, QStringLiteral("7"), kCmdCycleOn, backdrop, controlsCreated);
    MakeCommandButton(cycleOff_, kSectionLight, QStringLiteral("8"), kCmdCycleOff, backdrop, controlsCreated);
    MakeCommandButton(reset_, kSectionLight, QStringLiteral("9"), kCmdResetProfile, backdrop, controlsCreated);
    // The background picture is the window's own.
    MakeButton(background_, kSectionLight, QStringLiteral("10"), backdrop, controlsCreated,
               [this](bool) { host_.ChooseBackground(); });
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        MakeSwatch(swatches_[i], window, Skin(), kSectionLight, QString::number(21 + static_cast<int>(i)), backdrop,
                   controlsCreated);
        // A palette that takes no colour shows its colours faded rather than the grey of a disabled button.
        swatches_[i]->SetDisableSuppressed(true);
        BindClick(*swatches_[i], [this, id = kCmdSwatch + static_cast<int>(i)](bool menuJustClosed) {
            OnCommand(id, menuJustClosed);
        });
        const ColorRef colour = ColorPalette[i];
        SetSwatchColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, swatches_[i]);
    }
    preview_ = Rect(Skin(), QStringLiteral("11"));
    slotArea_ = Rect(Skin(), QStringLiteral("50"));
    colourPicture_ = Skin().Item(kSectionLightPic, QStringLiteral("1")).rect.toQRect();
    for (int slot = 0; slot < kLightColors; ++slot)
        slots_[static_cast<std::size_t>(slot)] = Rect(Skin(), QString::number(51 + slot));
    if (controlsCreated)
        effect_->SetCaption(Skin().Text(kEffectPickFirst + Profile().light_type), 0);
}

CPngHSliderBar* LightingPage::Slider(int id) const
{
    return id == kSliderBrightness ? brightness_ : id == kSliderLightSpeed ? speed_ : nullptr;
}

void LightingPage::Refresh()
{
    const ProfileRecord& profile = Profile();
    effect_->SetCaption(Skin().Text(kEffectPickFirst + std::clamp(profile.light_type, 0, kEffectCount - 1)), 0);
    brightness_->SetValue(profile.light_bright);
    speed_->SetValue(profile.light_speed);
    selectedCycle_ = profile.light_bright_colorID;
    // Typing not taken by now belonged to the colour shown before; the edits show the profile's colour again.
    typed_.fill(false);
    UpdateLightingControls();
    RepaintColours();
}

void LightingPage::UpdateLightingControls()
{
    const ProfileRecord& profile = Profile();
    const int mode = LightingPanelMode(profile);
    // The slots are drawn only in mode 2, and the preview shows a slot's colour there; a mode change shows or clears
    // them.
    const bool modeChanged = mode != mode_;
    mode_ = mode;
    if (modeChanged)
        RepaintColours();
    const LightingControlsEnabled enabled = EnabledLightingControls(profile);
    brightness_->setEnabled(enabled.brightness);
    effect_->setEnabled(enabled.effect);
    speed_->setEnabled(enabled.speed);
    cycleOn_->setVisible(shown_ && mode_ == 1 && profile.Cycle_enable != 1);
    cycleOff_->setVisible(shown_ && mode_ == 1 && profile.Cycle_enable == 1);
    const bool editsInUse = LightingEditsInUse(profile);
    for (CClrEdit* edit : edits_)
        edit->setVisible(shown_ && editsInUse);
    // The edits' label goes with them; the palette and the colour picture look as dead as they are while no colour
    // can be taken from them.
    SetLightTextShown(editsInUse);
    const bool colourTools = AcceptsLightingColour(profile);
    for (CColorBtn2* swatch : swatches_) {
        swatch->setEnabled(colourTools);
        swatch->SetOpacity(colourTools ? kOpaque : kDimmedOpacity);
    }
    if (colourTools != colourToolsActive_) {
        colourToolsActive_ = colourTools;
        if (shown_)
            host_.RepaintArea(colourPicture_);
    }
}

void LightingPage::SetLightTextShown(bool shown)
{
    if (shown == lightTextShown_)
        return;
    lightTextShown_ = shown;
    if (shown_)
        host_.RepaintArea(Skin().Item(kSectionLightText, QStringLiteral("7")).rect.toQRect());
}

int LightingPage::Page() const
{
    return kPageLighting;
}

void LightingPage::SetShown(bool shown)
{
    shown_ = shown;
    brightness_->setVisible(shown);
    speed_->setVisible(shown);
    effect_->setVisible(shown);
    for (CColorBtn2* swatch : swatches_)
        swatch->setVisible(shown);
    UpdateLightingControls();
    // The edits come into sight holding the colour of now.
    if (shown)
        ShowPreviewValues(PreviewColour());
}

void LightingPage::OnProfileChanged(int slot, ProfileFieldGroup group)
{
    if (slot != host_.Live().profiles().Current)
        return;
    const ProfileRecord& profile = Profile();
    switch (group) {
    case ProfileFieldGroup::Brightness:
        UpdateLightingControls();
        brightness_->SetValue(profile.light_bright);
        break;
    case ProfileFieldGroup::LightSpeed:
        speed_->SetValue(profile.light_speed);
        break;
    case ProfileFieldGroup::ColourCycling:
        UpdateLightingControls();
        break;
    case ProfileFieldGroup::LightEffect:
        effect_->SetCaption(Skin().Text(kEffectPickFirst + profile.light_type), 0);
        UpdateLightingControls();
        RepaintColours();
        break;
    case ProfileFieldGroup::CycleSlot:
        selectedCycle_ = profile.light_bright_colorID;
        RepaintColours();
        break;
    case ProfileFieldGroup::LightColour:
        RepaintColours();
        break;
    default:
        break;
    }
}

bool LightingPage::OnCommand(int id, bool menuJustClosed)
{
    switch (id) {
    case kCmdResetProfile:
        host_.ResetCurrentProfile();
        return true;
    case kCmdLightEffect:
        if (!menuJustClosed)
            OpenEffectMenu();
        return true;
    case kCmdCycleOn:
    case kCmdCycleOff:
        host_.Live().SetColourCycling(id == kCmdCycleOn);
        return true;
    default:
        break;
    }
    if (id >= kCmdSwatch && id < kCmdSwatch + kPaletteSize) {
        // A palette of an effect that takes no colour changes nothing.
        host_.Live().SetLightingColour(ColorPalette[static_cast<std::size_t>(id - kCmdSwatch)]);
        return true;
    }
    return false;
}

void LightingPage::OpenEffectMenu()
{
    CBtnMenu* menu = &BeginMenu([this](int code, int) { OnEffectPick(code); });
    menu->ApplyLook(kLightMenuLook);
    for (int effect = 0; effect < kEffectCount; ++effect)
        menu->AddItem(Skin().Text(kEffectPickFirst + effect), kEffectPickFirst + effect, 0, true);
    OpenMenuAt(*menu, kLightMenuLook, QRect(effect_->mapToGlobal(QPoint(0, 0)), effect_->size()));
}

void LightingPage::OnEffectPick(int code)
{
    // The menu holds seven effects; a code beyond them (sent by another program) would store an effect the device
    // does not have.
    if (code < kEffectPickFirst || code >= kEffectPickFirst + kEffectCount)
        return;
    host_.Live().SetLightEffect(code - kEffectPickFirst);
}

void LightingPage::RepaintColours()
{
    ShowPreviewValues(PreviewColour());
    if (shown_)
        host_.RepaintArea(preview_.united(slotArea_).adjusted(-2, -2, 2, 2));
}

bool LightingPage::OnSurfaceClick(const QPoint& pos, bool, const std::function<QImage()>& surface)
{
    // The window is composed off screen only for a click that takes a colour from it.
    return Clicked(pos, IsOverColourPicture(pos) ? surface() : QImage());
}

std::optional<Qt::CursorShape> LightingPage::OnPointerMove(const QPoint& pos)
{
    if (IsOverColourPicture(pos))
        return Qt::CrossCursor;
    return std::nullopt;
}

void LightingPage::BeforeCommand(platform::WindowHandle)
{
    if (ColourEditPending())
        TakeTypedColour();
}

void LightingPage::OnTimer(int id)
{
    if (id == kTimerColourEdits)
        TakeTypedColour();
}

void LightingPage::TakeTypedColour()
{
    // The edits' timer runs once per pause in the typing; a take ends its wait.
    timers_.stop(kTimerColourEdits);
    ApplyColourEdits();
}

bool LightingPage::IsOverColourPicture(const QPoint& pos) const
{
    return shown_ && colourToolsActive_ && colourPicture_.contains(pos);
}

bool LightingPage::Clicked(const QPoint& pos, const QImage& surface)
{
    if (!shown_)
        return false;
    if (colourPicture_.contains(pos)) {
        if (surface.rect().contains(pos))
            host_.Live().SetLightingColour(ColorRefFromRgb(surface.pixel(pos)));
        return true;
    }
    if (mode_ != 2 || !slotArea_.contains(pos))
        return false;
    for (int slot = 0; slot < kLightColors; ++slot) {
        if (!slots_[static_cast<std::size_t>(slot)].contains(pos))
            continue;
        host_.Live().SelectCycleSlot(slot);
        return true;
    }
    return false;
}

bool LightingPage::ColourEditPending() const
{
    return std::find(typed_.begin(), typed_.end(), true) != typed_.end();
}

void LightingPage::ApplyColourEdits()
{
    std::array<std::optional<QString>, 3> typed;
    for (std::size_t channel = 0; channel < typed.size(); ++channel)
        if (typed_[channel] && edits_[channel])
            typed[channel] = edits_[channel]->text();
    typed_.fill(false);
    // The edits show the slot colour in mode 2 and stay hidden while colours cycle; read then, they would overwrite
    // the lighting colours with a colour nobody typed.
    if (!LightingEditsInUse(Profile()))
        return;
    if (const std::optional<ColorRef> colour = ColourFromTypedEdits(Profile().light_Color[0], typed))
        host_.Live().SetLightingColour(*colour);
    // What was typed gives way to the colour taken, held to 0..255, also where it left the colour as it was.
    ShowPreviewValues(PreviewColour());
}

bool LightingPage::OnSlider(int id, int value)
{
    CPngHSliderBar* slider = Slider(id);
    if (!slider)
        return false;
    value = std::clamp(value, slider->Minimum(), slider->Maximum());
    // Brightness 0 is the lighting switched off; the slider follows the announcement of the change.
    if (id == kSliderLightSpeed)
        host_.Live().SetLightSpeed(value);
    else
        host_.Live().SetLightBrightness(value);
    return true;
}

ColorRef LightingPage::PreviewColour() const
{
    const ProfileRecord& profile = Profile();
    if (mode_ == 2)
        return profile.light_Cycle[static_cast<std::size_t>(std::clamp(selectedCycle_, 0, kLightColors - 1))];
    return profile.light_Color[0];
}

void LightingPage::OnRenameEnded()
{
    ShowPreviewValues(PreviewColour());
}

void LightingPage::ShowPreviewValues(ColorRef colour)
{
    // The rename edit has the keyboard while a profile is renamed; the values are left alone until it is done.
    if (host_.RenameInProgress())
        return;
    const int channels[] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                            static_cast<int>((colour >> 16) & 0xFF)};
    for (int channel = 0; channel < 3; ++channel) {
        // What the user is typing stays until it is taken.
        if (typed_[static_cast<std::size_t>(channel)])
            continue;
        const QString text = QString::number(channels[channel]);
        CClrEdit* edit = Edit(channel);
        if (edit->text() != text)
            edit->setText(text);
    }
}

void LightingPage::Paint(QPainter& painter)
{
    const ProfileRecord& profile = Profile();
    DrawSkinPicture(painter, Skin(), kSectionLightPic, QStringLiteral("Light"));
    // The colour picture fades into the page while it gives no colour.
    painter.setOpacity(colourToolsActive_ ? 1.0 : kDimmedOpacity / 255.0);
    DrawSkinPicture(painter, Skin(), kSectionLightPic, QStringLiteral("1"));
    painter.setOpacity(1.0);
    const QColor white = QColor::fromRgba(kPageTextColour);
    painter.setPen(white);
    painter.setFont(SkinFont(Skin().FontFace(), kBodyFontHeight));
    for (const char* key : {"3", "4", "6"})
        DrawSkinText(painter, Skin(), kSectionLightText, QLatin1String(key), TextFlag::WordBreak);
    // A change of the flag repaints the text's place itself; the paint only follows the flag.
    if (lightTextShown_)
        DrawSkinText(painter, Skin(), kSectionLightText, QStringLiteral("7"), TextFlag::WordBreak);
    painter.setFont(SkinFont(Skin().FontFace(), kHeadlineFontHeight));
    for (const char* key : {"2", "1"})
        DrawSkinText(painter, Skin(), kSectionLightText, QLatin1String(key), TextFlag::WordBreak);

    const ColorRef colour = PreviewColour();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF preview = QRectF(preview_).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorFromColorRef(colour));
    painter.drawRoundedRect(preview, 4, 4);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(preview, 4, 4);
    painter.restore();

    if (mode_ == 2) {
        for (int slot = 0; slot < kLightColors; ++slot)
            painter.fillRect(slots_[static_cast<std::size_t>(slot)],
                             ColorFromColorRef(profile.light_Cycle[static_cast<std::size_t>(slot)]));
        const int framed = profile.light_bright_colorID;
        if (selectedCycle_ >= 0 && framed >= 0 && framed < kLightColors)
            DrawSwatchFrame(painter, slots_[static_cast<std::size_t>(framed)]);
    }
}

} // namespace zq
