/*
 * Sets up and runs a dialog that lists a library's names for one to be picked. On first show it
 * places itself over its parent, builds its three skin buttons and its list from the skin's
 * MACRO_SEL_POS section, preselects the stored position and registers itself in-process under its
 * title. A press in the list arrives as a message that only stores the pressed position. Every
 * other message goes to EndOnAnswer, which gets OK as the accepting button only while a position
 * is held. Painting composes the background and the label from the SEL_MACRO_POS section off
 * screen.
 */
#include "macro/ui/LibrarySelectionDialog.h"

#include "macro/EventLibrary.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/SkinButtons.h"
#include "ui/dialogs/DialogBackground.h"
#include "ui/skin/SkinText.h"

#include <QPainter>

namespace zq {

namespace {

const QString kSection = QStringLiteral("MACRO_SEL_POS");
const QString kTextSection = QStringLiteral("SEL_MACRO_POS");
const QString kListKey = QStringLiteral("6");

constexpr int kLabelFontHeight = 19;
constexpr unsigned kLabelFlags = TextFlag::WordBreak | TextFlag::EditControl | TextFlag::EndEllipsis;

} // namespace

LibrarySelectionDialog::LibrarySelectionDialog(const EventLibrary& library, const SkinFile& skin, QWidget* parent,
                                               const QString& objectName, const QString& labelKey, const QString& title)
    : SkinnedDialog(skin, parent, objectName), library_(library), labelKey_(labelKey), title_(title)
{
}

void LibrarySelectionDialog::OnFirstShow()
{
    // Loads "Main3" into background_ before anything else, because the buttons made below and
    // paintEvent both draw on it.
    PlaceOverParent(*this, LoadDialogBackground(Skin(), QStringLiteral("Main3"), background_));

    MakeSkinButton(close_, this, Skin(), kSection, QStringLiteral("1"), true, kMainWindowButtonStyle, background_,
                   false, ShowErrorBox);
    MakeSkinButton(ok_, this, Skin(), kSection, QStringLiteral("2"), true, kMainWindowButtonStyle, background_, false,
                   ShowErrorBox);
    MakeSkinButton(cancel_, this, Skin(), kSection, QStringLiteral("3"), true, kMainWindowButtonStyle, background_,
                   false, ShowErrorBox);

    list_ = new CListBoxEx(Skin().FontFace(), this);
    list_->setObjectName(kSection + u'/' + kListKey);
    list_->setGeometry(Skin().Item(kSection, kListKey).rect.toQRect());
    list_->SetDarkBackground();
    list_->SetTallRows();
    list_->SetWhiteText();
    for (const QString& name : library_.names())
        list_->AddRow(name);
    // The list brings its current row into view when it first shows.
    if (selected_ >= 0 && selected_ < list_->count())
        list_->SelectRow(selected_);

    setWindowTitle(title_);
    platform::registerWindow(title_, this, platform::Reach::InProcess);
}

platform::LResult LibrarySelectionDialog::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    if (msg == kMsgListPress) {
        // wParam holds the pressed position, possibly -1, and this message is not passed on to
        // EndOnAnswer.
        selected_ = static_cast<int>(wParam);
        return 0;
    }
    // With nothing selected, OK answers as cancel does.
    const bool chosen = selected_ >= 0;
    EndOnAnswer(msg, wParam, lParam, chosen ? ok_ : nullptr, {close_, cancel_, chosen ? nullptr : ok_});
    return 0;
}

void LibrarySelectionDialog::paintEvent(QPaintEvent*)
{
    // The frame is drawn into an opaque off-screen image, black where the background does not
    // reach, and then copied in one draw.
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, background_);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(SkinFont(Skin().FontFace(), kLabelFontHeight, 400));
    DrawSkinText(painter, Skin(), kTextSection, labelKey_, kLabelFlags);
    painter.end();
    QPainter(this).drawImage(0, 0, canvas);
}

} // namespace zq
