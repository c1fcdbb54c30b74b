/*
 * A modal, skinned editor for one macro: it loads the macro from the live configuration, lists its
 * events, records new ones from the input capture through MacroRecorder, edits delays in place and
 * saves through LiveConfiguration. Prepare must run before the first show, since LoadMacro relies
 * on isNew_ and position_; OnFirstShow then builds the controls, loads the hook library with both
 * hooks off, and fills the fields. The hooks are switched on only while recording_ is set, and
 * their reports reach OnHookReport through onMessage. events_ is the working copy that recording,
 * deleting, moving and delay edits change and Save writes.
 */
#include "macro/ui/CDlgMacroSet.h"

#include "core/CompanionProtocol.h"
#include "core/LeadingInt.h"
#include "macro/EventCode.h"
#include "macro/EventRows.h"
#include "macro/HookReport.h"
#include "macro/MacroLibrary.h"
#include "macro/ui/CListBoxMacro.h"
#include "macro/ui/CRename.h"
#include "platform/TickClock.h"
#include "platform/WindowDirectory.h"
#include "platform/gui/HookAbi.h"
#include "platform/gui/HookLibrary.h"
#include "session/LiveConfiguration.h"
#include "session/SkinFile.h"
#include "ui/controls/CClrEdit.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/SkinButtons.h"
#include "ui/controls/WindowSkin.h"
#include "ui/dialogs/CWarnDlg.h"
#include "ui/dialogs/DialogBackground.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/skin/SkinText.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>

namespace zq {

namespace {

const QString kSection = QStringLiteral("MACRO_EDIT_POS");
const QString kTextSection = QStringLiteral("MACRO_EDIT_TEXT");
const QString kRecordingImages = QStringLiteral("33");
const QString kRecordingCaptionKey = QStringLiteral("20");
const QString kDelaySuffixKey = QStringLiteral("6");
// The note about the input capture is drawn where the recording hint is.
const QString kHintKey = QStringLiteral("9");
constexpr int kLastLabelKey = 12;
constexpr int kFixedDelayLabelKey = 6;
constexpr int kRepeatCountLabelKey = 8;
constexpr quint32 kMsgHookReportAlias = 0x1401;
constexpr int kDialogFontHeight = 19;
// The three delay-mode buttons follow kRealDelays in the order of MacroRecorder::DelayMode, which
// SetDelayMode relies on when it casts the button's offset.
constexpr int kFirstDelayMode = CDlgMacroSet::kRealDelays;
constexpr int kFirstRepeatType = CDlgMacroSet::kOnce;
// Only this repeat type shows and stores a count.
constexpr int kRepeatTypeWithCount = 1;
// The in-place delay edit leaves the row's icon visible.
constexpr int kDelayEditIndent = 40;
constexpr int kDelayEditLimit = 5;
const QColor kFieldText(255, 255, 255);
const QColor kFieldBackground(30, 29, 27);
const QColor kCaptureProblemColour(255, 103, 97);

int IntegerOf(const QString& text)
{
    // Leading digits only, as the fields hold digits; none reads as 0.
    return LeadingInt(text, {.sign = false, .maxDigits = 9, .otherDigitsSpoil = true}).value_or(0);
}

} // namespace

CDlgMacroSet::CDlgMacroSet(LiveConfiguration& live, const SkinFile& skin, QWidget* parent, const QString& hookPath)
    : SkinnedDialog(skin, parent, QStringLiteral("MacroEditor")), live_(live), hookPath_(hookPath),
      timers_([this](int id) { OnTimer(id); })
{
    setModal(true);
    KeepOpenOnEnterAndEscape();
}

CDlgMacroSet::~CDlgMacroSet()
{
    // An open delay edit is deleted without Commit, and both hooks are turned off before the
    // library is unloaded.
    delete rename_.data();
    timers_.stop(kBlinkTimer);
    if (hook_) {
        hook_->EnableHook(false);
        hook_->EnableMouseHook(false);
        hook_->Unload();
    }
    platform::unregisterWindow(kMacroEditorTitle, this);
}

void CDlgMacroSet::Prepare(int position)
{
    // A negative position opens a new macro, which takes the library's next free section; an
    // existing one keeps the section at its position.
    isNew_ = position < 0;
    position_ = isNew_ ? -1 : position;
    section_ = isNew_ ? live_.macros().NextFreeSection() : live_.macros().SectionAt(position);
}

CPngListBtn* CDlgMacroSet::Button(int key) const
{
    // Keys are 1-based into buttons_; any key outside 1 .. size gives null.
    return key >= 1 && key <= static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(key - 1)] : nullptr;
}

QString CDlgMacroSet::CaptureProblem() const
{
    return hook_ ? hook_->Problem() : QString();
}

void CDlgMacroSet::OnFirstShow()
{
    ApplyWindowSkin(*this, Skin(), background_, QStringLiteral("Main"), QStringLiteral("Mask"), ShowErrorBox);
    PlaceOverParent(*this, background_.size());
    CreateControls();

    // The hooks are installed on this window but kept off until a recording starts; an incomplete
    // capture puts its problem on the record button's tooltip and, through paintEvent, in place of
    // the hint.
    hook_ = std::make_unique<platform::HookLibrary>(hookPath_);
    hook_->InstallHook(handle());
    hook_->InstallMouseHook(handle());
    hook_->HookDialog(handle());
    hook_->EnableHook(false);
    hook_->EnableMouseHook(false);
    if (!hook_->Complete())
        Button(kRecord)->setToolTip(hook_->Problem());
    // Needs the buttons and fixedDelay_ from CreateControls; 0 selects recorded delays.
    SetDelayMode(0);

    LoadMacro();
    Refresh();
    setWindowTitle(kMacroEditorTitle);
    platform::registerWindow(kMacroEditorTitle, this, platform::Reach::InProcess);
}

void CDlgMacroSet::CreateControls()
{
    for (int key = kSave; key <= static_cast<int>(buttons_.size()); ++key) {
        CPngListBtn*& button = buttons_[static_cast<std::size_t>(key - 1)];
        MakeSkinButton(button, this, Skin(), kSection, QString::number(key), true, kEditorButtonStyle, background_,
                       false, ShowErrorBox);
        // A click first ends an in-place edit without taking its value; so does a double-click, which does nothing
        // else.
        button->SetClickHandler([this, key] {
            CloseDelayEditor();
            OnCommand(key);
        });
        button->SetDoubleClickHandler([this] { CloseDelayEditor(); });
    }
    // The two captions SetRecording switches the record button between.
    idleCaption_ = Skin().Item(kSection, QString::number(kRecord)).text.toQString();
    recordingCaption_ = Skin().Item(kTextSection, kRecordingCaptionKey).text.toQString();
    delayPrefix_ = Skin().Item(kSection, QString::number(kEventList)).text.toQString();
    delaySuffix_ = Skin().Item(kTextSection, kDelaySuffixKey).text.toQString();

    name_ = MakeField(kName, false, QString());
    name_->setMaxLength(EventLibrary::kNameMaxLength);
    name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fixedDelay_ = MakeField(kFixedDelay, true, QStringLiteral("50"));
    repeatCount_ = MakeField(kRepeatCount, true, QStringLiteral("1"));
    // Save is enabled only while the name has non-blank text, so every edit of the name rechecks
    // it.
    connect(name_, &QLineEdit::textChanged, this, [this] { UpdateEnabled(); });

    list_ = new CListBoxMacro(Skin().FontFace(), this);
    list_->setObjectName(kSection + QStringLiteral("/18"));
    list_->setGeometry(Skin().Item(kSection, QString::number(kEventList)).rect.toQRect());
    list_->SetIconsShown(true);
    // The filter sees the key releases of each field and of the list, see eventFilter.
    list_->installEventFilter(this);
}

CClrEdit* CDlgMacroSet::MakeField(int key, bool digitsOnly, const QString& text)
{
    auto* field = new CClrEdit(this);
    field->setObjectName(kSection + u'/' + QString::number(key));
    field->setGeometry(Skin().Item(kSection, QString::number(key)).rect.toQRect());
    field->SetTextFont(Skin().FontFace(), kDialogFontHeight);
    field->SetColors(kFieldText, kFieldBackground);
    field->SetControlId(key);
    if (digitsOnly) {
        field->SetIntegerOnly(true);
        field->setMaxLength(5);
        field->setAlignment(Qt::AlignCenter);
    }
    field->setText(text);
    field->installEventFilter(this);
    return field;
}

void CDlgMacroSet::LoadMacro()
{
    if (isNew_) {
        macroName_ = live_.macros().DefaultNewName();
        events_.Clear();
        repeatTimes_ = 0;
        repeatType_ = 0;
        return;
    }
    const MacroRecord record = live_.MacroAt(position_);
    macroName_ = record.name;
    repeatTimes_ = record.repeatTimes;
    repeatType_ = record.repeatType;
    events_ = MacroGroups(record.events);
}

void CDlgMacroSet::Refresh()
{
    name_->setText(macroName_);
    fixedDelay_->setVisible(delayMode_ == MacroRecorder::DelayMode::Fixed);
    ShowRows();
    // Types 0, 2 and 3 show no count; any other value, even one outside 0 .. 3, is shown as the
    // counted type with repeatTimes_ in its field, e.g. type 1 with 4 times shows 4.
    if (repeatType_ == 0 || repeatType_ == 2 || repeatType_ == 3) {
        SetRepeatType(repeatType_);
    } else {
        repeatCount_->setText(QString::number(repeatTimes_));
        SetRepeatType(kRepeatTypeWithCount);
    }
    UpdateEnabled();
}

void CDlgMacroSet::ShowRows()
{
    list_->SetRows(RowsOf(events_, {delayPrefix_, delaySuffix_}));
}

platform::LResult CDlgMacroSet::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    switch (msg) {
    case platform::kMsgClose:
        done(kDialogCancel);
        return 0;
    case hook::kMsgHookReport:
    // Both message numbers carry a hook report.
    case kMsgHookReportAlias:
        return OnHookReport(wParam, lParam);
    case kMsgRenameCommitted:
        OnDelayCommitted();
        return 0;
    default:
        return 0;
    }
}

void CDlgMacroSet::OnCommand(int key)
{
    switch (key) {
    case kSave:
        Save();
        break;
    case kClose:
        done(kDialogCancel);
        break;
    case kRecord:
        ToggleRecording();
        break;
    case kModify:
        OnModify();
        break;
    case kDelete:
        OnDelete();
        break;
    case kUp:
    case kDown:
        OnMove(key == kUp);
        break;
    default:
        // Three delay-mode keys from kFirstDelayMode and four repeat-type keys from
        // kFirstRepeatType; any other key does nothing.
        if (key >= kFirstDelayMode && key < kFirstDelayMode + 3)
            SetDelayMode(key - kFirstDelayMode);
        else if (key >= kFirstRepeatType && key < kFirstRepeatType + 4)
            SetRepeatType(key - kFirstRepeatType);
        break;
    }
}

void CDlgMacroSet::ToggleRecording()
{
    if (recording_) {
        StopRecordingAndBlinking();
        return;
    }
    // The record button is rebuilt with the recording images and blinks until
    // StopRecordingAndBlinking puts the normal ones back.
    MakeSkinButton(buttons_[kRecord - 1], this, Skin(), kSection, kRecordingImages, true, kEditorButtonStyle,
                   background_, true, ShowErrorBox);
    timers_.start(kBlinkTimer, kBlinkIntervalMs);
    SetRecording(true);
}

void CDlgMacroSet::StopRecordingAndBlinking()
{
    MakeSkinButton(buttons_[kRecord - 1], this, Skin(), kSection, QString::number(kRecord), true, kEditorButtonStyle,
                   background_, true, ShowErrorBox);
    timers_.stop(kBlinkTimer);
    blinkPhase_ = 0;
    SetRecording(false);
}

void CDlgMacroSet::SetRecording(bool on)
{
    recording_ = on;
    recorder_.Start();
    CPngListBtn* record = Button(kRecord);
    if (on) {
        record->SetCaption(recordingCaption_, 0);
        // A plain recording starts from an empty macro; a modify-recording keeps the events, since
        // it only replaces the selected row's key.
        if (!modifyMode_) {
            events_.Clear();
            ShowRows();
        }
        // The keys being recorded go to the window itself, which does nothing with them.
        setFocus();
    } else {
        // Stopping ends a modify-recording too.
        modifyMode_ = false;
        record->SetCaption(idleCaption_, 0);
    }
    record->SetCheck(on);
    // The capture runs exactly while recording_ is set.
    hook_->EnableHook(on);
    hook_->EnableMouseHook(on);
    UpdateEnabled();
}

void CDlgMacroSet::UpdateEnabled()
{
    // Guards calls made before CreateControls has made the list.
    if (!list_)
        return;
    const bool idle = !recording_;
    list_->setEnabled(idle && events_.Count() > 0);
    for (int key = kModify; key <= static_cast<int>(buttons_.size()); ++key)
        Button(key)->setEnabled(idle);
    Button(kClose)->setEnabled(idle);
    for (CClrEdit* field : {name_, fixedDelay_, repeatCount_})
        field->setEnabled(idle);
    // Overrides the loop: the fixed-delay field is usable only in fixed mode.
    fixedDelay_->setEnabled(idle && delayMode_ == MacroRecorder::DelayMode::Fixed);
    Button(kSave)->setEnabled(idle && events_.Count() > 0 && !name_->text().trimmed().isEmpty());
}

void CDlgMacroSet::SetDelayMode(int mode)
{
    for (int i = 0; i < 3; ++i)
        Button(kFirstDelayMode + i)->SetCheck(i == mode);
    delayMode_ = static_cast<MacroRecorder::DelayMode>(mode);
    const bool fixed = delayMode_ == MacroRecorder::DelayMode::Fixed;
    fixedDelay_->setVisible(fixed);
    fixedDelay_->setEnabled(fixed && !recording_);
    update();
}

void CDlgMacroSet::SetRepeatType(int type)
{
    for (int i = 0; i < 4; ++i)
        Button(kFirstRepeatType + i)->SetCheck(i == type);
    repeatType_ = type;
    repeatCount_->setVisible(type == kRepeatTypeWithCount);
    // Leaving the counted type drops the count, so repeatTimes_ holds a count only for the counted
    // type.
    if (type != kRepeatTypeWithCount)
        repeatTimes_ = 0;
    update();
}

qint64 CDlgMacroSet::OnHookReport(qint64 wParam, qint64 lParam)
{
    if (!recording_)
        return 0;
    // The click that stops the recording is not part of it.
    CPngListBtn* record = Button(kRecord);
    if (wParam == HookReport::kLeftDown &&
        QRect(record->mapToGlobal(QPoint(0, 0)), record->size()).contains(QCursor::pos()))
        return 0;
    // A modify-recording stays on after a change, so later reports replace the same selected row's
    // key again until it is stopped.
    if (modifyMode_) {
        const int row = list_->SelectedRow();
        if (recorder_.Modify(events_, row, wParam, lParam)) {
            ShowRows();
            list_->SelectRow(row);
        }
        return 0;
    }
    // Only the rows added by this report are appended to the list, a delay row and an event row
    // when delays are on; the list is emptied before the first event's rows so only the recording
    // shows.
    const int before = events_.Count();
    const MacroRecorder::Outcome outcome =
        recorder_.Record(events_, wParam, lParam, delayMode_, IntegerOf(fixedDelay_->text()), platform::tickCount());
    if (outcome == MacroRecorder::Outcome::Full) {
        StopRecordingAndBlinking();
        // Stops before warning, so no report is taken while the warning is open.
        Warn(kWarnMacroFull);
        return 0;
    }
    if (outcome != MacroRecorder::Outcome::Recorded)
        return 0;
    const DelayWords words{delayPrefix_, delaySuffix_};
    if (before == 0)
        list_->Clear();
    for (int i = before; i < events_.Count(); ++i) {
        const EventRow row = RowOf(events_.Events().events[static_cast<std::size_t>(i)], words);
        list_->AddRow(row.text, row.kind);
    }
    list_->SelectRow(list_->count() - 1);
    // Returns 1 only when events were added; every other path answers 0.
    return 1;
}

void CDlgMacroSet::OnTimer(int id)
{
    if (id != kBlinkTimer)
        return;
    // Each tick flips the record button between checked and unchecked.
    blinkPhase_ ^= 1;
    Button(kRecord)->SetCheck(blinkPhase_ != 0);
}

void CDlgMacroSet::OnModify()
{
    const int row = list_->SelectedRow();
    if (row < 0 || row >= events_.Count())
        return;
    // A delay row is edited in place instead, as the recorder does not replace a delay row.
    if (events_.Events().events[static_cast<std::size_t>(row)].code == EventCode::Delay) {
        OpenDelayEditor(row);
        return;
    }
    MakeSkinButton(buttons_[kRecord - 1], this, Skin(), kSection, kRecordingImages, true, kEditorButtonStyle,
                   background_, true, ShowErrorBox);
    timers_.start(kBlinkTimer, kBlinkIntervalMs);
    // Set before SetRecording so the events are kept and only the selected row's key changes.
    modifyMode_ = true;
    SetRecording(true);
}

void CDlgMacroSet::OnDelete()
{
    const int row = list_->SelectedRow();
    if (row < 0 || row >= events_.Count())
        return;
    events_.Delete(row);
    ShowRows();
    // The same row stays selected, or the new last row when the last was deleted: deleting row 4
    // of 5 selects row 3.
    list_->SelectRow(std::min(row, list_->count() - 1));
    UpdateEnabled();
}

void CDlgMacroSet::OnMove(bool up)
{
    const int row = list_->SelectedRow();
    if (row < 0 || row >= events_.Count())
        return;
    const int moved = up ? events_.MoveUp(row) : events_.MoveDown(row);
    // A negative result leaves everything as it was.
    if (moved < 0)
        return;
    ShowRows();
    list_->SelectRow(moved);
    // Also ends any recording or modify-recording and turns the hooks off.
    SetRecording(false);
}

void CDlgMacroSet::OpenDelayEditor(int row)
{
    // An edit already open is closed first, which takes its value for its own row.
    CloseDelayEditor();
    auto* editor = new CRename(handle(), Skin().FontFace(), this);
    editor->SetNumeric(true);
    editor->SetTextLimit(kDelayEditLimit);
    editor->SetText(QString::number(events_.Events().events[static_cast<std::size_t>(row)].value));
    const QRect rowRect = list_->visualItemRect(list_->item(row));
    const QPoint topLeft = list_->viewport()->mapToGlobal(rowRect.topLeft());
    // Placed over the row in screen coordinates, shifted right by kDelayEditIndent and narrowed by
    // the same amount.
    editor->setGeometry(topLeft.x() + kDelayEditIndent, topLeft.y(), rowRect.width() - kDelayEditIndent,
                        rowRect.height());
    editor->show();
    editor->Open();
    rename_ = editor;
    delayRow_ = row;
}

void CDlgMacroSet::OnDelayCommitted()
{
    // A committed edit (kMsgRenameCommitted) is closed here and its value applied; otherwise the
    // edit stays open.
    if (rename_ && rename_->CommitPending())
        CloseDelayEditor();
}

void CDlgMacroSet::CloseDelayEditor()
{
    if (!rename_)
        return;
    // Whatever ends the edit takes what was typed, as the edit losing the keyboard to it would; only Escape (which
    // closed the edit already) drops it.
    rename_->Commit();
    // The outcome and the number are read before the editor is deleted.
    const bool committed = rename_->CommitPending();
    const int value = rename_->CommittedNumber();
    delete rename_.data();
    if (!committed)
        return;
    // The value belongs to the row the edit was opened on; the click that ended the edit may have selected another.
    const int selected = list_->SelectedRow();
    // The list is rebuilt only when the delay changed, keeping the selection the click made.
    if (events_.SetDelay(delayRow_, value)) {
        ShowRows();
        list_->SelectRow(selected);
    }
    UpdateEnabled();
    if (hook_) {
        hook_->InstallHook(handle());
        hook_->InstallMouseHook(handle());
    }
}

void CDlgMacroSet::Save()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stopping first turns the hooks off, so events_ does not change while it is written.
    if (recording_)
        StopRecordingAndBlinking();
    // A count is saved only when the counted type's button is checked, read from its field and
    // capped at kMaxRepeatCount; a blank field gives 0.
    const int times = Button(kFirstRepeatType + kRepeatTypeWithCount)->IsChecked()
                          ? std::min(IntegerOf(repeatCount_->text()), kMaxRepeatCount)
                          : 0;
    const bool written = live_.SaveMacro(position_, name_->text(), times, repeatType_, events_.Events());
    // Restored before the warning, which is modal.
    QApplication::restoreOverrideCursor();
    if (!written) {
        // Nothing is lost: the editor stays open with the macro as it is.
        Warn(kWarnMacrosNotSaved);
        return;
    }
    saved_ = true;
    done(kDialogOk);
}

void CDlgMacroSet::Warn(int number)
{
    CWarnDlg warning(Skin(), this);
    warning.SetMessageNumber(number);
    warning.exec();
}

bool CDlgMacroSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyRelease)
        return SkinnedDialog::eventFilter(watched, event);
    // While recording, releases only feed the recording.
    if (recording_)
        return true;
    // On every other key release the numeric fields are clamped: a fixed delay above
    // EventCode::kMaxDelay or a count above kMaxRepeatCount is replaced by the maximum.
    if (watched == fixedDelay_ && IntegerOf(fixedDelay_->text()) > EventCode::kMaxDelay)
        fixedDelay_->setText(QString::number(EventCode::kMaxDelay));
    else if (watched == repeatCount_ && IntegerOf(repeatCount_->text()) > kMaxRepeatCount)
        repeatCount_->setText(QString::number(kMaxRepeatCount));
    return SkinnedDialog::eventFilter(watched, event);
}

void CDlgMacroSet::mousePressEvent(QMouseEvent* event)
{
    // A click anywhere on the dialog ends the delay edit, taking its value.
    CloseDelayEditor();
    SkinnedDialog::mousePressEvent(event);
}

void CDlgMacroSet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, background_);
    painter.setPen(Qt::white);
    painter.setFont(SkinFont(Skin().FontFace(), kDialogFontHeight, 400));
    const unsigned flags = TextFlag::WordBreak | TextFlag::EndEllipsis | TextFlag::EditControl;
    // Labels 1 .. kLastLabelKey are drawn in order; the hint is left out while the capture is
    // incomplete, as the problem note takes its place.
    for (int key = 1; key <= kLastLabelKey; ++key) {
        if (QString::number(key) == kHintKey && hook_ && !hook_->Complete())
            continue;
        // The unit and the count's label stand beside their fields and go with them.
        if ((key == kFixedDelayLabelKey && !fixedDelay_->isVisible()) ||
            (key == kRepeatCountLabelKey && !repeatCount_->isVisible()))
            continue;
        DrawSkinText(painter, Skin(), kTextSection, QString::number(key), flags);
    }
    if (hook_ && !hook_->Complete()) {
        painter.setPen(kCaptureProblemColour);
        // The note is the skin's text 21 followed by the capture's problem, drawn in
        // kCaptureProblemColour.
        DrawSkinText(painter, Skin(), kTextSection, kHintKey, flags,
                     Skin().Item(kTextSection, QStringLiteral("21")).text.toQString() + u' ' + hook_->Problem());
    }
}

} // namespace zq
