/*
 * Getters read the public fields at each call, so a test can change an answer midway.
 */
#pragma once
// Settings for project tests: every answer is a field.

#include "foundation/SaveStyle.h"
#include "project/IProjectSettings.h"

class CFakeProjectSettings : public IProjectSettings {
public:
    int GetCurrentSaveStyle() const override { return currentSaveStyle; }
    TQVXRenderSize GetJpegExportSize(bool highQuality) const override
    {
        // The two sizes are independent: setting only the high-quality one leaves the answer for
        // false unchanged.
        return highQuality ? jpegHighQualitySize : jpegLowQualitySize;
    }
    TQVXRenderSize GetOutputRenderSize() const override { return outputRenderSize; }
    UINT GetPdfCodePage() const override { return pdfCodePage; }
    int GetLimitNum() const override { return limitNum; }
    QString GetBookIndexPath() const override { return bookIndexPath; }

    // Also written by CFakeProductPageServices when it was given this object, which must then
    // outlive it.
    int currentSaveStyle = QVXSAVESTYLE_INSIDE;
    // Mode -1: the page's own size.
    TQVXRenderSize jpegHighQualitySize;
    TQVXRenderSize jpegLowQualitySize;
    TQVXRenderSize outputRenderSize;
    UINT pdfCodePage = 932;
    int limitNum = 10240;
    QString bookIndexPath;
};
