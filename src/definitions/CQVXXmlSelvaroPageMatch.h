#pragma once
// Reader of an office's Selvaro page-match file: for a book type and a page
// name, the Selvaro folders whose photos belong on that page. The organizer
// owns one for the life of its frame.

#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/TQVXSelvaroPageMatch.h"

#include <vector>

class CXmlDocument;

class CQVXXmlSelvaroPageMatch : public CQVXXmlTemplateFile {
public:
    void Clear() override;

    // Clears the reader and reads the page-match file that the office's
    // Selvaro file names below the definition folder. Non-zero means no page
    // match can be done; a path that leaves the folder is refused like a
    // missing file, with the error text saying so.
    unsigned Load(const QString& definitionFolder, const QString& selvaroFile);

    const std::vector<TQVXSelvaroPageMatch>& GetMatches() const { return m_matches; }

private:
    friend HRESULT ReadSelvaroPageMatch(CXmlDocument& document, CQVXXmlSelvaroPageMatch* reader);

    std::vector<TQVXSelvaroPageMatch> m_matches;
};

// Reads the page matches of a loaded document into the reader. 0 when the
// whole file was read; a file without the root element gives non-zero.
HRESULT ReadSelvaroPageMatch(CXmlDocument& document, CQVXXmlSelvaroPageMatch* reader);
