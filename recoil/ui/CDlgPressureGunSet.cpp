/*
 * A modal editor for one recoil profile, drawn from skin items. Prepare picks the position and
 * section before the dialog is shown. The first show builds the backdrop, makes every control and
 * loads the profile, in that order, since the buttons cut their look from the backdrop and loading
 * writes into the controls. BulletFields holds the bullet texts: each value edit copies its text
 * into it as it changes, while step buttons, released keys and loading change the texts there and
 * push them back into the edits. The count menu sets how many of the eight columns are laid out
 * and painted, and Save hands those columns to the live configuration.
 */
#include "recoil/ui/CDlgPressureGunSet.h"

#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "recoil/RecoilLibrary.h"
#include "recoil/RecoilProfile.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"
#include "ui/controls/WindowSkin.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogBackground.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MainBackdrops.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/SkinText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace zq {

namespace {

using Field = BulletFields::Field;

// Skin section holding the controls' places; each control's key is its number as text.
const QString kSection = QStringLiteral("PRESSUREGUN_EDIT_POS");
const QString kPictureSection = QStringLiteral("PRESSUREGUN_EDIT_PIC");
const QString kTextSection = QStringLiteral("PRESSUREGUN_EDIT_TEXT");
// The editor's own pictures lie in skins\, the presets' weapons in skins\DefaultPic\ as every page picture.
const QString kOwnPictureFolder = QStringLiteral("skins\\");
const QString kPanelPictureKey = QStringLiteral("1");
// Drawn once per shown column, shifted like that column's controls.
const QString kColumnPictureKey = QStringLiteral("2");
// The weapon of the preset in section s is picture key s + 3.
constexpr int kWeaponPictureOffset = 3;
// Labels are read from keys 1 .. 6 of the text section.
constexpr int kLastLabelKey = 6;

constexpr int kNameFontHeight = 19;
constexpr int kValueFontHeight = 16;
constexpr int kCountCaptionOffset = 10;
const QColor kNameText(255, 255, 255);
// A preset's name cannot be changed, and looks so.
const QColor kFixedNameText(140, 142, 148);
const QColor kNameBackground(0, 0, 0);
const QColor kValueText(0, 0, 0);
const QColor kValueBackground(255, 255, 255);

// What each step button does to its column's fields.
struct StepRule {
    int key;
    Field field;
    int delta;
};
// Indexed by key - kFirstStepKey in OnStep, and by row in CreateControls, so the rows must stand
// in the order of the step keys.
constexpr StepRule kStepRules[CDlgPressureGunSet::kStepKeys] = {
    {CDlgPressureGunSet::kVerticalPlus, Field::Vertical, +1},
    {CDlgPressureGunSet::kVerticalMinus, Field::Vertical, -1},
    {CDlgPressureGunSet::kHorizontalMinus, Field::Horizontal, -1},
    {CDlgPressureGunSet::kHorizontalPlus, Field::Horizontal, +1},
    {CDlgPressureGunSet::kDelayPlus, Field::Delay, +1},
    {CDlgPressureGunSet::kDelayMinus, Field::Delay, -1},
};

// The value fields in the order they are made, with their keys.
struct ValueField {
    int key;
    Field field;
};
constexpr ValueField kValueFields[] = {
    {CDlgPressureGunSet::kDelayField, Field::Delay},
    {CDlgPressureGunSet::kVerticalField, Field::Vertical},
    {CDlgPressureGunSet::kHorizontalField, Field::Horizontal},
};

constexpr std::size_t Index(Field field)
{
    return static_cast<std::size_t>(field);
}

// Columns are spread over kColumnSpan by integer division. With a count of 4, each column stands a
// quarter of the span to the right of the one before; a count below 1 counts as 1.
int ColumnStep(int count)
{
    return CDlgPressureGunSet::kColumnSpan / std::max(count, 1);
}

} // namespace

CDlgPressureGunSet::CDlgPressureGunSet(LiveConfiguration& live, const SkinFile& skin, QWidget* parent)
    : SkinnedDialog(skin, parent, QStringLiteral("RecoilEditor")), live_(live)
{
    setModal(true);
    KeepOpenOnEnterAndEscape();
}

CDlgPressureGunSet::~CDlgPressureGunSet()
{
    // Closes a count menu that is still open before the dialog goes, then drops the registration
    // made at first show.
    countMenu_.Close();
    platform::unregisterWindow(kMacroEditorTitle, this);
}

void CDlgPressureGunSet::Prepare(int position)
{
    // A negative position means a new profile, which gets the next free section; an existing
    // profile uses the section at its position.
    isNew_ = position < 0;
    position_ = isNew_ ? -1 : position;
    section_ = isNew_ ? live_.recoils().NextFreeSection() : live_.recoils().SectionAt(position);
}

void CDlgPressureGunSet::SetNameEditable(bool editable)
{
    nameEditable_ = editable;
    // Before the controls exist only the flag is kept; CreateControls applies it to the name edit.
    if (!name_)
        return;
    name_->setEnabled(editable);
    name_->SetColors(editable ? kNameText : kFixedNameText, kNameBackground);
}

void CDlgPressureGunSet::SetMainPicture(const QImage& picture)
{
    mainPicture_ = picture;
    // Before the first show there is no backdrop yet, so the picture is only kept, and the first
    // ComposeBackdrop draws it.
    if (!backdrop_.isNull()) {
        ComposeBackdrop();
        update();
    }
}

CPngListBtn* CDlgPressureGunSet::Button(int key) const
{
    switch (key) {
    case kClose:
        return close_;
    case kSave:
        return save_;
    case kCount:
        return count_;
    default:
        return nullptr;
    }
}

CPngListBtn* CDlgPressureGunSet::StepButton(int key, int column) const
{
    // The row is the key's offset from kFirstStepKey.
    const int row = key - kFirstStepKey;
    if (row < 0 || row >= kStepKeys || column < 0 || column >= kColumns)
        return nullptr;
    return steps_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

CClrEdit* CDlgPressureGunSet::ValueEdit(BulletFields::Field field, int column) const
{
    if (column < 0 || column >= kColumns)
        return nullptr;
    return valueFields_[Index(field)][static_cast<std::size_t>(column)];
}

void CDlgPressureGunSet::OnFirstShow()
{
    // Sets the window up from the skin's Main and Mask pictures into background_, whose size then
    // places the dialog and sizes the backdrop.
    ApplyWindowSkin(*this, Skin(), background_, QStringLiteral("Main"), QStringLiteral("Mask"), ShowErrorBox);
    PlaceOverParent(*this, background_.size());
    ComposeBackdrop();
    // The controls need the backdrop, and loading needs the controls, so this order must hold.
    CreateControls();
    LoadProfile();
    setWindowTitle(kMacroEditorTitle);
    platform::registerWindow(kMacroEditorTitle, this, platform::Reach::InProcess);
}

void CDlgPressureGunSet::ComposeBackdrop()
{
    // The skin background, the main picture, the left frame and the darkening, then the editor's panel: everything
    // that does not change while the editor is open.
    const BackdropLines lines{
        ReadSkinPictureLine(Skin(), QStringLiteral("MAIN_PIC"), QStringLiteral("FRRAME")), {}, {}};
    // Only the frame line has a picture; the other lines and pictures are left empty.
    const BackdropPictures pictures{CachedImage(lines.frame.path), {}, {}};
    const QString skinBackground = SkinImagePath(Skin().Value(QStringLiteral("MAINSCREEN"), QStringLiteral("Main")));
    QImage composed = ComposeBackdrops(mainPicture_, skinBackground, lines, pictures, background_.size(),
                                       kMainPictureRect, kDarkening)
                          .base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The editor's panel is drawn into the composed backdrop, so it is part of what the buttons
    // cut.
    QPainter painter(&composed);
    DrawSkinPicture(painter, ReadSkinPictureLine(Skin(), kPictureSection, kPanelPictureKey, kOwnPictureFolder));
    painter.end();
    // Assigned, not replaced: the controls keep a reference to the backdrop and re-cut when it changes.
    backdrop_ = composed;
}

void CDlgPressureGunSet::CreateControls()
{
    MakeSkinButton(close_, this, Skin(), kSection, QString::number(kClose), true, kEditorButtonStyle, backdrop_, false,
                   ShowErrorBox);
    BindClick(*close_, [this] { done(kDialogCancel); });
    MakeSkinButton(save_, this, Skin(), kSection, QString::number(kSave), true, kEditorButtonStyle, backdrop_, false,
                   ShowErrorBox);
    BindClick(*save_, [this] { Save(); });
    MakeSkinButton(count_, this, Skin(), kSection, QString::number(kCount), true, kEditorButtonStyle, backdrop_, false,
                   ShowErrorBox);
    BindClick(*count_, [this] { OpenCountMenu(); });
    // The count button's caption is shifted right by kCountCaptionOffset.
    count_->SetAlignment(0);
    count_->SetTextOffset(kCountCaptionOffset, 0);

    // All eight columns get their step buttons now, hidden; LayOutColumns later moves and shows
    // the first count of them.
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kStepKeys; ++row) {
            const QString key = QString::number(kFirstStepKey + row);
            CPngListBtn*& button = steps_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            MakeSkinButton(button, this, Skin(), kSection, key, true, kEditorButtonStyle, backdrop_, false,
                           ShowErrorBox);
            BindClick(*button, [this, row, column] { OnStep(kFirstStepKey + row, column); });
            // Every column's buttons share one skin key, so the column number keeps their object
            // names apart.
            button->setObjectName(kSection + u'/' + key + u'/' + QString::number(column));
            button->hide();
            // Every column stores the same place for a row; LayOutColumns shifts it per column.
            stepPlaces_[static_cast<std::size_t>(row)] = Skin().Item(kSection, key).rect.toQRect();
        }
    }

    name_ = new CClrEdit(this);
    name_->setObjectName(kSection + u'/' + QString::number(kName));
    name_->setGeometry(Skin().Item(kSection, QString::number(kName)).rect.toQRect());
    name_->SetTextFont(Skin().FontFace(), kNameFontHeight);
    name_->setMaxLength(EventLibrary::kNameMaxLength);
    name_->SetControlId(kName);
    // Applies a SetNameEditable call made before the controls existed.
    SetNameEditable(nameEditable_);

    for (int column = 0; column < kColumns; ++column)
        for (const ValueField& value : kValueFields)
            MakeValueField(value.key, column, value.field);
    // As with the buttons, there is one place per field, shifted per column later.
    for (const ValueField& value : kValueFields)
        fieldPlaces_[Index(value.field)] = Skin().Item(kSection, QString::number(value.key)).rect.toQRect();
}

CClrEdit* CDlgPressureGunSet::MakeValueField(int key, int column, BulletFields::Field field)
{
    auto* edit = new CClrEdit(this);
    edit->setObjectName(kSection + u'/' + QString::number(key) + u'/' + QString::number(column));
    edit->setGeometry(Skin().Item(kSection, QString::number(key)).rect.toQRect());
    edit->SetTextFont(Skin().FontFace(), kValueFontHeight);
    edit->SetColors(kValueText, kValueBackground);
    edit->setAlignment(Qt::AlignCenter);
    edit->SetControlId(key);
    if (field == Field::Delay) {
        // Digits only, as a number field takes them; the horizontal and vertical fields take a "-" too.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    } else {
        edit->SetIntegerOnly(true);
    }
    // Starts with the texts fields_ holds now, which are the defaults until LoadProfile overwrites
    // the loaded columns.
    edit->setText(fields_.Text(column, field));
    edit->hide();
    // Whatever changes the text, typing or pasting, is what the steps and the save read.
    connect(edit, &QLineEdit::textChanged, this,
            [this, column, field](const QString& text) { fields_.SetText(column, field, text); });
    // A key released in the edit reaches eventFilter, which settles the text with AfterTyping.
    edit->installEventFilter(this);
    valueFields_[Index(field)][static_cast<std::size_t>(column)] = edit;
    return edit;
}

void CDlgPressureGunSet::LoadProfile()
{
    QString name;
    if (isNew_) {
        // A new profile keeps the default texts of fields_, a count of 1 and repeat type 0.
        section_ = live_.recoils().NextFreeSection();
        name = live_.recoils().DefaultNewName();
        repeatType_ = 0;
    } else {
        const RecoilProfile profile = live_.RecoilAt(position_);
        name = profile.name;
        repeatType_ = profile.repeatType;
        // Only the loaded columns are shown anew; the others keep the texts their edits were made
        // with.
        fields_.Load(profile);
        for (int column = 0; column < fields_.count(); ++column)
            ShowTexts(column);
    }
    name_->setText(name);
    ShowCount();
    LayOutColumns();
}

void CDlgPressureGunSet::ShowTexts(int column)
{
    for (const ValueField& value : kValueFields)
        ValueEdit(value.field, column)->setText(fields_.Text(column, value.field));
}

// The count serves as both the button's caption and its tooltip.
void CDlgPressureGunSet::ShowCount()
{
    const QString count = QString::number(fields_.count());
    count_->SetCaption(count, 0);
    count_->SetTooltip(count, false);
}

void CDlgPressureGunSet::LayOutColumns()
{
    const int step = ColumnStep(fields_.count());
    for (int column = 0; column < kColumns; ++column) {
        const bool shown = column < fields_.count();
        const QPoint shift(column * step, 0);
        for (int row = 0; row < kStepKeys; ++row) {
            CPngListBtn* button = StepButton(kFirstStepKey + row, column);
            if (shown) {
                const QRect place = stepPlaces_[static_cast<std::size_t>(row)].translated(shift);
                // The button takes its backdrop from its new place before it moves, so its look
                // matches what lies under it. Hidden columns are not moved.
                button->CutBackground(backdrop_, place);
                button->setGeometry(place);
            }
            button->setVisible(shown);
        }
        for (const ValueField& value : kValueFields) {
            CClrEdit* edit = ValueEdit(value.field, column);
            if (shown)
                edit->setGeometry(fieldPlaces_[Index(value.field)].translated(shift));
            edit->setVisible(shown);
        }
    }
}

platform::LResult CDlgPressureGunSet::onMessage(quint32 msg, platform::WParam, platform::LParam)
{
    // The buttons report to their bound handlers; the window itself only closes on request.
    if (msg == platform::kMsgClose)
        done(kDialogCancel);
    return 0;
}

void CDlgPressureGunSet::BindClick(CPngListBtn& button, std::function<void()> onClick)
{
    // Every click first closes the count menu; so does a double-click, which does nothing else.
    button.SetClickHandler([this, onClick = std::move(onClick)] {
        countMenu_.Close();
        onClick();
    });
    button.SetDoubleClickHandler([this] { countMenu_.Close(); });
}

void CDlgPressureGunSet::OpenCountMenu()
{
    CBtnMenu& menu = countMenu_.Begin(*this, [this](int itemId, int) { OnCountPick(itemId); });
    menu.SetFontFace(Skin().FontFace());
    menu.ApplyLook(kBulletMenuLook);
    // Items " 1" .. " 8" carry ids 0 .. 7; OnCountPick adds 1.
    for (int i = 0; i < kColumns; ++i)
        menu.AddItem(QStringLiteral(" %1").arg(i + 1), i, 0, true);
    // The menu opens under the count button, whose place is taken in screen coordinates.
    OpenMenuUnder(menu, kBulletMenuLook, QRect(count_->mapToGlobal(QPoint(0, 0)), count_->size()), screen());
}

void CDlgPressureGunSet::OnCountPick(int itemId)
{
    countMenu_.Close();
    fields_.SetCount(itemId + 1);
    ShowCount();
    // The column pictures painted in paintEvent change with the count, so their area is repainted;
    // the controls move in LayOutColumns.
    update(kColumnArea);
    LayOutColumns();
}

void CDlgPressureGunSet::OnStep(int key, int column)
{
    // The row of key in kStepRules gives the field and delta; the edit then shows the clamped
    // result.
    const StepRule& rule = kStepRules[key - kFirstStepKey];
    fields_.Step(column, rule.field, rule.delta);
    ValueEdit(rule.field, column)->setText(fields_.Text(column, rule.field));
}

void CDlgPressureGunSet::Save()
{
    // The wait cursor covers only the write and is restored before any warning.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A new profile is passed as position -1, and only the first count columns are written.
    const bool written = live_.SaveRecoil(isNew_ ? -1 : position_, name_->text(), repeatType_, fields_.Steps());
    QApplication::restoreOverrideCursor();
    if (!written) {
        // Nothing is lost: the editor stays open with the profile as it is.
        CWarnDlg warning(Skin(), this);
        warning.SetMessageNumber(kWarnRecoilsNotSaved);
        warning.exec();
        return;
    }
    // A successful save turns a new profile into an existing one before the dialog closes with OK.
    isNew_ = false;
    saved_ = true;
    done(kDialogOk);
}

bool CDlgPressureGunSet::eventFilter(QObject* watched, QEvent* event)
{
    // A released key settles the text of the field it was typed into.
    if (event->type() == QEvent::KeyRelease) {
        // Searches every column and field for the edit that was watched; only one can match.
        for (int column = 0; column < kColumns; ++column)
            for (const ValueField& value : kValueFields)
                if (watched == ValueEdit(value.field, column) && fields_.AfterTyping(column, value.field))
                    ValueEdit(value.field, column)->setText(fields_.Text(column, value.field));
    }
    // The filter never stops the event, so the edit still handles the key as usual.
    return SkinnedDialog::eventFilter(watched, event);
}

void CDlgPressureGunSet::mousePressEvent(QMouseEvent* event)
{
    // A left click on the dialog itself closes the count menu.
    if (event->button() == Qt::LeftButton)
        countMenu_.Close();
    SkinnedDialog::mousePressEvent(event);
}

void CDlgPressureGunSet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, backdrop_);

    // One column picture per shown bullet, each shifted by the same step as the controls of its
    // column.
    const SkinPictureLine column = ReadSkinPictureLine(Skin(), kPictureSection, kColumnPictureKey, kOwnPictureFolder);
    const int step = ColumnStep(fields_.count());
    for (int k = 0; k < fields_.count(); ++k)
        DrawSkinPicture(painter, SkinPictureLine{column.path, column.rect.translated(k * step, 0)});

    // Labels are drawn in white without a background, over the backdrop.
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(SkinFont(Skin().FontFace(), kNameFontHeight, 400));
    for (int key = 1; key <= kLastLabelKey; ++key)
        DrawSkinText(painter, Skin(), kTextSection, QString::number(key), TextFlag::WordBreak);

    // Only the presets have a picture: the other sections have no line.
    if (section_ >= 0)
        DrawSkinPicture(painter, Skin(), kPictureSection, QString::number(section_ + kWeaponPictureOffset));
}

} // namespace zq
