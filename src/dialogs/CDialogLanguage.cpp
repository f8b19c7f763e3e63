/*
 * Lets the user choose a language and then an office from the definition lists, and checks a
 * stored choice against the same lists. Opening runs through OnInitDialog, which loads the lists,
 * fills the language box, loads the selected language's charset and fills the office box, so the
 * office step depends on the language step. The dialog can end during this, by a failed load or a
 * self-confirmed single choice; m_bEnded carries that to DoModal and setVisible. The static check
 * works on lists of its own.
 */
#include "dialogs/CDialogLanguage.h"

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/TQVXSystemSetting.h"
#include "dialogs/DialogSupport.h"
#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The book index an office names exists below the definition folder.
bool BookIndexExists(const QString& bookIndex)
{
    // The office object is a temporary, used just for its path joining. A folder of that name does
    // not count, since isFile is asked.
    CQVXXmlOffice joiner;
    QString path;
    return joiner.JoinDefinitionPath(GetAppFolderPath(APPFOLDER_DATA_ROOT), bookIndex, &path) &&
           QFileInfo(path).isFile();
}

} // namespace

CDialogLanguage::CDialogLanguage(TQVXSystemSetting* setting, CQVXXmlCharaSet* charset, const QString& languageId,
                                 const QString& officeId, QWidget* parent)
    : CQVXDialog(parent), m_strLanguageId(languageId), m_strOfficeId(officeId), m_pCharset(charset),
      m_pSetting(setting)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(200, 96);
    m_wndLanguage = AddControl<QLabel>(1084, 10, 8, 180, 10);
    m_cmbLanguage = AddControl<QComboBox>(1085, 10, 20, 180, 14);
    m_wndOffice = AddControl<QLabel>(1100, 10, 40, 180, 10);
    m_cmbOffice = AddControl<QComboBox>(1037, 10, 52, 180, 14);
    m_wndNote = AddControl<QLabel>(1199, 10, 76, 110, 10);
    m_wndNote->hide();
    m_btnOk = new QPushButton(this);
    SetDlgCtrlID(m_btnOk, IDOK);
    m_btnOk->setDefault(true);
    PlaceControl(m_btnOk, 130, 74, 60, 14);

    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnConfirm(); });
    // activated fires for a choice made by the user and not for setCurrentIndex, so filling the
    // boxes from code does not run these handlers.
    connect(m_cmbLanguage, QOverload<int>::of(&QComboBox::activated), this, [this] { OnLanguageChanged(); });
    connect(m_cmbOffice, QOverload<int>::of(&QComboBox::activated), this, [this] { OnOfficeChanged(); });
}

int CDialogLanguage::DoModal()
{
    // Initialising here, before exec, lets a dialog that ends while opening skip the event loop.
    // setVisible repeats the step for a dialog shown without DoModal; whichever comes first sets
    // the flag, so the lists are filled once.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    // After an early end exec must not run: it would reset the stored result, and its loop would
    // wait on a window that setVisible refuses to show.
    if (!m_bEnded)
        exec();
    return result() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialogLanguage::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    // A dialog that ended while it opened (lists unreadable, a single choice)
    // never shows.
    if (visible && m_bEnded)
        return;
    CQVXDialog::setVisible(visible);
}

void CDialogLanguage::done(int result)
{
    // QDialog's accept and reject both come through done, so this one place records either kind of
    // end.
    m_bEnded = true;
    CQVXDialog::done(result);
}

LRESULT CDialogLanguage::OnAppMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_QVX_EDITLOCKNOTICE)
        OnEditLockNotice();
    return 0;
}

bool CDialogLanguage::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

bool CDialogLanguage::OnInitDialog()
{
    InitTexts();
    if (!LoadLists()) {
        done(QDialog::Rejected);
        return false;
    }
    FillLanguageList();
    FillOfficeList();
    ApplyDialogFont(this, font());
    m_wndNote->hide();
    // Has to follow both fills, as they set the two flags and OnConfirm reads the selection from
    // the boxes.
    if (m_bSingleLanguage && m_bSingleOffice)
        OnConfirm();
    return true;
}

void CDialogLanguage::InitTexts()
{
    setWindowTitle(GetDialogMessage(kMsgLanguageTitle));
    m_wndLanguage->setText(GetDialogMessage(kMsgLanguageLabel));
    m_wndOffice->setText(GetDialogMessage(kMsgLanguageOfficeLabel));
    m_btnOk->setText(GetDialogMessage(kMsgLanguageOk));
    m_wndNote->setText(GetDialogMessage(kMsgLanguageEditLocked));
}

bool CDialogLanguage::LoadLists()
{
    // Loaded once per dialog, whether CheckStoredSelection or OnInitDialog asks first. A failed
    // load leaves the flag false, so the next call tries again.
    if (m_bListLoaded)
        return true;
    if (!m_lists.Load(CQVXLanguageOfficeLists::EUnreadableLanguage::EndsLoad))
        return false;
    m_bListLoaded = true;
    return true;
}

bool CDialogLanguage::LoadCharset(const QString& charsetPath)
{
    return CQVXLanguageOfficeLists::LoadCharset(charsetPath, m_pCharset);
}

void CDialogLanguage::FillLanguageList()
{
    // Named in the language of the table as it stands: the session's, which
    // the application loaded before it asked.
    m_bSingleLanguage = m_lists.FillLanguageList(m_cmbLanguage, m_pCharset, m_strLanguageId);
}

void CDialogLanguage::FillOfficeList()
{
    const TQVXXmlLanguageContent* language = m_lists.GetSelectedLanguage(m_cmbLanguage);
    if (!language) {
        CQVXLanguageOfficeLists::FillPlaceholderOnly(m_cmbOffice);
        return;
    }
    // The charset comes before the offices because FillOfficeList is handed the table this call
    // loads.
    if (!LoadCharset(language->charset)) {
        // A language whose charset does not load is deselected by going back to the first row, and
        // the offices are reduced to the placeholder.
        m_cmbLanguage->setCurrentIndex(0);
        CQVXLanguageOfficeLists::FillPlaceholderOnly(m_cmbOffice);
        return;
    }
    m_bSingleOffice = m_lists.FillOfficeList(m_cmbOffice, m_pCharset, m_strOfficeId);
}

void CDialogLanguage::OnLanguageChanged() { FillOfficeList(); }

void CDialogLanguage::OnOfficeChanged()
{
    // Cleared first, so a row without an office leaves the id empty. The id is handed to the next
    // FillOfficeList, which runs when the user changes the language.
    m_strOfficeId.clear();
    if (const TQVXXmlOffeceContent* office = m_lists.GetSelectedOffice(m_cmbOffice))
        m_strOfficeId = office->id;
}

void CDialogLanguage::OnEditLockNotice() { ShowDialogMessageBox(kMsgLanguageEditLocked); }

void CDialogLanguage::OnConfirm()
{
    const TQVXXmlLanguageContent* language = m_lists.GetSelectedLanguage(m_cmbLanguage);
    if (!language) {
        ShowDialogMessageBox(kMsgLanguageNoLanguageChosen);
        return;
    }
    const TQVXXmlOffeceContent* office = m_lists.GetSelectedOffice(m_cmbOffice);
    if (!office) {
        ShowDialogMessageBox(kMsgLanguageNoOfficeChosen);
        return;
    }
    if (m_pSetting) {
        // Both records are copied whole, because the pointers lead into m_lists, which goes away
        // with the dialog. Nothing is written until both choices exist.
        m_pSetting->language = *language;
        m_pSetting->office = *office;
    }
    accept();
}

bool CDialogLanguage::CheckStoredSelection(TQVXXmlLanguageContent* language, const TQVXXmlOffeceContent& office,
                                           int* loadFailed)
{
    if (loadFailed)
        *loadFailed = 0;
    if (!LoadLists()) {
        if (loadFailed)
            *loadFailed = 1;
        return false;
    }
    return MatchStoredSelection(m_lists, language, office, m_pCharset);
}

bool CDialogLanguage::CheckStoredSelection(TQVXXmlLanguageContent* language, const TQVXXmlOffeceContent& office,
                                           CQVXXmlCharaSet* charset, int* loadFailed)
{
    if (loadFailed)
        *loadFailed = 0;
    CQVXLanguageOfficeLists lists;
    if (!lists.Load(CQVXLanguageOfficeLists::EUnreadableLanguage::EndsLoad)) {
        if (loadFailed)
            *loadFailed = 1;
        return false;
    }
    return MatchStoredSelection(lists, language, office, charset);
}

bool CDialogLanguage::MatchStoredSelection(const CQVXLanguageOfficeLists& lists, TQVXXmlLanguageContent* language,
                                           const TQVXXmlOffeceContent& office, CQVXXmlCharaSet* charset)
{
    const TQVXXmlLanguageContent* foundLanguage = nullptr;
    for (const TQVXXmlLanguageContent& item : lists.GetLanguages()) {
        if (SameText(item.id, language->id) && item.charset == language->charset &&
            SameText(item.text, language->text)) {
            foundLanguage = &item;
            break;
        }
    }
    if (!foundLanguage)
        return false;
    // The code page is not part of the comparison; it is refreshed from the definition as soon as
    // the language matches, before the office is looked at.
    language->pdfEncoding = foundLanguage->pdfEncoding;

    bool officeFound = false;
    for (const TQVXXmlOffeceContent& item : lists.GetOffices()) {
        if (SameText(item.id, office.id) && SameText(item.userIdPrefix, office.userIdPrefix) &&
            item.bookIndex == office.bookIndex && SameText(item.text, office.text) &&
            item.selvaroFile == office.selvaroFile && item.type == office.type &&
            item.connectServer == office.connectServer) {
            officeFound = true;
            break;
        }
    }
    // The charset load stays last because it works on the caller's table: a stored choice that
    // fails on its office or book index returns before touching it.
    if (!officeFound || !BookIndexExists(office.bookIndex))
        return false;
    return CQVXLanguageOfficeLists::LoadCharset(language->charset, charset);
}
