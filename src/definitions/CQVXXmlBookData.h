#pragma once
// The book-data file: the product key of a book, written by the working copy
// of an unsaved book and read back when that book is restored.

#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/TQVXBookSpecKey.h"
#include "platform/WinTypes.h"

class CXmlDocument;

class CQVXXmlBookData : public CQVXXmlTemplateFile {
public:
    // Keeps the key: a read that fails part-way leaves what it read before.
    void Clear() override {}

    // CheckFile, then the parse; 0 when the key was read.
    unsigned Load(const QString& path);

    TQVXBookSpecKey& GetKey() { return m_key; }
    const TQVXBookSpecKey& GetKey() const { return m_key; }

private:
    TQVXBookSpecKey m_key;
};

// Read function of the load. With several "book" elements the last one's
// values remain; an attribute missing from one ends the read with a non-zero
// result, the fields read before it keeping their new values.
HRESULT ReadBookData(CXmlDocument& document, CQVXXmlBookData* data);
