#pragma once
// The preferences dialog: a small modal window in which the user picks the language of the user interface from a
// drop-down list. A pick reads the language's skin file at once, re-skins the dialog from it and hands it to the
// preview; it answers to its title "Quarvel ZQ4105_Preference". Storing the choice, and settling the skin file after
// the dialog, is the caller's.

#include "ui/controls/CBtnMenu.h"
#include "ui/dialogs/SkinnedDialog.h"

#include <functional>

namespace zq {

class CPngListBtn;

class CPreference : public SkinnedDialog {
    Q_OBJECT

public:
    // skin: the skin file of the language in force.
    explicit CPreference(const SkinFile& skin, QWidget* parent = nullptr);
    ~CPreference() override;

    // The language index (0..15); set it before the dialog runs and read it afterwards, whatever the result.
    void SetLanguage(int language) { language_ = language; }
    int Language() const { return language_; }

    // Runs with the picked language's skin file after a pick, so the window behind can show the new language too.
    void SetPreviewHandler(std::function<void(const SkinFile&)> handler) { preview_ = std::move(handler); }

    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;

    CPngListBtn* CancelButton() const { return cancel_; }
    CPngListBtn* OkButton() const { return ok_; }
    CPngListBtn* LanguageButton() const { return languageButton_; }
    // The language list while it is open, or nullptr.
    CBtnMenu* LanguageMenu() const { return languageMenu_.Menu(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Loads the picture and creates the buttons on the first call; later calls re-skin them from the dialog's file.
    void OnFirstShow() override;
    void Create();
    void OnInitDialog();
    // Any command closes the language list; clicks then act.
    void OpenLanguageList();
    void OnLanguagePick(int itemId);
    // Closes the language list when it is open.
    void CloseLanguageList();

    CPngListBtn* cancel_ = nullptr;
    CPngListBtn* ok_ = nullptr;
    CPngListBtn* languageButton_ = nullptr;
    int language_ = 1;
    bool created_ = false;
    std::function<void(const SkinFile&)> preview_;
    MenuHolder languageMenu_;
};

} // namespace zq
