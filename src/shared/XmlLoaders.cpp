#include "shared/XmlLoaders.h"

unsigned int LoadXmlDomFile(const QString& path, const XmlDomReadFunction& read)
{
    try {
        CXmlDocument document;
        if (!document.Load(path))
            return unsigned(S_FALSE);
        return unsigned(read(document));
    } catch (...) {
        // A reader that gives up on a missing required element throws; the
        // caller sees a failed read.
        return unsigned(E_FAIL);
    }
}

unsigned int ParseXmlFileWithSax(const QString& path, ISAXContentHandler* content, ISAXErrorHandler* errors)
{
    return unsigned(ParseXmlSax(path, content, errors));
}
