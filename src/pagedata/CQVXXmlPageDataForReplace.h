#pragma once
// CQVXXmlPageDataForReplace: reads the page XML of a page-data file for the
// import that replaces pages of the open book. The work is done by its SAX
// handler (CQVXXmlPageDataForReplaceContentHandler), which decodes the
// file's pictures while it reads; see there for what is collected.
//
// Use a new reader for each file: set the handler's source folder and title,
// set the application's loading state, CheckFile, then Load. Load neither
// checks the checksum nor empties what an earlier parse collected.

#include "pagedata/CQVXXmlPageDataForReplaceContentHandler.h"

#include "definitions/CQVXXmlTemplateFile.h"

#include <QString>

#include <functional>

class CQVXXmlErrorHandler;
class IModelServices;
class QIODevice;

class CQVXXmlPageDataForReplace : public CQVXXmlTemplateFile {
public:
    // The handler's roles (not owned).
    explicit CQVXXmlPageDataForReplace(IModelServices& model) : handler(model) {}
    ~CQVXXmlPageDataForReplace() override;

    // Empties the material lists, objects, guide lines, fill-area colours and
    // groups; the book key, page ids and background stay.
    void Clear() override;

    // True when the whole file parsed. Otherwise false with the parser's text
    // as the error text, or message kMsgParseFailed when the parser gave none.
    bool Load(const QString& path);
    // The same on the device's bytes from its current position to its end.
    bool Load(QIODevice& device);

    CQVXXmlPageDataForReplaceContentHandler handler;

private:
    bool Parse(const std::function<unsigned(CQVXXmlErrorHandler&)>& parse);
};
