/*
 * Loads the definition files of a chosen product into one object and turns relative profile names
 * into full paths below the data root. SetBookSpec loads first and copies the chosen values last,
 * so a failed load leaves the earlier values in place, while parts loaded before the failure are
 * not rolled back.
 */
#include "project/CProjectTemplate.h"

#include "definitions/DefinitionFileUtilities.h"
#include "foundation/AppFolders.h"

CProjectTemplate::~CProjectTemplate()
{
    bookSpec.Clear();
}

bool CProjectTemplate::SetBookSpec(const QString& folder, const QString& specFile, const QString& orderFormFile,
                                   const QString& optionFormFile, const QString& streamFormatFile,
                                   const TQVXXMLValue& chosenBookType, const TQVXXMLValue& chosenSize,
                                   const TQVXXMLValue& chosenPageCount, const TQVXXMLValue& chosenFinish,
                                   const TQVXColorSpace& chosenColorSpace)
{
    if (!bookSpec.Load(folder, specFile, chosenBookType.value, chosenSize.value, chosenPageCount.value,
                       chosenFinish.value)) {
        lastErrorText = bookSpec.errorText;
        return false;
    }
    // Other book types skip these three loads, so the forms and stream formats keep what they held
    // before.
    if (chosenBookType.pdfOutput) {
        if (!orderForm.Load(folder, orderFormFile)) {
            lastErrorText = orderForm.errorText;
            return false;
        }
        if (!optionForm.Load(folder, optionFormFile)) {
            lastErrorText = optionForm.errorText;
            return false;
        }
        if (!streamFormats.Load(folder, streamFormatFile)) {
            lastErrorText = streamFormats.errorText;
            return false;
        }
    }
    bookType = chosenBookType;
    size = chosenSize;
    pageCount = chosenPageCount;
    finish = chosenFinish;
    colorSpace = chosenColorSpace;
    return true;
}

QString CProjectTemplate::GetColorSpaceProfilePath(const QString& relativePath) const
{
    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    if (root.isEmpty())
        return {};
    QString path;
    // A path refused here gives the same empty result as a missing data root, so callers cannot
    // tell the two apart.
    if (!BuildDefinitionFilePath(root, relativePath.isEmpty() ? colorSpace.filePath : relativePath, &path))
        return {};
    return path;
}
