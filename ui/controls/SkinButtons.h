#pragma once
// Makers and group helpers of the button family: a CPngListBtn or a colour swatch made (or re-skinned) from a skin
// line, a group of buttons or swatches with one selected member, and the tint of a swatch with its followers. What the
// buttons do, and which backdrop a window passes, is left to the windows.

#include "platform/Messages.h"
#include "ui/controls/WindowSkin.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <span>

class QWidget;

namespace zq {

class CColorBtn2;
class CPngListBtn;
class SkinFile;

// Caption colour of a maker variant: the main window's (208, 208, 208) or the macro editor's white.
struct SkinButtonStyle {
    QColor captionColour;
};
inline const SkinButtonStyle kMainWindowButtonStyle{QColor(208, 208, 208)};
inline const SkinButtonStyle kEditorButtonStyle{QColor(255, 255, 255)};

// Creates (when `button` is null and creation is not skipped) or re-skins a CPngListBtn from section/key of skin:
// images of the line's name (a name with "btnPng" uses the shared "btnPng" set and the icon set named after its first
// "_"), the mask (a mask that makes no shape goes to errorBox), the private background cut from backdrop at the line's
// rectangle, position, caption, inactive tooltip and the skin's font face. captionStyle applies the style's colour,
// font height 21 and centred captions. The object name is "section/key".
void MakeSkinButton(CPngListBtn*& button, QWidget* parent, const SkinFile& skin, const QString& section,
                    const QString& key, bool captionStyle, const SkinButtonStyle& style, const QImage& backdrop,
                    bool skipCreation, const ErrorBox& errorBox);

// Checks the button whose handle is `window` and unchecks the others; -1 and no change when it is not among them.
int SelectInGroup(std::span<CPngListBtn* const> buttons, platform::WindowHandle window);

// The same over colour swatches and their selected flag; only swatches that change repaint.
int SelectSwatch(platform::WindowHandle window, std::span<CColorBtn2* const> swatches);

// Creates or re-skins a swatch from section/key of skin: grey images of the line's name plus name + "_normal2.png",
// the private background cut from the page backdrop at the line's rectangle, the skin's font face.
void MakeSwatch(CColorBtn2*& swatch, QWidget* parent, const SkinFile& skin, const QString& section, const QString& key,
                const QImage& pageBackdrop, bool skipCreation);

// Tints the swatch and every follower linked after it.
void SetSwatchColor(int red, int green, int blue, CColorBtn2* swatch);

} // namespace zq
