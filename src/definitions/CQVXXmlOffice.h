#pragma once
// Reader of the office file ("office.xml" in the definition folder): the
// submission offices among which the user chooses, in document order.

#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/TQVXXmlOffeceContent.h"

#include <vector>

class CXmlDocument;

class CQVXXmlOffice : public CQVXXmlTemplateFile {
public:
    void Clear() override;

    // Verify, Clear, then the read; 0 on success, otherwise the error text
    // says why (a file without the root element leaves it empty).
    unsigned Load(const QString& path);

    const std::vector<TQVXXmlOffeceContent>& GetOffices() const { return m_offices; }

private:
    friend HRESULT ReadOffice(CXmlDocument& document, CQVXXmlOffice* reader);

    std::vector<TQVXXmlOffeceContent> m_offices;
};

// Reads the offices of a loaded document into the reader, which keeps the
// offices read before a refused item. 0 when the whole file was read.
HRESULT ReadOffice(CXmlDocument& document, CQVXXmlOffice* reader);
