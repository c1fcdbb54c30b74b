#pragma once
// The base of the skinned secondary windows: frameless, made from the skin file their opener hands them just before
// they first show (whether through exec or show), and gone from the window directory with them. What a window is made
// of is left to each dialog.

#include "platform/Messages.h"
#include "session/SkinFile.h"

#include <QDialog>
#include <QImage>

#include <initializer_list>

namespace zq {

class CPngListBtn;

class SkinnedDialog : public QDialog, public platform::MessageTarget {
    Q_OBJECT

public:
    ~SkinnedDialog() override;

    void setVisible(bool visible) override;

    // The skin file the dialog is made from; the dialogs it opens get it too.
    const SkinFile& Skin() const { return skin_; }

protected:
    SkinnedDialog(const SkinFile& skin, QWidget* parent, const QString& objectName);

    // Enter and Escape neither accept nor cancel the dialog (an editor that records keys, or whose fields take
    // them); call it before the dialog runs.
    void KeepOpenOnEnterAndEscape() { keepOpenOnEnterAndEscape_ = true; }
    void keyPressEvent(QKeyEvent* event) override;

    // Builds the window from its skin file; runs once, before the window first shows.
    virtual void OnFirstShow() = 0;
    // Ends the dialog for a close request (0), a click on ok (1) or a click on one of the others (0); false when the
    // message is none of these.
    bool EndOnAnswer(quint32 msg, platform::WParam wParam, platform::LParam lParam, const CPngListBtn* ok,
                     std::initializer_list<const CPngListBtn*> others);

    QImage background_;
    SkinFile skin_;

private:
    bool made_ = false;
    bool keepOpenOnEnterAndEscape_ = false;
};

} // namespace zq
