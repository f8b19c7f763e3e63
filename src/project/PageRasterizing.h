#pragma once
// Rasterizing turns text objects of a page into image boxes that show a PNG
// rendering of each text, so that the page no longer depends on fonts. One
// page state is rasterized here for every caller: the main frame for pages
// without a page window, and the page editor for the page it shows.
//
// Each text is rendered alone from a render copy of the page's current
// history state (image boxes copied without pictures, so no photo is loaded)
// at the page's dpi into a new "<number>.png" of the work folder's CopyImage
// folder (named exclusively, foundation/NumberedFiles.h). The box that takes
// the text's place is centred on it, sized by the PNG's pixels at the dpi,
// carries its rotation, lock and template-fixed marks and its place in a
// group. GUI thread.

#include <vector>

class CQVXLayerManager;
class CQVXLayerManagerList;

enum EQVXRasterizeResult : int {
    RASTERIZE_DONE = 0,              // every text asked for became an image box (or none was asked)
    RASTERIZE_TEXTS_KEPT = 1,        // some texts stayed: their PNG was not written or cannot be measured
    RASTERIZE_TOO_MANY_PICTURES = 2, // the page would pass its picture limit; nothing changed
    RASTERIZE_NO_RENDER_COPY = 3,    // a render copy could not be made; nothing changed
};

struct TQVXRasterizeReport {
    // Indices of the new image boxes in the page after the call, ascending.
    std::vector<int> newBoxIndices;
    // Texts left on the page because their PNG failed.
    int keptTexts = 0;
};

// The indices of the page's text objects, ascending.
std::vector<int> ListTextObjectIndices(const CQVXLayerManager& page);

// Rasterizes the texts at `textIndices` (non-text indices are passed over)
// of `page`, which must hold the same objects at the same indices as the
// current state of `history` (the render copies are made from it). `page`
// keeps its unit; it is changed in place and nothing is pushed. `dpi` is the
// page's resolution (its book template's). Files written for a job that
// ends without change are removed.
EQVXRasterizeResult RasterizeTextObjects(CQVXLayerManager& page, CQVXLayerManagerList& history,
                                         const std::vector<int>& textIndices, int dpi,
                                         TQVXRasterizeReport* report = nullptr);

// Every text of the page's current state: when a box was added, the changed
// copy becomes the history's new current state (one undo step) and the
// "state replaced" notice (4) with the page index is posted. A page without
// texts, or a history without states, is left as it is with RASTERIZE_DONE.
EQVXRasterizeResult RasterizePageHistory(CQVXLayerManagerList& history, int pageIndex, int dpi,
                                         TQVXRasterizeReport* report = nullptr);
