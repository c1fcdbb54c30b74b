/*
 * Builds the warning dialog the first time it shows, from the skin file's WARN_POS section and the
 * "Main2" background, and sizes it over its opener. Close, OK and cancel are always made, and
 * cancel is hidden unless the warning is the reset confirmation, so all three pointers are set
 * once the dialog runs. Clicks and close requests end the run through the base class. Each paint
 * composes background, picture and message off screen, then copies the result to the window in one
 * draw.
 */
#include "ui/dialogs/CWarnDlg.h"

#include "core/CompanionProtocol.h"
#include "platform/WindowDirectory.h"
#include "session/SkinFile.h"
#include "ui/controls/CPngListBtn.h"
#include "ui/controls/SkinButtons.h"
#include "ui/dialogs/DialogBackground.h"
#include "ui/dialogs/DialogConstants.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/SkinText.h"

#include <QPainter>

namespace zq {

namespace {
const QString kSection = QStringLiteral("WARN_POS");
}

CWarnDlg::CWarnDlg(const SkinFile& skin, QWidget* parent) : SkinnedDialog(skin, parent, QStringLiteral("WarnDlg")) {}

void CWarnDlg::OnFirstShow()
{
    PlaceOverParent(*this, LoadDialogBackground(Skin(), QStringLiteral("Main2"), background_));

    MakeSkinButton(close_, this, Skin(), kSection, QStringLiteral("1"), true, kMainWindowButtonStyle, background_,
                   false, ShowErrorBox);
    MakeSkinButton(cancel_, this, Skin(), kSection, QStringLiteral("4"), true, kMainWindowButtonStyle, background_,
                   false, ShowErrorBox);
    // Only the reset confirmation gets the OK picture keyed "3" and a visible cancel; for example
    // number 19 gives "3" and cancel, 13 gives "2" and no cancel.
    const bool confirm = messageNumber_ == kWarnConfirmReset;
    MakeSkinButton(ok_, this, Skin(), kSection, QString::fromLatin1(confirm ? "3" : "2"), true, kMainWindowButtonStyle,
                   background_, false, ShowErrorBox);
    if (!confirm)
        cancel_->hide();

    setWindowTitle(kWarningTitle);
    platform::registerWindow(kWarningTitle, this, platform::Reach::InProcess);
}

platform::LResult CWarnDlg::onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam)
{
    // OK answers 1, close and cancel 0; the reply to the message is 0 whatever it was.
    EndOnAnswer(msg, wParam, lParam, ok_, {close_, cancel_});
    return 0;
}

QString CWarnDlg::ShownText() const
{
    // The number is the key, so warning 13 reads key "13" of WARN_TEXT.
    const QString text = Skin().Value(QStringLiteral("WARN_TEXT"), QString::number(messageNumber_));
    if (detail_.isEmpty())
        return text;
    // A path has no spaces to wrap at: a zero-width space after each separator lets a long one wrap there.
    QString breakable = detail_;
    // For example "/a/b" becomes "/", zero-width space, "a/", zero-width space, "b".
    breakable.replace(u'/', QStringLiteral("/\u200B"));
    return text + u'\n' + breakable;
}

void CWarnDlg::paintEvent(QPaintEvent*)
{
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so black covers any part the background does not reach.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, background_);
    DrawSkinPicture(painter, Skin(), QStringLiteral("WARN_PIC"), QStringLiteral("1"));
    painter.setPen(Qt::white);
    painter.setFont(SkinFont(Skin().FontFace(), 19, 400));
    DrawSkinText(painter, Skin(), kSection, QStringLiteral("12"), TextFlag::WordBreak | TextFlag::Centre, ShownText());
    painter.end();
    QPainter(this).drawImage(0, 0, canvas);
}

} // namespace zq
