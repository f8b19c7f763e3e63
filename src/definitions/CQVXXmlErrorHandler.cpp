/*
 * Formats parser reports; each new one replaces the one before.
 */
#include "definitions/CQVXXmlErrorHandler.h"

#include "platform/TextFormat.h"

void CQVXXmlErrorHandler::Report(int line, const QString& message)
{
    m_errorText = FormatText(u"%d Line:%s", {line, message});
}
