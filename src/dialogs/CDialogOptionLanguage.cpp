/*
 * Shows a language list and an office list, the second depending on the first. Choosing a language
 * loads its character set into m_charset and refills the offices from it. CheckSelection hands the
 * chosen language, office and character set to the options dialog, which also asks for the
 * selected office to pick its user information page. With a book open both lists are shown but
 * locked.
 */
#include "dialogs/CDialogOptionLanguage.h"

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/DefinitionServices.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TQVXOptionResult.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

CDialogOptionLanguage::CDialogOptionLanguage(const TQVXSystemSetting& setting, bool bookOpen, QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_setting(setting), m_charset(std::make_shared<CQVXXmlCharaSet>()),
      m_bBookOpen(bookOpen)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(248, 120);
    m_wndGroup = AddControl<QGroupBox>(1281, 7, 4, 234, 100);
    m_wndLanguage = AddControl<QLabel>(1084, 18, 20, 212, 10);
    m_cmbLanguage = AddControl<QComboBox>(1085, 18, 32, 212, 14);
    m_wndOffice = AddControl<QLabel>(1282, 18, 52, 212, 10);
    m_cmbOffice = AddControl<QComboBox>(1013, 18, 64, 212, 14);
    m_wndLocked = new QLabel(this);
    m_wndLocked->setWordWrap(true);
    SetDlgCtrlID(m_wndLocked, 1289);
    PlaceControl(m_wndLocked, 18, 84, 212, 16);
    // The activated signal comes from the user's choice only, not from setCurrentIndex, so filling
    // or resetting the list in code does not start OnLanguageChanged.
    connect(m_cmbLanguage, QOverload<int>::of(&QComboBox::activated), this, [this] { OnLanguageChanged(); });
}

CDialogOptionLanguage::~CDialogOptionLanguage() = default;

bool CDialogOptionLanguage::OnInitDialog()
{
    ApplyDialogFont(this, font());
    m_wndGroup->setTitle(GetDialogMessage(kMsgOptionsLanguageAndOffice));
    m_wndLanguage->setText(GetDialogMessage(kMsgOptionsLanguageLabel));
    m_wndOffice->setText(GetDialogMessage(kMsgOptionsOfficeLabel));
    m_wndLocked->setText(GetDialogMessage(kMsgOptionsLockedNote));
    m_wndLocked->setVisible(m_bBookOpen);

    // On failure each list holds just its placeholder and the flag stays set, which lets the
    // dialog's OK fall back on the stored language and office.
    if (!m_lists.Load(CQVXLanguageOfficeLists::EUnreadableLanguage::GoesOn)) {
        m_bLoadFailed = true;
        CQVXLanguageOfficeLists::FillPlaceholderOnly(m_cmbLanguage);
        CQVXLanguageOfficeLists::FillPlaceholderOnly(m_cmbOffice);
        return false;
    }
    // The language list comes first because FillOfficeList reads the current language from it.
    FillLanguageList();
    FillOfficeList();
    return true;
}

void CDialogOptionLanguage::FillLanguageList()
{
    m_strLanguageId = m_setting.language.id;
    // Named in the session's language, as every other text of the dialog.
    const IDefinitionServices* services = GetDefinitionServices();
    // Without definition services the names are filled with a null character set.
    m_lists.FillLanguageList(m_cmbLanguage, services ? services->GetCharaSet() : nullptr, m_strLanguageId);
    if (m_bBookOpen)
        m_cmbLanguage->setEnabled(false);
}

void CDialogOptionLanguage::FillOfficeList()
{
    // There are three outcomes: no language leaves only the placeholder, an unreadable character
    // set also puts the language list back to its first entry, and a loaded one fills the offices.
    // Going from language A to B and back to A therefore preselects the stored office again, even
    // if another one had been picked under A.
    const TQVXXmlLanguageContent* language = m_lists.GetSelectedLanguage(m_cmbLanguage);
    if (!language) {
        CQVXLanguageOfficeLists::FillPlaceholderOnly(m_cmbOffice);
    } else if (!CQVXLanguageOfficeLists::LoadCharset(language->charset, m_charset.get())) {
        m_cmbLanguage->setCurrentIndex(0);
        CQVXLanguageOfficeLists::FillPlaceholderOnly(m_cmbOffice);
        return;
    } else {
        // The stored office, not the one chosen before the language changed.
        m_lists.FillOfficeList(m_cmbOffice, m_charset.get(), m_setting.office.id);
    }
    if (m_bBookOpen)
        m_cmbOffice->setEnabled(false);
}

void CDialogOptionLanguage::OnLanguageChanged() { FillOfficeList(); }

const TQVXXmlOffeceContent* CDialogOptionLanguage::GetSelectedOffice() const
{
    // The result may be null, for which the options dialog uses the stored office instead.
    return m_lists.GetSelectedOffice(m_cmbOffice);
}

bool CDialogOptionLanguage::CheckSelection(TQVXOptionResult* result) const
{
    // Language and office are both checked before anything is written, so a refusal leaves the
    // result as it was. Each refusal shows its own message, and the caller need only stop.
    const TQVXXmlLanguageContent* language = m_lists.GetSelectedLanguage(m_cmbLanguage);
    if (!language) {
        ShowDialogMessageBox(kMsgLanguageNoLanguageChosen);
        return false;
    }
    const TQVXXmlOffeceContent* office = m_lists.GetSelectedOffice(m_cmbOffice);
    if (!office) {
        ShowDialogMessageBox(kMsgLanguageNoOfficeChosen);
        return false;
    }
    result->language = *language;
    result->office = *office;
    // The pointer is shared, so the character set stays alive in the result after this page is
    // destroyed. It is the one FillOfficeList loaded for the selected language.
    result->charset = m_charset;
    return true;
}
