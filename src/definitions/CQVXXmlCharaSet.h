#pragma once
// The character set of one language: named texts and named lists of texts
// that texts of definition files refer to with "#name" or "#list['key']".
// The application owns one for the whole run, filled from the charset file of
// the user's language; it changes only while that file is loaded on the main
// thread, and every other access only reads it.

#include "definitions/CQVXXmlTemplateFile.h"

#include <QHash>
#include <QString>

class CXmlDocument;

class CQVXXmlCharaSet : public CQVXXmlTemplateFile {
public:
    void Clear() override;

    // Verify, Clear, then the read; 0 on success, otherwise the error text
    // says why (a file without the root element leaves it empty).
    unsigned Load(const QString& path);

    // Looks a "#..." reference up. Found: `text` is the entry, true. Not
    // found: `text` is the reference in its normalised form ("#list[key]"),
    // false. A malformed bracket form returns false with `text` untouched.
    bool ResolveReference(const QString& reference, QString* text) const;

    // Stores a single text under "#id" and a list entry under "#list[key]";
    // a key stored twice keeps the later text.
    void AddText(const QString& id, const QString& text);
    void AddListEntry(const QString& listId, const QString& key, const QString& text);

    // This table becomes what `source` held, and `source` is left empty: a
    // table is loaded aside and replaces the one in use only once it loaded.
    void TakeEntries(CQVXXmlCharaSet& source);

private:
    QHash<QString, QString> m_table;
};

// Reads the texts and lists of a loaded charset file into the table, which
// keeps the entries stored before a refused element. 0 when the whole file
// was read.
HRESULT ReadCharaSet(CXmlDocument& document, CQVXXmlCharaSet* reader);
