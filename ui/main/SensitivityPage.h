#pragma once
// The sensitivity page: the DPI stage, speed and polling sliders, the four DPI stages with their values and colours,
// the DPI menu, the enhanced precision and page scrolling switches, and the drawing of its labels and colour
// rectangles; a click on a stage's colour opens the colour picker for it.

#include "ui/main/MainWindowPart.h"

#include <QRect>

#include <array>

namespace zq {

class CPngHSliderBar;

class SensitivityPage : public MainWindowPart {
public:
    explicit SensitivityPage(PageHost& host) : MainWindowPart(host) {}

    void Layout(bool controlsCreated) override;
    void Refresh() override;
    int Page() const override;
    void SetShown(bool shown) override;
    void OnEverythingChanged() override;
    void OnDpiStageReported(int stage) override { ShowStage(stage); }
    void OnDpiStageRepaired() override { ResetDpiArea(); }
    void OnProfileChanged(int slot, ProfileFieldGroup group) override;
    void Paint(QPainter& painter) override;

    // A pick of the DPI menu: the stage the menu was opened for gets the value index (0 switches it off).
    void OnDpiPick(int code);
    bool OnSurfaceClick(const QPoint& pos, bool menuJustClosed, const std::function<QImage()>&) override
    {
        return Clicked(pos, menuJustClosed);
    }
    std::optional<Qt::CursorShape> OnPointerMove(const QPoint& pos) override;
    // After any change of the shown stage: repairs the current profile's stage, hides the value buttons and
    // repaints the DPI area.
    void StageCheck();
    // Hides the value buttons and repaints the DPI area.
    void ResetDpiArea();
    // Moves the DPI slider to stage and shows it as the selected stage.
    void ShowStage(int stage);

    // The pointer moved over the window's own surface: tracks the stage colour rectangle under it.
    void PointerMoved(const QPoint& pos);
    // A left click on the window's own surface; true when it hit one of the page's rectangles.
    bool Clicked(const QPoint& pos, bool menuJustClosed);
    // Whether a click at pos does something, for the pointer's shape.
    bool IsActiveSpot(const QPoint& pos) const;

    int ShownStage() const { return shownStage_; }
    int HoveredStage() const { return hoveredStage_; }
    CPngHSliderBar* Slider(int id) const;
    CPngListBtn* ValueButton(int stage) const { return valueButtons_[static_cast<std::size_t>(stage)]; }
    QRect ValueRect(int stage) const { return valueRects_[static_cast<std::size_t>(stage)]; }
    QRect ColourRect(int stage) const { return colourRects_[static_cast<std::size_t>(stage)]; }
    QRect StageLabelRect(int stage) const;
    QRect PollLabelRect(int index) const;
    // Everything the DPI stages draw: values, colours with their frames, and the stage labels.
    QRect DpiArea() const;

private:
    bool OnCommand(int id, bool menuJustClosed) override;
    // A report of the slider the page made under the slider id.
    bool OnSlider(int id, int value);
    // The stage of the profile whose value is on (so its rectangles react), or -1.
    int LiveStageAt(const std::array<QRect, 4>& rects, const QPoint& pos) const;
    void OpenDpiMenu(int stage);
    // Runs the colour picker for a stage's colour and keeps the colour when it is confirmed.
    void PickStageColour(int stage);
    void ShowSwitches();

    std::array<CPngHSliderBar*, 5> sliders_{}; // skin keys 1..5
    std::array<CPngListBtn*, 4> valueButtons_{};
    CPngListBtn* enhanceOn_ = nullptr;
    CPngListBtn* enhanceOff_ = nullptr;
    CPngListBtn* pageScrollOn_ = nullptr;
    CPngListBtn* pageScrollOff_ = nullptr;
    std::array<QRect, 4> valueRects_;
    std::array<QRect, 4> colourRects_;
    QRect stageBand_;
    QRect pollBand_;
    bool shown_ = false;
    int shownStage_ = 1;
    int hoveredStage_ = -1;
    int menuStage_ = -1; // the stage the DPI menu was opened for
};

} // namespace zq
