#include "definitions/TQVXXmlUIForm.h"

#include "definitions/CQVXXmlErrorHandler.h"
#include "definitions/CQVXXmlUI.h"
#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"
#include "shared/XmlLoaders.h"

#include <iterator>

namespace {

constexpr int kMessageFileTestFailed = 5007;
constexpr int kMessageFileUnreadable = 5008;
constexpr int kMessageParseFailed = 40009;

} // namespace

bool TQVXXmlUIForm::Load(const QString& folder, const QString& fileName)
{
    CQVXXmlUI reader;
    QString path;
    if (!reader.VerifyInFolder(folder, fileName, &path)) {
        errorText = FormatText(GetFoundationMessageText(kMessageFileTestFailed), {fileName, reader.GetErrorText()});
        return false;
    }
    reader.SetErrorText(QString());
    CQVXXmlErrorHandler errors;
    CQVXXmlUIHandler& handler = reader.GetHandler();
    if (ParseXmlFileWithSax(path, &handler, &errors) != 0) {
        reader.SetErrorText(errors.GetErrorText().isEmpty() ? GetFoundationMessageText(kMessageParseFailed)
                                                            : errors.GetErrorText());
        errorText = FormatText(GetFoundationMessageText(kMessageFileUnreadable), {fileName, reader.GetErrorText()});
        reader.Clear();
        return false;
    }
    width = handler.areaWidth;
    height = handler.areaHeight;
    fontName = handler.fontName;
    fontSize = handler.fontSize;
    controls.insert(controls.end(), std::make_move_iterator(handler.controls.begin()),
                    std::make_move_iterator(handler.controls.end()));
    handler.controls.clear();
    return true;
}
