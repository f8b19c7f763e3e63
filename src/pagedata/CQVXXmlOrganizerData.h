#pragma once
// CQVXXmlOrganizerData: reads the organizer-thumbnail set of a project (the
// photo list of the organizer pane) into one TQVXOrgData per listed picture
// that exists and loads, with the picture loaded and turned by its rotation.
//
// The records own their pictures. The project takes them with TakeRecords
// after a successful read; whatever stays in the reader (after a failed read,
// or not taken) is freed by Clear and the destructor.

#include "pagedata/TQVXOrgData.h"

#include "definitions/CQVXXmlTemplateFile.h"

#include <vector>

class CXmlDocument;

class CQVXXmlOrganizerData : public CQVXXmlTemplateFile {
public:
    CQVXXmlOrganizerData() = default;
    ~CQVXXmlOrganizerData() override = default;

    // Empties the list, freeing the pictures no one took.
    void Clear() override;

    // File test, Clear, then the DOM read: 0 for success.
    unsigned LoadOrganizerFile(const QString& path);

    // 0 success; 1 for another root or a data element without "name" or
    // "rotate"; throws (E_FAIL through LoadXmlDomFile) for an entry without
    // "data". Records read before a failure stay in the list.
    static HRESULT ReadOrganizerDom(CXmlDocument& document, CQVXXmlOrganizerData* reader);

    // Hands the records, with their pictures, to the caller; the list is empty afterwards.
    std::vector<TQVXOrgData> TakeRecords();

    const std::vector<TQVXOrgData>& GetRecords() const { return records; }

private:
    std::vector<TQVXOrgData> records;
};
