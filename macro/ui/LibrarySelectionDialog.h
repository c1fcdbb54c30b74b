#pragma once
// What the macro and the recoil selection dialogs share: a library's names in list order on the "Main3" background,
// close, OK and cancel buttons, a label drawn above the list, and the list position last pressed. Which library is
// listed, which label is drawn and what the caller does with the chosen position are left to the two dialogs and the
// window that runs them.

#include "ui/dialogs/SkinnedDialog.h"

#include <QString>

namespace zq {

class CListBoxEx;
class CPngListBtn;
class EventLibrary;

class LibrarySelectionDialog : public SkinnedDialog {
    Q_OBJECT

public:
    // The position selected when the dialog opens (set it before the run; 0 unless set) and, after an OK, the
    // position chosen. Only a press in the list changes it; a press on an empty list makes it -1.
    void SetSelected(int position) { selected_ = position; }
    int Selected() const { return selected_; }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    CPngListBtn* CloseButton() const { return close_; }
    CPngListBtn* OkButton() const { return ok_; }
    CPngListBtn* CancelButton() const { return cancel_; }
    CListBoxEx* List() const { return list_; }

protected:
    // labelKey: the dialog's label line in the text section; title: the window's title, which it also answers to.
    LibrarySelectionDialog(const EventLibrary& library, const SkinFile& skin, QWidget* parent,
                           const QString& objectName, const QString& labelKey, const QString& title);

    void paintEvent(QPaintEvent* event) override;

private:
    void OnFirstShow() override;

    const EventLibrary& library_;
    const QString labelKey_;
    const QString title_;
    int selected_ = 0;
    CPngListBtn* close_ = nullptr;
    CPngListBtn* ok_ = nullptr;
    CPngListBtn* cancel_ = nullptr;
    CListBoxEx* list_ = nullptr;
};

} // namespace zq
