#pragma once
// The lighting page: brightness and speed sliders, the effect button and its menu, the 24 palette swatches, the colour
// picture, the colour cycling buttons, the red, green and blue edits, the colour preview and the seven colour slots.
// Which colour tools react follows the lighting panel mode, derived from the profile on every change.

#include "ui/main/MainWindowPart.h"

#include <QRect>

#include <array>
#include <memory>

class QObject;

namespace zq {

class CClrEdit;
class CColorBtn2;
class CPngHSliderBar;

class LightingPage : public MainWindowPart {
public:
    explicit LightingPage(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    void Refresh() override;
    int Page() const override;
    void SetShown(bool shown) override;
    void OnLanguageChanged() override { Refresh(); }
    void OnProfileChanged(int slot, ProfileFieldGroup group) override;
    // The edits were left alone while the profile's name was edited; they show the colour again.
    void OnRenameEnded() override;
    void Paint(QPainter& painter) override;

    // A pick of the effect menu (codes 0x40..0x46); other codes change nothing.
    void OnEffectPick(int code);
    bool OnSurfaceClick(const QPoint& pos, bool, const std::function<QImage()>& surface) override;
    std::optional<Qt::CursorShape> OnPointerMove(const QPoint& pos) override;
    // Typing in the colour edits becomes the colour before any command acts, so an apply, a page or a profile switch
    // within the edits' second keeps it.
    void BeforeCommand(platform::WindowHandle) override;
    // A left click on the window's surface while the page is shown: surface is what the window shows, read for a
    // click in the colour picture. True when the click meant something to the page.
    bool Clicked(const QPoint& pos, const QImage& surface);
    // Whether the pointer at pos is over the colour picture, where it becomes the picker cursor.
    bool IsOverColourPicture(const QPoint& pos) const;
    // Makes what the user typed into the red, green and blue edits the lighting colour, when the edits are in use;
    // a channel nobody typed in keeps its value. Without typing since the last take nothing changes.
    void ApplyColourEdits();
    // Whether an edit holds typing that has not been taken yet.
    bool ColourEditPending() const;

    // Shows, hides and enables the cycle buttons, the edits, the effect button and the sliders from the profile.
    void UpdateLightingControls();
    // Whether text 7, the label of the red, green and blue edits, is drawn; it follows the edits.
    void SetLightTextShown(bool shown);
    int Mode() const { return mode_; }
    // The colour the preview shows: the first lighting colour, or the selected slot's cycle colour in mode 2.
    ColorRef PreviewColour() const;

    CPngHSliderBar* Slider(int id) const;
    CClrEdit* Edit(int channel) const { return edits_[static_cast<std::size_t>(channel)]; }
    CPngListBtn* EffectButton() const { return effect_; }
    CColorBtn2* Swatch(int index) const { return swatches_[static_cast<std::size_t>(index)]; }

private:
    // A click on one of the page's buttons or swatches, which it made under the command id.
    bool OnCommand(int id, bool menuJustClosed) override;
    // A report of the slider the page made under the slider id.
    bool OnSlider(int id, int value);
    // The edits' timer: what was typed is taken a moment after the last key was let go anywhere in the window.
    void OnTimer(int id) override;
    void OpenEffectMenu();
    // The preview colour changed: the edits show its values and the preview and the slots are drawn again.
    void RepaintColours();
    // Writes the values into the edits, leaving a channel the user is typing in alone, and all of them while the
    // profile's name is edited. Never called from a paint: an edit whose text changes while the window paints is left
    // half drawn.
    void ShowPreviewValues(ColorRef colour);
    // Stops the edits' timer and takes what was typed.
    void TakeTypedColour();

    CPngHSliderBar* brightness_ = nullptr;
    CPngHSliderBar* speed_ = nullptr;
    std::array<CClrEdit*, 3> edits_{};
    std::array<bool, 3> typed_{}; // the user typed into the edit since its value was last taken
    std::unique_ptr<QObject> keyReleases_; // restarts the edits' timer
    CPngListBtn* effect_ = nullptr;
    CPngListBtn* cycleOn_ = nullptr;
    CPngListBtn* cycleOff_ = nullptr;
    CPngListBtn* reset_ = nullptr;
    CPngListBtn* background_ = nullptr;
    std::array<CColorBtn2*, 24> swatches_{};
    QRect preview_;
    QRect slotArea_;
    QRect colourPicture_;
    std::array<QRect, kLightColors> slots_;
    bool shown_ = false;
    int mode_ = 1;
    int selectedCycle_ = 0;
    bool lightTextShown_ = true;
    bool colourToolsActive_ = true;
    static constexpr quint8 kOpaque = 255;
    static constexpr quint8 kDimmedOpacity = 70;
};

} // namespace zq
