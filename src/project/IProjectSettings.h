#pragma once
// The application's settings and limits as the book project reads them. Any
// thread: the application reads them once and does not change them while a
// worker runs.

#include "platform/WinTypes.h"

#include <QString>

// A render size of the page zoom (CQVXLayerManager::SetZoom): mode -1 keeps
// the page's size, mode 1 fits the page into width x height pixels.
struct TQVXRenderSize {
    double width = 0.0;
    double height = 0.0;
    int mode = -1;
};

class IProjectSettings {
public:
    virtual ~IProjectSettings() = default;

    // The save style (1 to 5) a new book starts with.
    virtual int GetCurrentSaveStyle() const = 0;
    // The size of pages exported as JPEG files, high or low quality.
    virtual TQVXRenderSize GetJpegExportSize(bool highQuality) const = 0;
    // The size pages are rendered at for the PDF output.
    virtual TQVXRenderSize GetOutputRenderSize() const = 0;
    // The code page of texts written into the PDF.
    virtual UINT GetPdfCodePage() const = 0;
    // LIMIT_NUM of the system settings' IMAGE_SEPARATE_LIMIT: the length of
    // one Base64 part of an embedded picture in units of 1024 characters
    // (default 10240; the writers take a value below 1 as that default).
    virtual int GetLimitNum() const = 0;
    // The office's book index file, relative to the data-root folder.
    virtual QString GetBookIndexPath() const = 0;
};

IProjectSettings& GetProjectSettings();
