#pragma once
// Reader of the language file ("language.xml" in the definition folder): the
// languages of the user interface, in document order.

#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/TQVXXmlLanguageContent.h"

#include <vector>

class CXmlDocument;

class CQVXXmlLanguage : public CQVXXmlTemplateFile {
public:
    void Clear() override;

    // Verify, Clear, then the read; 0 on success, otherwise the error text
    // says why (a file without the root element leaves it empty).
    unsigned Load(const QString& path);

    const std::vector<TQVXXmlLanguageContent>& GetLanguages() const { return m_languages; }

private:
    friend HRESULT ReadLanguage(CXmlDocument& document, CQVXXmlLanguage* reader);

    std::vector<TQVXXmlLanguageContent> m_languages;
};

// Reads the languages of a loaded document into the reader, which keeps the
// languages read before a refused item. 0 when the whole file was read.
HRESULT ReadLanguage(CXmlDocument& document, CQVXXmlLanguage* reader);
