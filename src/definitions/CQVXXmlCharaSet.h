#pragma once
// The character set of one language: named texts and named lists of texts
// that texts of definition files refer to with "#name" or "#list['key']".
// The application owns one for the whole run, filled from the charset file of
// the user's language. Workers resolve references in it (text variables,
// definition readers) while the main thread may replace it (the first run, a
// language chosen in the options): every access takes the one lock, and a
// lookup works on a shared copy of the table taken under it, so a replacement
// never meets a lookup halfway and no lookup holds the lock while it resolves
// a "%variable" key (which may come back here).

#include "definitions/CQVXXmlTemplateFile.h"

#include <QHash>
#include <QString>

#include <mutex>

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
    // Copies share their data until one is written, so taking a copy under
    // the lock costs a reference count.
    QHash<QString, QString> Snapshot() const;

    mutable std::mutex m_mutex;
    QHash<QString, QString> m_table;
};

// Reads the texts and lists of a loaded charset file into the table, which
// keeps the entries stored before a refused element. 0 when the whole file
// was read.
HRESULT ReadCharaSet(CXmlDocument& document, CQVXXmlCharaSet* reader);
