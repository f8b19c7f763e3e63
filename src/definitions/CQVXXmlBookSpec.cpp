/*
 * Streams a book spec file into the handler and turns the outcome into a result and an error text.
 */
#include "definitions/CQVXXmlBookSpec.h"

#include "definitions/CQVXXmlErrorHandler.h"
#include "foundation/FoundationServices.h"
#include "shared/XmlLoaders.h"

namespace {

constexpr int kMessageParseFailed = 40009;
constexpr int kMessageNoPageSet = 41004;

} // namespace

bool CQVXXmlBookSpec::Load(const QString& path)
{
    SetErrorText(QString());
    CQVXXmlErrorHandler errors;
    if (ParseXmlFileWithSax(path, &m_handler, &errors) != 0) {
        // The general message covers a failed parse that left no text.
        SetErrorText(errors.GetErrorText().isEmpty() ? GetFoundationMessageText(kMessageParseFailed)
                                                     : errors.GetErrorText());
        return false;
    }
    // Known only after the parse: a well-formed file may have no page set for the product.
    if (!m_handler.IsPageSetSelected()) {
        SetErrorText(GetFoundationMessageText(kMessageNoPageSet));
        return false;
    }
    return true;
}
