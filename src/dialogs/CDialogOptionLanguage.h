#pragma once
// The language and submission-office page of the options dialog, a child
// widget of that dialog. It fills itself from the settings record and keeps
// the charset table of the language it shows to itself: the program's table
// changes only when the options dialog's result is applied. While a book is
// open (a flag the host passes) both lists are locked and note 1289 says why.
// A page whose lists could not be loaded keeps both lists on their
// placeholders, disabled.

#include "dialogs/CQVXLanguageOfficeLists.h"
#include "definitions/TQVXSystemSetting.h"
#include "ui/CQVXDialog.h"

#include <memory>

class CQVXXmlCharaSet;
class QComboBox;
class QGroupBox;
class QLabel;
struct TQVXOptionResult;

class CDialogOptionLanguage : public CQVXDialog {
public:
    static constexpr int IDD = 742;

    CDialogOptionLanguage(const TQVXSystemSetting& setting, bool bookOpen, QWidget* parent = nullptr);
    ~CDialogOptionLanguage() override;

    // Loads and fills the lists; false (the page disabled) when loading failed.
    // The host calls it once after creating the page.
    bool OnInitDialog();
    bool IsLoadFailed() const { return m_bLoadFailed; }

    // The office the list stands on; null on its placeholder.
    const TQVXXmlOffeceContent* GetSelectedOffice() const;

    // The OK check: 5005 without a language, then 5006 without an office;
    // otherwise both items and the page's charset table go into the result.
    bool CheckSelection(TQVXOptionResult* result) const;

    QGroupBox* m_wndGroup = nullptr;    // control 1281
    QLabel* m_wndLanguage = nullptr;    // control 1084
    QLabel* m_wndOffice = nullptr;      // control 1282
    QLabel* m_wndLocked = nullptr;      // control 1289
    QComboBox* m_cmbLanguage = nullptr; // control 1085
    QComboBox* m_cmbOffice = nullptr;   // control 1013

protected:
    void OnLanguageChanged();
    void FillLanguageList();
    void FillOfficeList();

private:
    CQVXLanguageOfficeLists m_lists;
    TQVXSystemSetting m_setting;
    // The table of the language shown; shared with the result after OK.
    std::shared_ptr<CQVXXmlCharaSet> m_charset;
    QString m_strLanguageId;
    bool m_bBookOpen;
    bool m_bLoadFailed = false;
};
