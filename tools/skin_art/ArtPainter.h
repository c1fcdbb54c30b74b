#pragma once
// Draws the images of the skin in the tool's dark look: control state images, slider thumbs, grey swatch sources,
// window backgrounds and masks, drop-down menu pictures, the value bubble and the pictures placed on pages. Which
// images a skin needs, their names and sizes, is left to ArtPlan.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace zq::art {

enum class ButtonState { Normal, Over, Down, Disable };

// A rounded button face; glyph names a symbol drawn on it ("close", or empty for none).
QImage ButtonFace(QSize size, ButtonState state, const QString& glyph = QString());
// Faces of the main window's special controls, chosen by the control's image name: page tabs, on/off switches,
// drop-down buttons with a chevron, round number badges, the button spots on the mouse picture and the profile name
// labels.
QImage TabFace(QSize size, ButtonState state);
QImage SwitchFace(QSize size, ButtonState state, bool on);
QImage DropDownFace(QSize size, ButtonState state);
QImage BadgeFace(QSize size, ButtonState state);
QImage SpotFace(QSize size, ButtonState state);
QImage LabelFace(QSize size, ButtonState state);
// The macro editor's record button with its red dot: idle, or the deep red face it blinks with while recording.
QImage RecordFace(QSize size, ButtonState state, bool recording);
// The recoil editor's step buttons: a plus or a minus on a small face.
QImage StepFace(QSize size, ButtonState state, bool plus);
// The icons of the macro editor's event rows: "press", "release" or "delay".
QImage EventIcon(QSize size, const QString& kind);
// Fully transparent: controls whose look comes from elsewhere (picture buttons).
QImage BlankFace(QSize size);
// The shared face of every "btnPng" button: flat, so that any top-left part of it is a whole face.
QImage FlatFace(QSize size, ButtonState state);
// A small icon for the icon set of a "btnPng" button, chosen by the icon's name.
QImage Icon(QSize size, const QString& name, ButtonState state);
// A slider thumb: the normal or the over (disabled) look.
QImage SliderThumb(QSize size, bool disabledLook);
// Grey sources of a colour swatch, tinted by the tool at run time: plain, selected ("normal2") and disabled.
QImage SwatchSource(QSize size, int variant);

// A dialog or window background; the header band is the strip where a title would sit.
QImage WindowBackground(QSize size, int headerHeight);
// Black inside, white outside: a rectangle with rounded corners.
QImage RoundedMask(QSize size, int radius);

// A drop-down menu picture of slots `band` pixels high; over gives the highlighted look.
QImage MenuPicture(QSize size, int band, bool over);

// The value bubble's surface and its shape (a rounded box with a pointer at the bottom).
QImage TipSurface(QSize size);
QImage TipMask(QSize size);

// A picture drawn on a page (frames, logo, mouse, lighting, warning sign, profile pictures), chosen by its name.
QImage PagePicture(QSize size, const QString& name);
// The main window's left panel, opaque, behind the logo and the profile list: one column of the panel's height that
// the window stretches across it.
QImage LeftPanel(int height);
// The overlay of the main picture, one column stretched across it as well: a shade for the top band (rows above
// topBand), the tab row down to pageTop and the darker page area below it.
QImage MainOverlay(int height, int topBand, int pageTop);
// One button of the mouse picture: where it lies in the picture and the number its call-out shows.
struct ButtonSpot {
    QRect rect;
    QString number;
};
// The mouse seen from above with the six buttons called out: buttons[i] is button i + 1 of the profile (the wheel is
// the third, the DPI button the fourth, the side buttons the fifth and sixth).
QImage MousePicture(QSize size, const std::vector<ButtonSpot>& buttons);
// The recoil editor's pictures: the translucent panel behind its controls, a cartridge for every bullet column and the
// side view of a preset's weapon, told by the picture's name ("weapon_vector", "weapon_m4", ...).
QImage EditorPanel(QSize size);
QImage BulletPicture(QSize size);
QImage WeaponPicture(QSize size, const QString& name);
// The large default background photo of the main window.
QImage DefaultBackdrop(QSize size);
// Default picture of profile `number` (1-based).
QImage ProfilePicture(QSize size, int number);

} // namespace zq::art
