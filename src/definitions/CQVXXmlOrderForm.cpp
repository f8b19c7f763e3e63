#include "definitions/CQVXXmlOrderForm.h"

#include "definitions/CQVXXmlErrorHandler.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "shared/XmlLoaders.h"

void CQVXXmlOrderForm::Clear()
{
    m_handler.fonts.clear();
    m_handler.streams.clear();
    m_handler.fileParams.clear();
}

bool CQVXXmlOrderForm::Load(const QString& path)
{
    SetErrorText(QString());
    CQVXXmlErrorHandler errors;
    if (ParseXmlFileWithSax(path, &m_handler, &errors) == 0)
        return true;
    SetErrorText(errors.GetErrorText().isEmpty() ? GetFoundationMessageText(kMsgDefinitionOrderFormUnreadable)
                                                 : errors.GetErrorText());
    return false;
}
