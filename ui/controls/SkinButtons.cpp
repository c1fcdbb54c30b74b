/*
 * Builds and re-skins the skin-driven buttons and colour swatches, and keeps one member of a group
 * selected. MakeSkinButton and MakeSwatch read one skin line and load its state images. They
 * create the widget only when the caller's pointer is null and creation is not skipped, then
 * reapply images, background cut, font face and geometry on every call, so one call serves both
 * first creation and a later re-skin. SelectInGroup and SelectSwatch find the member by its
 * message handle before changing any selection. SetSwatchColor walks a swatch's follower chain.
 */
#include "ui/controls/SkinButtons.h"

#include "session/SkinFile.h"
#include "ui/controls/CColorBtn2.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/StateImageSet.h"

#include <QSet>

namespace zq {

namespace {

// Gives the widget an object name such as "COLOR_POS/1" for section "COLOR_POS" and key "1".
QString ObjectNameFor(const QString& section, const QString& key)
{
    return section + u'/' + key;
}

} // namespace

void MakeSkinButton(CPngListBtn*& button, QWidget* parent, const SkinFile& skin, const QString& section,
                    const QString& key, bool captionStyle, const SkinButtonStyle& style, const QImage& backdrop,
                    bool skipCreation, const ErrorBox& errorBox)
{
    const SkinItem item = skin.Item(section, key);
    QString name = item.name.toQString();
    QString iconName;
    // The test is a plain substring match, so the "btnPng" text may sit anywhere in the name. For
    // example, "btnPng_arrow" gives the icon set "arrow" and the shared set "btnPng". A name with
    // no underscore still switches to the shared set, but it loads no icons.
    if (name.contains(QStringLiteral("btnPng"))) {
        const qsizetype underscore = name.indexOf(u'_');
        if (underscore >= 0)
            iconName = name.mid(underscore + 1);
        name = QStringLiteral("btnPng");
    }

    QImage mask;
    StateImageSet images;
    // The set points at this local mask so that the loader fills the mask together with the state
    // images.
    images.mask = &mask;
    LoadStateImages(images, name, item.singleImage != 0);

    const QRect rect = item.rect.toQRect();
    // Only a new button gets the object name and the mask. A re-skin keeps the mask it was made
    // with.
    if (!button) {
        if (skipCreation)
            return;
        button = new CPngListBtn(parent);
        button->setObjectName(ObjectNameFor(section, key));
        // The button is sized to the line's rectangle at the origin before the mask goes on. It is
        // moved to its real place only after the images are set.
        button->setGeometry(0, 0, rect.width(), rect.height());
        button->show();
        if (images.mask)
            button->ApplyMask(*images.mask, errorBox);
    }
    // This is set on every call, so a re-skin from another skin file picks up that file's font
    // face.
    button->SetFontFace(skin.FontFace());

    if (captionStyle) {
        button->SetTextColors(style.captionColour, style.captionColour);
        button->SetFontHeight(21);
        button->SetAlignment(1);
    }
    // The private background is cut at the line's rectangle in backdrop coordinates. The images
    // are then drawn in the button's own coordinates, starting at (0, 0).
    button->CutBackground(backdrop, rect);
    button->SetImages(images.normal, images.over, images.down, images.disable,
                      QRect(0, 0, rect.width(), rect.height()));
    button->setGeometry(rect);
    button->update();

    const QString text = item.text.toQString();
    // The caption and the tooltip share the line's text. The tooltip keeps the text but stays
    // inactive.
    button->SetCaption(text, 0);
    button->SetTooltip(text, false);

    // Icons load only when the name carried a part after its underscore. They are drawn in a
    // rectangle of the icon picture's own size.
    if (!iconName.isEmpty()) {
        StateImageSet icons;
        QSize iconSize;
        LoadStateImages(icons, iconName, false, &iconSize);
        button->SetIcons(&icons.normal, &icons.over, &icons.down, QRect(QPoint(0, 0), iconSize));
    }
}

// Null entries are skipped, and the first search stops at the first match. If two buttons share a
// handle, only the earlier one is checked. When a match is found, every non-null button is set, so
// exactly that one ends up checked.
int SelectInGroup(std::span<CPngListBtn* const> buttons, platform::WindowHandle window)
{
    int found = -1;
    for (std::size_t i = 0; i < buttons.size() && found < 0; ++i)
        if (buttons[i] && buttons[i]->handle() == window)
            found = static_cast<int>(i);
    if (found < 0)
        return -1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            buttons[i]->SetCheck(static_cast<int>(i) == found);
    return found;
}

// Works the same way as SelectInGroup, matching by handle first and then setting the selected flag
// on every non-null swatch.
int SelectSwatch(platform::WindowHandle window, std::span<CColorBtn2* const> swatches)
{
    int found = -1;
    for (std::size_t i = 0; i < swatches.size() && found < 0; ++i)
        if (swatches[i] && swatches[i]->handle() == window)
            found = static_cast<int>(i);
    if (found < 0)
        return -1;
    for (std::size_t i = 0; i < swatches.size(); ++i)
        if (swatches[i])
            swatches[i]->SetSelected(static_cast<int>(i) == found);
    return found;
}

// Unlike the button maker, this sets no mask. The extra image is loaded once from the line's name
// + "_normal2.png", and the swatch is repositioned on every call.
void MakeSwatch(CColorBtn2*& swatch, QWidget* parent, const SkinFile& skin, const QString& section, const QString& key,
                const QImage& pageBackdrop, bool skipCreation)
{
    const SkinItem item = skin.Item(section, key);
    const QString name = item.name.toQString();
    StateImageSet images;
    LoadStateImages(images, name, item.singleImage != 0);
    QImage second;
    LoadImageOnce(SkinImagePath(name + QStringLiteral("_normal2.png")), second);

    const QRect rect = item.rect.toQRect();
    if (!swatch) {
        if (skipCreation)
            return;
        swatch = new CColorBtn2(parent);
        swatch->setObjectName(ObjectNameFor(section, key));
        swatch->show();
    }
    swatch->SetFontFace(skin.FontFace());
    swatch->SetSourceImages(images.normal, second, images.disable);
    swatch->CutBackground(pageBackdrop, rect);
    swatch->setGeometry(rect);
    swatch->update();
}

void SetSwatchColor(int red, int green, int blue, CColorBtn2* swatch)
{
    // A chain that loops back on itself is tinted once round.
    QSet<CColorBtn2*> seen;
    // The seen set ends the walk on a loop. For example, A → B → A tints A and B once each and
    // stops when A comes round again; a null follower ends the walk too.
    for (CColorBtn2* current = swatch; current && !seen.contains(current); current = current->Follower()) {
        seen.insert(current);
        current->SetTint(red, green, blue);
    }
}

} // namespace zq
