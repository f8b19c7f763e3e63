#pragma once
// The options dialog: six pages behind five tab buttons (language and
// office, user information by the kind of the chosen office, ruler and guide
// lines, operation, display). OK checks the choices page by page and leaves
// the values in the result record, which the caller applies; the default save
// style and the reference-folder flag alone are written straight through
// IOptionDirectSettings, once every check has passed. Cancel, Escape and the
// close box change nothing. Mode 1 (user information) opens on the user tab.
//
//     CDialogOptionBase dialog(1, values, frame, direct, parent);
//     if (dialog.DoModal() == IDOK) ... dialog.GetResult() ...

#include "dialogs/TQVXOptionDialogValues.h"
#include "dialogs/TQVXOptionResult.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <array>

class CDialogOptionLanguage;
class CDialogOptionOperation;
class CDialogOptionRuler;
class CDialogOptionShow;
class CDialogOptionUserInfoA;
class CDialogOptionUserInfoB;
class CQVXIconTextBtn;
class IOptionDirectSettings;
class IProofBookFrame;
class QPushButton;

class CDialogOptionBase : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 741;
    enum ETab { TAB_LANGUAGE = 1038, TAB_USERINFO = 1036, TAB_RULER = 1039, TAB_OPERATION = 1051, TAB_SHOW = 1083 };
    static constexpr int kTabHeight = 78;
    static constexpr int kPageTop = 86;
    static constexpr int kPageHeight = 530;

    // The frame and the settings writer are not owned and outlive the dialog.
    CDialogOptionBase(int mode, const TQVXOptionDialogValues& values, IProofBookFrame& frame,
                      IOptionDirectSettings& direct, QWidget* parent = nullptr);
    ~CDialogOptionBase() override;

    int DoModal();
    const TQVXOptionResult& GetResult() const { return m_result; }

    // Runs once, when the dialog is first shown.
    bool OnInitDialog();
    void OnTabClicked(int tab);
    void OnOK();
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void setVisible(bool visible) override;

    // The tab width for the widest tab text in a client of that width.
    static int TabWidth(int widestText, int clientWidth);

    // Tabs from the left: language, user information, ruler, operation, display.
    std::array<CQVXIconTextBtn*, 5> m_tabs{};
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    CDialogOptionLanguage* m_pageLanguage = nullptr; // children of the dialog
    CDialogOptionUserInfoA* m_pageUserInfoA = nullptr;
    CDialogOptionUserInfoB* m_pageUserInfoB = nullptr;
    CDialogOptionOperation* m_pageOperation = nullptr;
    CDialogOptionRuler* m_pageRuler = nullptr;
    CDialogOptionShow* m_pageShow = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FilterPageKeys(QWidget* page);

    TQVXOptionDialogValues m_values;
    IProofBookFrame& m_frame;
    IOptionDirectSettings& m_direct;
    TQVXOptionResult m_result;
    int m_nMode;
    bool m_bInitialised = false;
};
