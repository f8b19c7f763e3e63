#pragma once
// The decisions of the main frame's page-data, output, rasterize and replace
// commands, free of windows: when each command is enabled, which page-data
// kind a save style writes, the PDF name completion and the pairing of pages
// with the JPEG files of a folder.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CKD_LayerObjBase;

// What the enabling rules read of the book and the active page window.
struct TOutputCommandState {
    bool book = false;
    int fileFormat = 0;          // the book's save style (4: pages loaded on demand)
    bool allPagesLoaded = false; // of a style-4 book
    bool anyPageLoaded = false;  // some page's current state carries the loaded mark
    bool pageWindow = false;     // a page window is active
    int objectCount = 0;         // of the active page, every object counted
    int textCount = 0;
    bool mount = false;          // the active page has a background picture
    int guideLineCount = 0;      // of the active page's guide-line set
};

namespace OutputCommandRules {

// Rule A: a book, all of whose pages are loaded when it loads them on demand.
bool IsBookOutputEnabled(const TOutputCommandState& state);
// Rule B: the active page has an object or a background.
bool IsPageTemplateOutputEnabled(const TOutputCommandState& state);
// Rule C: the active page has an object.
bool IsBoxOutputEnabled(const TOutputCommandState& state);
// Rule D: the active page has a guide line.
bool IsGuideLineOutputEnabled(const TOutputCommandState& state);
// A book; one loading pages on demand needs one page loaded.
bool IsPreviewEnabled(const TOutputCommandState& state);
// The active page has a text.
bool IsRasterizePageEnabled(const TOutputCommandState& state);
// The five page-data and page-image commands: a page window is active.
bool IsPageCommandEnabled(const TOutputCommandState& state);

// The page-data file kind (EFileKind) a save style writes: 2 P, 3 L, other
// styles the plain kind.
unsigned PageDataFileKind(int saveStyle);

// The chosen PDF name, with ".pdf" added when its extension is not of the
// PDF kind.
QString CompletePdfName(const QString& chosen);

// The first non-empty folder of the list; empty when all are.
QString FirstFolder(const QStringList& candidates);

// The JPEG each page takes from a folder: the page's own "<file name>.jpg"
// when it exists, else the first of the names (sorted by the caller) that no
// page took, in page order; empty for a page left without one (it is
// emptied). `names` are the folder's JPEG file names without folder.
std::vector<QString> PlanJpegReplacement(const QString& folder, const QStringList& pageFileNames, QStringList names,
                                         const std::function<bool(const QString&)>& fileExists);

// An image box or text the page template fixed (the description mark).
bool IsTemplateFixed(const CKD_LayerObjBase& object);

} // namespace OutputCommandRules
