/*
 * Loads through a reader that lives for one call, moving its streams out only after the load
 * succeeded.
 */
#include "definitions/TQVXXmlStreamList.h"

#include "definitions/CQVXXmlXml.h"

bool TQVXXmlStreamList::Load(const QString& folder, const QString& fileName)
{
    CQVXXmlXml reader;
    if (!reader.LoadVerifiedSaxInFolder(folder, fileName, &reader.GetHandler(), &errorText))
        return false;
    streams = std::move(reader.GetHandler().streams);
    return true;
}
