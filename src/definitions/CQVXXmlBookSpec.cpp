#include "definitions/CQVXXmlBookSpec.h"

#include "definitions/CQVXXmlErrorHandler.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "shared/XmlLoaders.h"

bool CQVXXmlBookSpec::Load(const QString& path)
{
    SetErrorText(QString());
    CQVXXmlErrorHandler errors;
    if (ParseXmlFileWithSax(path, &m_handler, &errors) != 0) {
        SetErrorText(errors.GetErrorText().isEmpty() ? GetFoundationMessageText(kMsgParseFailed)
                                                     : errors.GetErrorText());
        return false;
    }
    if (!m_handler.IsPageSetSelected()) {
        SetErrorText(GetFoundationMessageText(kMsgDefinitionNoPageSet));
        return false;
    }
    return true;
}
