/*
 * Reads the language, office and charset definition files through one helper, LoadOne, and fills
 * the drop-down lists from the results. Load takes the languages first and goes on to the offices
 * only when at least one language was read. The Fill methods and the GetSelected methods depend on
 * the same numbering, so a change to the placeholder entry must be made in both. The GetSelected
 * methods return pointers into the readers' own vectors, so these must not be kept across another
 * Load.
 */
#include "dialogs/CQVXLanguageOfficeLists.h"

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/TextReference.h"
#include "dialogs/DialogSupport.h"
#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "shared/XmlLoaders.h"

#include <QComboBox>

namespace {

QString DefinitionFolder() { return GetAppFolderPath(APPFOLDER_DATA_ROOT); }

QString DefinitionFile(const char* name)
{
    // An unknown folder gives an empty path; joining it anyway would give "/language.xml", a file
    // in the root of the file system.
    const QString folder = DefinitionFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(name);
}

// The file test, then the read into the emptied reader. False when the file
// test failed or the read stopped (the read keeps the items before a refused
// one); the matching message has been shown.
bool LoadOne(CQVXXmlTemplateFile* reader, const QString& path, const XmlDomReadFunction& read, bool* unreadable)
{
    *unreadable = false;
    if (!reader->Verify(path)) {
        ShowDialogMessageBox(kMsgDefinitionFileFailed, {path, reader->GetErrorText()});
        return false;
    }
    // The reader is emptied only after the file test, so a failed test returns before this step
    // drops the items of an earlier read.
    reader->Clear();
    // Only a failure here sets unreadable, which lets Load tell a stopped read from a failed file
    // test.
    if (LoadXmlDomFile(path, read) != 0) {
        ShowDialogMessageBox(kMsgDefinitionFileUnreadable, {path, reader->GetErrorText()});
        *unreadable = true;
        return false;
    }
    return true;
}

void InsertPlaceholder(QComboBox* list)
{
    // Emptying first lets the same list be filled again without doubling its entries.
    list->clear();
    list->addItem(GetDialogMessage(kMsgLanguageListPlaceholder));
}

} // namespace

QString GetLanguageXmlPath() { return DefinitionFile("language.xml"); }

QString GetOfficeXmlPath() { return DefinitionFile("office.xml"); }

bool CQVXLanguageOfficeLists::LoadOffices(CQVXXmlOffice* reader)
{
    // Both kinds of failure return false here, so the flag is needed only for the call.
    bool unreadable = false;
    return LoadOne(
        reader, GetOfficeXmlPath(), [reader](CXmlDocument& document) { return ReadOffice(document, reader); },
        &unreadable);
}

bool CQVXLanguageOfficeLists::Load(EUnreadableLanguage rule)
{
    bool unreadable = false;
    const QString languagePath = GetLanguageXmlPath();
    const bool languageRead = LoadOne(
        &m_language, languagePath, [this](CXmlDocument& document) { return ReadLanguage(document, &m_language); },
        &unreadable);
    // A failed file test ends the load under either rule. After a stopped read, GoesOn carries on
    // with what was kept: with two languages before the refused one, the load continues with two;
    // with none, the next check ends it.
    if (!languageRead && (!unreadable || rule == EUnreadableLanguage::EndsLoad))
        return false;
    if (m_language.GetLanguages().empty()) {
        ShowDialogMessageBox(kMsgLanguageNoLanguage, {languagePath});
        return false;
    }

    const QString officePath = GetOfficeXmlPath();
    // The rule does not cover offices: a stopped read ends the load even if some offices were
    // kept. The languages stay in m_language although the result is false.
    if (!LoadOne(&m_office, officePath, [this](CXmlDocument& document) { return ReadOffice(document, &m_office); },
                 &unreadable))
        return false;
    if (m_office.GetOffices().empty()) {
        ShowDialogMessageBox(kMsgLanguageNoOffice, {officePath});
        return false;
    }
    return true;
}

bool CQVXLanguageOfficeLists::LoadCharset(const QString& charsetPath, CQVXXmlCharaSet* target)
{
    CQVXXmlCharaSet fresh;
    const QString folder = DefinitionFolder();
    QString path;
    // A path that leaves the definition folder is refused like a missing file.
    if (!fresh.JoinDefinitionPath(folder, charsetPath, &path)) {
        ShowDialogMessageBox(kMsgDefinitionFileFailed, {folder + charsetPath, fresh.GetErrorText()});
        return false;
    }
    bool unreadable = false;
    if (!LoadOne(&fresh, path, [&fresh](CXmlDocument& document) { return ReadCharaSet(document, &fresh); },
                 &unreadable))
        return false;
    // With a null target the file is still tested and read, and only the result is reported.
    if (target)
        target->TakeEntries(fresh);
    return true;
}

bool CQVXLanguageOfficeLists::FillLanguageList(QComboBox* list, const CQVXXmlCharaSet* charset,
                                               const QString& languageId) const
{
    InsertPlaceholder(list);
    int selection = 0;
    const std::vector<TQVXXmlLanguageContent>& languages = GetLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        list->addItem(ResolveTextReference(charset, languages[i].text));
        // A selection of 0 also means "not found yet", so the first of several equal ids wins: for
        // ids A, B, B and a wanted B, i = 1 sets entry 2 and i = 2 is passed over.
        if (selection == 0 && languages[i].id == languageId)
            selection = int(i) + 1;
    }
    // A single language is selected whatever id was asked for. An empty list is not single: it
    // keeps the placeholder selected and stays enabled.
    const bool single = languages.size() == 1;
    list->setCurrentIndex(single ? 1 : selection);
    list->setEnabled(!single);
    return single;
}

bool CQVXLanguageOfficeLists::FillOfficeList(QComboBox* list, const CQVXXmlCharaSet* charset,
                                             const QString& officeId) const
{
    InsertPlaceholder(list);
    int selection = 0;
    const std::vector<TQVXXmlOffeceContent>& offices = GetOffices();
    for (size_t i = 0; i < offices.size(); ++i) {
        list->addItem(ResolveTextReference(charset, offices[i].text));
        // An id that no office has, or an empty one where no office's id is empty, leaves entry 0
        // selected, so no office is chosen for the user by accident.
        if (selection == 0 && offices[i].id == officeId)
            selection = int(i) + 1;
    }
    const bool single = offices.size() == 1;
    list->setCurrentIndex(single ? 1 : selection);
    list->setEnabled(!single);
    return single;
}

void CQVXLanguageOfficeLists::FillPlaceholderOnly(QComboBox* list)
{
    InsertPlaceholder(list);
    list->setCurrentIndex(0);
    list->setEnabled(false);
}

const TQVXXmlLanguageContent* CQVXLanguageOfficeLists::GetSelectedLanguage(const QComboBox* list) const
{
    const int index = list->currentIndex();
    const std::vector<TQVXXmlLanguageContent>& languages = GetLanguages();
    // Qt gives -1 when nothing is selected and the placeholder is 0, so both yield null. With
    // three languages, entry 3 gives item 2, and an entry 4 left from a longer, earlier fill gives
    // null.
    return index >= 1 && size_t(index) <= languages.size() ? &languages[size_t(index) - 1] : nullptr;
}

const TQVXXmlOffeceContent* CQVXLanguageOfficeLists::GetSelectedOffice(const QComboBox* list) const
{
    const int index = list->currentIndex();
    const std::vector<TQVXXmlOffeceContent>& offices = GetOffices();
    // The same shift by one as for languages; the upper bound is tested before the vector is
    // indexed.
    return index >= 1 && size_t(index) <= offices.size() ? &offices[size_t(index) - 1] : nullptr;
}
