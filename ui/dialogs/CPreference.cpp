/*
 * Runs the preferences dialog, where the user picks the interface language. Create runs on first
 * show and again after each pick; once created_ is set, MakeSkinButton skips creation, so later
 * passes re-skin the same three buttons. A clicked command from the language button opens a
 * CBtnMenu held by MenuHolder, while close and other commands go to EndOnAnswer. A pick switches
 * language_, loads that language's skin file into skin_, runs Create again and hands the file to
 * the preview handler.
 */
#include "ui/dialogs/CPreference.h"

#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "ui/controls/CBtnMenu.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/SkinButtons.h"
#include "ui/dialogs/DialogBackground.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/dialogs/LanguageChoice.h"
#include "ui/skin/SkinText.h"

#include <QMouseEvent>
#include <QPainter>

namespace zq {

namespace {

const QString kSection = QStringLiteral("OPTION_POS");
const QString kTextSection = QStringLiteral("OPTION_POS_TEXT");

constexpr unsigned kNoteFlags = TextFlag::EndEllipsis | TextFlag::EditControl | TextFlag::WordBreak;
// Horizontal offset, in pixels, passed to the language button's caption after its alignment is
// changed.
constexpr int kLanguageCaptionOffset = 12;

QString LanguageName(const SkinFile& skin, int language)
{
    // The language's display name is the skin text whose item id LanguageItemId gives for it.
    return skin.Text(LanguageItemId(language));
}

} // namespace

CPreference::CPreference(const SkinFile& skin, QWidget* parent)
    : SkinnedDialog(skin, parent, QStringLiteral("Preference"))
{
}

CPreference::~CPreference()
{
    // Closes any open language list before the dialog goes away.
    CloseLanguageList();
}

void CPreference::OnFirstShow()
{
    // Create must run first, because OnInitDialog uses the language button that Create makes.
    Create();
    OnInitDialog();
}

void CPreference::Create()
{
    // The background is reloaded on every pass, so a re-skin also takes the new file's picture.
    const QSize size = LoadDialogBackground(Skin(), QStringLiteral("Main4"), background_);
    // Only the first pass places the window; later ones re-skin it where it is.
    if (!created_)
        PlaceOverParent(*this, size);

    // Later passes follow a language change: the same buttons take the new file's lines.
    MakeSkinButton(cancel_, this, Skin(), kSection, QStringLiteral("1"), true, kMainWindowButtonStyle, background_,
                   created_, ShowErrorBox);
    MakeSkinButton(ok_, this, Skin(), kSection, QStringLiteral("2"), true, kMainWindowButtonStyle, background_,
                   created_, ShowErrorBox);
    MakeSkinButton(languageButton_, this, Skin(), kSection, QStringLiteral("3"), true, kMainWindowButtonStyle,
                   background_, created_, ShowErrorBox);
    // On the first pass this relies on MakeSkinButton having just created the button, since
    // created_ is still false.
    languageButton_->SetAlignment(0);
    languageButton_->SetTextOffset(kLanguageCaptionOffset, 0);
    languageButton_->SetCaption(LanguageName(Skin(), language_), 0);
    created_ = true;
    update();
}

void CPreference::OnInitDialog()
{
    // Sets the caption again after Create has already set it, from the same language_.
    languageButton_->SetCaption(LanguageName(Skin(), language_), 0);
    setWindowTitle(kPreferenceTitle);
    // The main window passes messages on to it by title, from this process only.
    platform::registerWindow(kPreferenceTitle, this, platform::Reach::InProcess);
}

platform::LResult CPreference::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    switch (msg) {
    case platform::kMsgClose:
        // A close message goes only to EndOnAnswer; it does not touch the language list.
        EndOnAnswer(msg, wParam, lParam, ok_, {cancel_});
        return 0;
    case kMsgCommand:
        // Every command closes an open language list first.
        CloseLanguageList();
        // The list opens only when EndOnAnswer did not end the dialog, the high word of wParam is
        // the clicked notification and lParam is the language button's handle.
        if (!EndOnAnswer(msg, wParam, lParam, ok_, {cancel_}) && HighWord(wParam) == kNotifyClicked &&
            languageButton_ && static_cast<platform::WindowHandle>(lParam) == languageButton_->handle())
            OpenLanguageList();
        return 0;
    case kMsgOsdSwitch:
        // Answers 1 to this message and does nothing else.
        return 1; // passed on by the main window; nothing here shows it
    default:
        return 0;
    }
}

void CPreference::OpenLanguageList()
{
    // The pick callback uses only the item id and ignores the second argument.
    CBtnMenu* menu = &languageMenu_.Begin(*this, [this](int itemId, int) { OnLanguagePick(itemId); });
    menu->ApplyLook(kLanguageMenuLook);
    menu->SetFontFace(Skin().FontFace());
    // Every entry is enabled and labelled from the current skin, in the order of kListedLanguages.
    for (const int language : kListedLanguages)
        menu->AddItem(LanguageName(Skin(), language), LanguageItemId(language), 0, true);
    // The list opens just below the language button, at its bottom-left corner in screen
    // coordinates.
    const QPoint at = languageButton_->mapToGlobal(QPoint(0, languageButton_->height()));
    menu->SetPosition(at.x(), at.y());
    menu->Open();
}

void CPreference::OnLanguagePick(int itemId)
{
    CloseLanguageList();
    const std::optional<int> language = LanguageToSwitchTo(itemId, language_);
    // When LanguageToSwitchTo gives no language, the language, the skin file and the buttons stay
    // as they were.
    if (!language)
        return;
    // This caption is read before skin_ is replaced; Create then sets the caption again.
    languageButton_->SetCaption(Skin().Text(itemId), 0);
    language_ = *language;
    // The new file is in place before Create and the preview handler run, and both use it.
    skin_ = SkinFile(SkinFileForLanguage(language_));
    Create();
    if (preview_)
        preview_(skin_);
}

void CPreference::CloseLanguageList()
{
    languageMenu_.Close();
}

void CPreference::mousePressEvent(QMouseEvent* event)
{
    // A left press anywhere on the dialog closes the list before normal handling.
    if (event->button() == Qt::LeftButton)
        CloseLanguageList();
    QDialog::mousePressEvent(event);
}

void CPreference::paintEvent(QPaintEvent*)
{
    // The frame is composed off-screen on a black canvas and drawn to the window in one step.
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, background_);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(SkinFont(Skin().FontFace(), 19, 400));
    // Text keys "1" to "3" are notes with the default alignment, and key "4" is right-aligned.
    for (const char* key : {"1", "2", "3"})
        DrawSkinText(painter, Skin(), kTextSection, QString::fromLatin1(key), kNoteFlags);
    DrawSkinText(painter, Skin(), kTextSection, QStringLiteral("4"), kNoteFlags | TextFlag::Right);
    painter.end();
    QPainter(this).drawImage(0, 0, canvas);
}

} // namespace zq
