#include "definitions/CQVXXmlLanguage.h"

#include "definitions/DefinitionDomReading.h"
#include "foundation/ProgramMessages.h"
#include "platform/Numbers.h"

#include <optional>

namespace {

// Fills the record from one item; the message number of the first refusal,
// or 0.
int ReadLanguageItem(const CXmlElement& item, TQVXXmlLanguageContent* language)
{
    const std::optional<QString> id = item.Attribute("id");
    if (!id)
        return kMsgDefinitionLanguageNoId;
    language->id = *id;

    const std::optional<QString> charset = item.Attribute("charset");
    if (!charset)
        return kMsgDefinitionLanguageNoCharset;
    language->charset = *charset;

    if (const std::optional<QString> encoding = item.Attribute("pdfencoding"))
        language->pdfEncoding = Wtoi(*encoding);

    language->text = item.Text();
    return 0;
}

} // namespace

void CQVXXmlLanguage::Clear()
{
    m_languages.clear();
}

unsigned CQVXXmlLanguage::Load(const QString& path)
{
    return LoadVerifiedDom(path, [this](CXmlDocument& document) { return ReadLanguage(document, this); });
}

HRESULT ReadLanguage(CXmlDocument& document, CQVXXmlLanguage* reader)
{
    return ReadDefinitionItems(document, "language", "item", ReadLanguageItem, reader, &reader->m_languages);
}
