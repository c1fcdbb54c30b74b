#include "macro/ui/CRename.h"

#include "core/LeadingInt.h"
#include "platform/gui/WindowShaping.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <utility>

namespace zq {

namespace {

constexpr int kFontHeight = 18;
constexpr int kMaxTextLength = 8190;

} // namespace

CRename::CRename(platform::WindowHandle owner, const QString& fontFace, QWidget* parent)
    : QWidget(parent, platform::keyboardPopupType() | Qt::FramelessWindowHint), owner_(owner), fontFace_(fontFace)
{
    setObjectName(QStringLiteral("Rename"));
}

CRename::~CRename()
{
    retireHandle();
}

void CRename::SetRange(int minimum, int maximum)
{
    rangeCheck_ = true;
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
}

void CRename::Open()
{
    CloseEdit();
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("renameEdit"));
    QFont font(fontFace_);
    font.setPixelSize(kFontHeight);
    font.setWeight(QFont::Normal);
    edit_->setFont(font);
    if (rangeCheck_)
        edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    edit_->setMaxLength(textLimit_ > 0 ? textLimit_ : kMaxTextLength);
    edit_->setText(text_);
    edit_->setGeometry(rect());
    edit_->selectAll();
    edit_->installEventFilter(this);
    edit_->show();
    // A tool window takes the keyboard from its owner only when activated; a grabbing pop-up has it already.
    if (isVisible() && windowType() != Qt::Popup)
        activateWindow();
    edit_->setFocus();
}

bool CRename::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // A pop-up closes on the press of Escape, which would commit through the edit losing the focus; the release
        // cancels instead.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        break;
    case QEvent::KeyRelease:
        if (const int key = static_cast<QKeyEvent*>(event)->key(); key == Qt::Key_Return || key == Qt::Key_Enter) {
            Commit();
            return true;
        } else if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        break;
    case QEvent::FocusOut:
        Commit();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CRename::mousePressEvent(QMouseEvent* event)
{
    // A click outside a grabbing pop-up reaches it first and closes it, which commits; its own clicks, the right
    // button's too, go nowhere.
    QWidget::mousePressEvent(event);
    event->accept();
}

void CRename::Commit()
{
    if (!edit_)
        return;
    QString text = edit_->text().left(kMaxTextLength);
    CloseEdit();
    const int number = LeadingInt(text).value_or(0);
    if (rangeCheck_)
        text = QString::number(std::clamp(number, minimum_, maximum_));
    if (numeric_)
        committedNumber_ = LeadingInt(text).value_or(0);
    text_ = text;
    commitPending_ = true;
    platform::postMessage(owner_, kMsgRenameCommitted, static_cast<platform::WParam>(handle()), 0);
}

void CRename::Cancel()
{
    CloseEdit();
    // Nothing is left to show, and a pop-up left open would swallow the next click.
    hide();
}

void CRename::CloseEdit()
{
    if (!edit_)
        return;
    QLineEdit* edit = std::exchange(edit_, nullptr);
    edit->removeEventFilter(this);
    edit->hide();
    // The key or focus event at hand is still on its way to the edit.
    edit->deleteLater();
    update();
}

} // namespace zq
