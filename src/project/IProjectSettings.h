#pragma once
// The application's settings and limits as the book project reads them. Any
// thread: the application reads them once and does not change them while a
// worker runs.

#include "platform/WinTypes.h"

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
    // The largest number of entries the program keeps in one list of a book.
    virtual int GetLimitNum() const = 0;
};

IProjectSettings& GetProjectSettings();
