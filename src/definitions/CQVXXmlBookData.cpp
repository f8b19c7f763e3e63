/*
 * Reads the product key out of a book-data file: Load tests the file, and ReadBookData writes the
 * parsed values straight into the object's key.
 */
#include "definitions/CQVXXmlBookData.h"

#include "shared/XmlLoaders.h"

#include <QLatin1StringView>

unsigned CQVXXmlBookData::Load(const QString& path)
{
    if (!CheckFile(path))
        return 1;
    return LoadXmlDomFile(path, [this](CXmlDocument& document) { return ReadBookData(document, this); });
}

HRESULT ReadBookData(CXmlDocument& document, CQVXXmlBookData* data)
{
    const CXmlElement root = document.Root();
    if (root.IsNull() || root.Name() != QLatin1StringView("book-data"))
        return S_FALSE;
    TQVXBookSpecKey& key = data->GetKey();
    const std::pair<const char*, QString TQVXBookSpecKey::*> fields[] = {
        {"fileID", &TQVXBookSpecKey::fileId}, {"booktype", &TQVXBookSpecKey::booktype},
        {"size", &TQVXBookSpecKey::size},     {"page", &TQVXBookSpecKey::page},
        {"finish", &TQVXBookSpecKey::finish}, {"colorspace", &TQVXBookSpecKey::colorspace},
    };
    // A root without any "book" element leaves the key as it was and still counts as success.
    for (const CXmlElement& book : root.Children("book")) {
        for (const auto& [name, field] : fields) {
            const std::optional<QString> value = book.Attribute(name);
            // With "page" missing, fileID, booktype and size are already replaced, while finish
            // and colorspace keep their old values.
            if (!value)
                return S_FALSE;
            key.*field = *value;
        }
    }
    return S_OK;
}
