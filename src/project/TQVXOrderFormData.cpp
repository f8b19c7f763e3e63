/*
 * Reads a product's order form through a short-lived reader and copies the results into the
 * record, with both failure paths sharing one message formatter.
 */
#include "project/TQVXOrderFormData.h"

#include "foundation/ProgramMessages.h"
#include "project/BookDefinitionMessages.h"

#include "definitions/CQVXXmlOrderForm.h"
#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"

QString FormatDefinitionFileMessage(int number, const QString& fileName, const QString& readerText)
{
    return FormatText(GetFoundationMessageText(number), {fileName, readerText});
}

bool TQVXOrderFormData::Load(const QString& folder, const QString& file)
{
    CQVXXmlOrderForm reader;
    QString path;
    if (!reader.VerifyInFolder(folder, file, &path)) {
        errorText = FormatDefinitionFileMessage(kMsgDefinitionFileFailed, file, reader.GetErrorText());
        return false;
    }
    if (!reader.Load(path)) {
        errorText = FormatDefinitionFileMessage(kMsgDefinitionFileUnreadable, file, reader.GetErrorText());
        return false;
    }
    // Reached only after the file test and the parse succeeded, so a failure keeps the earlier
    // contents. Success does not clear an older error text; the return value decides.
    const CQVXXmlOrderFormContentHandler& handler = reader.GetHandler();
    fonts = handler.fonts;
    streamOrders = handler.streams;
    name = handler.fileName;
    fileStreams = handler.fileParams;
    return true;
}
