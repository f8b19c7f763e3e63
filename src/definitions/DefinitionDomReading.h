#pragma once
// What the DOM readers of the definition files share: the root check and the
// reading of a list of item elements that refuses a bad item alike in every
// file (the message of the refusal, with the item written out as XML, becomes
// the reader's error text; the records read before it stay).

#include "definitions/CQVXXmlTemplateFile.h"
#include "platform/XmlDom.h"

#include <QLatin1StringView>

#include <vector>

// The document element when it has this name; null otherwise (the read then
// fails without an error text).
inline CXmlElement SelectDefinitionRoot(const CXmlDocument& document, const char* name)
{
    const CXmlElement root = document.Root();
    return !root.IsNull() && root.Name() == QLatin1StringView(name) ? root : CXmlElement();
}

// Reads each `itemName` child of the root `rootName` with `readItem`, which
// returns 0 or the message number of its refusal. 0 when every item was read.
template <class Record>
HRESULT ReadDefinitionItems(const CXmlDocument& document, const char* rootName, const char* itemName,
                            int (*readItem)(const CXmlElement&, Record*), CQVXXmlTemplateFile* reader,
                            std::vector<Record>* records)
{
    const CXmlElement root = SelectDefinitionRoot(document, rootName);
    if (root.IsNull())
        return 1;
    for (const CXmlElement& item : root.Children(itemName)) {
        Record record;
        if (const int refusal = readItem(item, &record)) {
            reader->SetErrorMessage(refusal, {item.ToXml()});
            return 1;
        }
        records->push_back(record);
    }
    return 0;
}
