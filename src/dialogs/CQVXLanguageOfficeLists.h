#pragma once
// The languages and submission offices among which the user chooses, read
// from "language.xml" and "office.xml" of the definition folder, and the two
// drop-down lists that show them: entry 0 is the placeholder (message kMsgLanguageListPlaceholder),
// entry i + 1 item i of the file, in file order. Both the first-run dialog and
// the options page load through it; each keeps its own rule for an unreadable
// language file. Every failure is shown in an OK box before the call returns.

#include "definitions/CQVXXmlLanguage.h"
#include "definitions/CQVXXmlOffice.h"

#include <QString>

#include <vector>

class CQVXXmlCharaSet;
class QComboBox;

// The two files in the definition folder.
QString GetLanguageXmlPath();
QString GetOfficeXmlPath();

class CQVXLanguageOfficeLists {
public:
    // What an unreadable language file (message kMsgDefinitionFileUnreadable) does: the first-run
    // dialog stops at once, the options page goes on and stops only when no
    // language was read.
    enum class EUnreadableLanguage { EndsLoad, GoesOn };

    // Reads both files: kMsgDefinitionFileFailed (path, error text) when a file is missing or its
    // checksum is wrong, kMsgDefinitionFileUnreadable (path, error text) when it cannot be read, kMsgLanguageNoLanguage
    // or 5010 (path) when it lists nothing. True when both lists hold items.
    bool Load(EUnreadableLanguage rule);

    const std::vector<TQVXXmlLanguageContent>& GetLanguages() const { return m_language.GetLanguages(); }
    const std::vector<TQVXXmlOffeceContent>& GetOffices() const { return m_office.GetOffices(); }

    // Reads the charset file that a language names (below the definition
    // folder) into a fresh table; only when that succeeds does `target` take
    // its entries, so a broken file never leaves a half-filled table. Shows
    // 5007 or 5008.
    static bool LoadCharset(const QString& charsetPath, CQVXXmlCharaSet* target);
    // Reads "office.xml" alone into the reader, with Load's file test and
    // read; shows 5007 or 5008 and returns false when either fails.
    static bool LoadOffices(CQVXXmlOffice* reader);

    // Fills the list with the placeholder and every language, named through
    // the charset table, selecting the language of that id (exact) or the
    // placeholder; a single language is selected and the list disabled. True
    // when there was exactly one.
    bool FillLanguageList(QComboBox* list, const CQVXXmlCharaSet* charset, const QString& languageId) const;
    // The same for the offices, named through the charset table.
    bool FillOfficeList(QComboBox* list, const CQVXXmlCharaSet* charset, const QString& officeId) const;
    // Only the placeholder, selected, and the list disabled.
    static void FillPlaceholderOnly(QComboBox* list);

    // The item the list's selection stands for; null on the placeholder or
    // without a selection.
    const TQVXXmlLanguageContent* GetSelectedLanguage(const QComboBox* list) const;
    const TQVXXmlOffeceContent* GetSelectedOffice(const QComboBox* list) const;

private:
    CQVXXmlLanguage m_language;
    CQVXXmlOffice m_office;
};
