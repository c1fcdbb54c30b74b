#pragma once
// The tool's message box: one numbered warning whose text comes from the skin file, with an OK button, or OK and
// cancel for the reset confirmation, on the "Main2" background; it answers to its title "Quarvel ZQ4105_Warning".
// A detail, such as a path, may follow the message.
// It answers 1 when OK was pressed, 0 for close, cancel or a close request; which warning to show and what the answer
// means is left to the caller.

#include "ui/dialogs/SkinnedDialog.h"

namespace zq {

class CPngListBtn;

class CWarnDlg : public SkinnedDialog {
    Q_OBJECT

public:
    explicit CWarnDlg(const SkinFile& skin, QWidget* parent = nullptr);

    // Set before the dialog runs; decides the text and the buttons.
    void SetMessageNumber(int number) { messageNumber_ = number; }
    int MessageNumber() const { return messageNumber_; }
    // A text shown on a line of its own after the message, such as a file's path; set before the dialog runs.
    void SetDetail(const QString& detail) { detail_ = detail; }
    QString Detail() const { return detail_; }
    // The text the message area shows: the message's text, then the detail.
    QString ShownText() const;

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    CPngListBtn* CloseButton() const { return close_; }
    CPngListBtn* OkButton() const { return ok_; }
    CPngListBtn* CancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnFirstShow() override;

    CPngListBtn* close_ = nullptr;
    CPngListBtn* ok_ = nullptr;
    CPngListBtn* cancel_ = nullptr;
    int messageNumber_ = 0;
    QString detail_;
};

} // namespace zq
