#pragma once
// How the organizer picks and offers box layouts for a page, apart from the
// windows: the rectangle of one layout slot on a page, the ranking of layouts
// by the orientation of the page's photos, the choice of one page's layout
// when its photos changed, the shuffle counter of the automatic-layout cells,
// and the layout-box strip's folder collection and filtered list.
//
// Slot rectangles are in the white base's internal unit (thousandths of a
// millimetre). Layouts are not owned unless a std::unique_ptr says so.

#include "panes/BoxChoice.h"
#include "platform/WinTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CQVXLayoutBox;
class IOrgPageOperations;
struct CPageWhiteBase;
struct TQVXLayoutBoxLocate;

// The slot's rectangle on the page: in the first box-area set of the id and
// its area of the location's name (both without case), an edge at 0 or 100
// percent is measured on the area's outer rectangle (reaching into the bleed
// band), any other on its inner one; values cut toward zero. All 0 when the
// set or the area is missing.
RECT GetOrgSlotRect(const CPageWhiteBase* whiteBase, const TQVXLayoutBoxLocate& location, const QString& boxId);

// The layout's slots counted by orientation (GetPhotoOrientation of the slot
// rectangle turned by the location's rotation).
TBoxShapeCounts CountOrgSlotShapes(const CQVXLayoutBox& layout, const CPageWhiteBase* whiteBase);

// Photos counted by orientation. Only the first photoCount photos count;
// when there are fewer, each missing one counts as `missingShape`.
TBoxShapeCounts CountOrgPhotoShapes(const std::vector<TBoxShapeSample>& photos, int photoCount,
                                    EBoxShape missingShape);

// Appends to result the candidates whose slots fit the photos, best first:
// the exact matches, then those that take landscape photos in square slots
// (one more at a time) and, for each such step, portrait photos in square
// slots as well. Layouts with another number of slots than photoCount never
// rank. Nothing without a white base.
void RankOrgLayoutsByOrientation(int photoCount, const CPageWhiteBase* whiteBase,
                                 const std::vector<const CQVXLayoutBox*>& candidates,
                                 std::vector<const CQVXLayoutBox*>& result,
                                 const std::vector<TBoxShapeSample>& photos);

// What the layout choice of one page knows about it.
struct TOrgPageLayoutRequest {
    int page = -1;          // the book page
    bool started = false;   // the organizer was started
    bool hasState = false;  // the book has the page with a current state
    const CPageWhiteBase* whiteBase = nullptr;
    double pageRect[4] = {0, 0, 0, 0}; // the white base's page rectangle in the page's unit
    int photoCount = 0;     // the photos of the organizer's page cell
    bool keepLayout = false;
    bool renumber = false;
};

// Lays one page out through the frame's page operations. In template mode the
// page's boxes are only filled (refreshCell runs when started). Otherwise a
// page without photos is emptied and forgets its layout; keepLayout places
// the cell's layout again; else the best ranked candidate the white base
// accepts is placed and a copy becomes the cell's layout, or the page is
// emptied when none fits. collectPhotoBoxes gives the page's photo boxes.
void ChooseOrgPageLayout(IOrgPageOperations& operations, const TOrgPageLayoutRequest& request,
                         const std::vector<const CQVXLayoutBox*>& layouts,
                         const std::function<std::vector<TBoxShapeSample>()>& collectPhotoBoxes,
                         const std::function<void()>& refreshCell, std::unique_ptr<CQVXLayoutBox>& cellLayout);

// The shuffle button's next counter for a page with that many fillable
// boxes: it runs over 0 .. arrangements - 1 (see ShuffleArrangementCount).
int NextOrgShuffleCounter(int counter, int fillable);

// The library's layouts that the layout-box strip lists for the folder: all
// under the template folder itself, else those of the folder and of its
// subfolders (the part after the template folder contains the folder's part;
// all without case).
std::vector<const CQVXLayoutBox*> CollectOrgFolderLayouts(const std::vector<const CQVXLayoutBox*>& library,
                                                          const QString& templateFolder, const QString& folder);

// The layout-box strip's toggles and box-count choice (-1 none, 0 any,
// n for n photos).
struct TOrgBoxFilter {
    bool photosOnly = true;    // A
    bool byShape = false;      // B
    bool byRanking = false;    // C
    bool anyShape = false;     // D
    int countSelection = 0;
};

// The fitting layouts the strip shows, in order; photos are those of the page.
std::vector<const CQVXLayoutBox*> FilterOrgLayoutBoxes(const std::vector<const CQVXLayoutBox*>& fitting,
                                                       const TOrgBoxFilter& filter,
                                                       const std::vector<TBoxShapeSample>& photos,
                                                       const CPageWhiteBase* whiteBase);
