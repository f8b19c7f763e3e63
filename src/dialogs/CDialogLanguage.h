#pragma once
// The first-run choice of the program's language and the submission office.
// The caller gives the settings record that receives the choice and the
// program's charset table (neither owned); the table is replaced whenever a
// language's charset file loads. DoModal gives IDOK only once the record holds
// the chosen language and office (all their fields); IDCANCEL when the lists
// cannot be loaded or the user presses Escape. A definition set with one
// language and one office confirms itself as soon as the dialog opens.
//
// CheckStoredSelection tells whether the stored choice still matches the
// definition files; the start asks it without building the dialog.

#include "dialogs/CQVXLanguageOfficeLists.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

class CQVXXmlCharaSet;
class QComboBox;
class QLabel;
class QPushButton;
struct TQVXSystemSetting;

// Makes the dialog tell the user its note, message kMsgLanguageEditLocked, in an OK box. No
// parameters.
constexpr UINT WM_QVX_EDITLOCKNOTICE = WM_APP + 0x10;

class CDialogLanguage : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 354;

    CDialogLanguage(TQVXSystemSetting* setting, CQVXXmlCharaSet* charset, const QString& languageId,
                    const QString& officeId, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;
    void done(int result) override;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // True when a language and an office match the stored ones (language: id,
    // charset path and display text; office: every field but the unit; ids,
    // prefix and display texts without regard to case, paths exactly), the
    // office's book index exists and the language's charset file loads into
    // the program's table; the language's PDF code page is then copied into
    // `language`. `loadFailed` is 1 when the definition files could not be
    // loaded (their message has been shown), else 0.
    bool CheckStoredSelection(TQVXXmlLanguageContent* language, const TQVXXmlOffeceContent& office, int* loadFailed);
    // The same against `charset` (the program's table), with no dialog.
    static bool CheckStoredSelection(TQVXXmlLanguageContent* language, const TQVXXmlOffeceContent& office,
                                     CQVXXmlCharaSet* charset, int* loadFailed);

    bool LoadLists();
    bool LoadCharset(const QString& charsetPath);
    void FillLanguageList();
    void FillOfficeList();
    void InitTexts();

    QComboBox* m_cmbLanguage = nullptr; // control 1085
    QComboBox* m_cmbOffice = nullptr;   // control 1037
    QLabel* m_wndLanguage = nullptr;    // control 1084
    QLabel* m_wndOffice = nullptr;      // control 1100
    QLabel* m_wndNote = nullptr;        // control 1199, stays hidden
    QPushButton* m_btnOk = nullptr;     // control 1
    QString m_strLanguageId;
    QString m_strOfficeId; // follows the office list's selection

    bool m_bListLoaded = false;
    bool m_bSingleLanguage = false;
    bool m_bSingleOffice = false;

protected:
    bool event(QEvent* event) override;
    virtual bool OnInitDialog();
    void OnConfirm();
    void OnLanguageChanged();
    void OnOfficeChanged();
    void OnEditLockNotice();

private:
    static bool MatchStoredSelection(const CQVXLanguageOfficeLists& lists, TQVXXmlLanguageContent* language,
                                     const TQVXXmlOffeceContent& office, CQVXXmlCharaSet* charset);

    CQVXLanguageOfficeLists m_lists;
    CQVXXmlCharaSet* m_pCharset;   // not owned
    TQVXSystemSetting* m_pSetting; // not owned
    bool m_bInitialised = false;
    bool m_bEnded = false;
};
