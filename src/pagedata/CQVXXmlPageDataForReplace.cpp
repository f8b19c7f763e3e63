/*
 * Wraps one SAX parse of a page-data file and turns its outcome into true or false plus an error
 * text. Both Load variants hand Parse a small function that runs the parser with the shared
 * handler and an error handler made for that call.
 */
#include "pagedata/CQVXXmlPageDataForReplace.h"

#include "definitions/CQVXXmlErrorHandler.h"
#include "foundation/ProgramMessages.h"
#include "shared/XmlLoaders.h"

CQVXXmlPageDataForReplace::~CQVXXmlPageDataForReplace() = default;

void CQVXXmlPageDataForReplace::Clear()
{
    handler.sloppyBorders.clear();
    handler.masks.clear();
    handler.content.objects.clear();
    handler.content.guideLines.clear();
    handler.content.fillAreaColours.clear();
    handler.content.groups.clear();
}

bool CQVXXmlPageDataForReplace::Load(const QString& path)
{
    return Parse([&](CQVXXmlErrorHandler& errors) { return ParseXmlFileWithSax(path, &handler, &errors); });
}

bool CQVXXmlPageDataForReplace::Load(QIODevice& device)
{
    return Parse([&](CQVXXmlErrorHandler& errors) { return unsigned(ParseXmlSax(device, &handler, &errors)); });
}

bool CQVXXmlPageDataForReplace::Parse(const std::function<unsigned(CQVXXmlErrorHandler&)>& parse)
{
    // Emptied first, so a success after an earlier failure shows no old text.
    SetErrorText(QString());
    CQVXXmlErrorHandler errors;
    if (parse(errors) == 0)
        return true;
    if (!errors.GetErrorText().isEmpty())
        SetErrorText(errors.GetErrorText());
    else
        SetErrorMessage(kMsgParseFailed, {});
    return false;
}
