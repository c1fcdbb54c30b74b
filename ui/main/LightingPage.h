#pragma once
// The lighting page: brightness and speed sliders, the effect button, the 24 palette swatches, the colour cycling
// buttons, the red, green and blue edits and the drawing of the colour preview and the seven colour slots. What the
// effect menu, the palette, the colour picture and the slots do to the colours is left to the lighting logic.

#include "ui/main/MainWindowPart.h"

#include <QRect>

#include <array>

namespace zq {

class CClrEdit;
class CColorBtn2;
class CPngHSliderBar;

class LightingPage : public MainWindowPart {
public:
    explicit LightingPage(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    void Refresh() override;
    void SetShown(bool shown) override;
    void Paint(QPainter& painter) override;
    bool OnCommand(int id, bool menuJustClosed) override;
    bool OnSlider(int id, int value) override;

    // Shows, hides and enables the cycle buttons, the edits, the effect button and the sliders from the profile.
    void UpdateLightingControls();
    // Whether text 7 is drawn; a change shows at the next paint of the page.
    void SetLightTextShown(bool shown) { lightTextShown_ = shown; }
    int Mode() const { return mode_; }
    // The colour the preview shows: the first lighting colour, or the selected slot's cycle colour in mode 2.
    ColorRef PreviewColour() const;

    CPngHSliderBar* Slider(int id) const;
    CClrEdit* Edit(int channel) const { return edits_[static_cast<std::size_t>(channel)]; }
    CPngListBtn* EffectButton() const { return effect_; }
    CPngListBtn* CycleOnButton() const { return cycleOn_; }
    CPngListBtn* CycleOffButton() const { return cycleOff_; }
    CColorBtn2* Swatch(int index) const { return swatches_[static_cast<std::size_t>(index)]; }

private:
    bool EditsVisible() const;
    void ShowPreviewValues(ColorRef colour);

    CPngHSliderBar* brightness_ = nullptr;
    CPngHSliderBar* speed_ = nullptr;
    std::array<CClrEdit*, 3> edits_{};
    CPngListBtn* effect_ = nullptr;
    CPngListBtn* cycleOn_ = nullptr;
    CPngListBtn* cycleOff_ = nullptr;
    CPngListBtn* reset_ = nullptr;
    CPngListBtn* background_ = nullptr;
    std::array<CColorBtn2*, 24> swatches_{};
    QRect preview_;
    QRect slotArea_;
    std::array<QRect, kLightColors> slots_;
    bool shown_ = false;
    int mode_ = 1;
    int selectedCycle_ = 0;
    bool lightTextShown_ = true;
    bool lightTextDrawn_ = false;
};

} // namespace zq
