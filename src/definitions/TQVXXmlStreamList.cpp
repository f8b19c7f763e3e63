#include "definitions/TQVXXmlStreamList.h"

#include "definitions/CQVXXmlErrorHandler.h"
#include "definitions/CQVXXmlXml.h"
#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"
#include "shared/XmlLoaders.h"

namespace {

constexpr int kMessageFileTestFailed = 5007;
constexpr int kMessageFileUnreadable = 5008;
constexpr int kMessageParseFailed = 40009;

} // namespace

bool TQVXXmlStreamList::Load(const QString& folder, const QString& fileName)
{
    CQVXXmlXml reader;
    QString path;
    if (!reader.VerifyInFolder(folder, fileName, &path)) {
        errorText = FormatText(GetFoundationMessageText(kMessageFileTestFailed), {fileName, reader.GetErrorText()});
        return false;
    }
    reader.SetErrorText(QString());
    CQVXXmlErrorHandler errors;
    if (ParseXmlFileWithSax(path, &reader.GetHandler(), &errors) != 0) {
        reader.SetErrorText(errors.GetErrorText().isEmpty() ? GetFoundationMessageText(kMessageParseFailed)
                                                            : errors.GetErrorText());
        errorText = FormatText(GetFoundationMessageText(kMessageFileUnreadable), {fileName, reader.GetErrorText()});
        return false;
    }
    streams = std::move(reader.GetHandler().streams);
    return true;
}
