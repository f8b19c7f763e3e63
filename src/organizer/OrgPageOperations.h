#pragma once
// The organizer's page operations on one page state, apart from the windows:
// filling the page's image boxes with its cell's photos, emptying an area,
// putting a layout's boxes on the page, rearranging its photos, and the
// close decision with the write-back of the pages. The organizer frame runs
// them on the book's current states; tests run them on states they build.
//
// Units: rectangles in the page's own unit (thousandths of it) unless said
// otherwise; a layout is laid out in the internal unit.

#include "organizer/OrgPageServices.h"

#include <QString>

#include <functional>
#include <memory>
#include <random>
#include <vector>

class CKD_DibBuffer;
class CProject;
class CQVXLayerManager;
class CQVXLayoutBox;
class CQVX_LayerObject_Box;
struct CPageWhiteBase;

// The picture a filled box shows (quick mode, no size limit); null leaves the
// box without one.
using TOrgPictureLoad = std::function<std::unique_ptr<CKD_DibBuffer>(const QString& path)>;

// The box takes the photo: paths, rectangle (0, 0, w, h), rotation, scale 1,
// no offset, the picture, then covers its frame with it.
void PutOrgPhotoInBox(CQVX_LayerObject_Box& box, const TOrgBoxPlan& photo, const TOrgPictureLoad& load);

// Fills the state's image boxes with the photos in cell order. Every image
// box but illustrations, template-fixed boxes and (in template mode) locked
// boxes is emptied first. Outside template mode a first pass puts each photo
// into the first empty box of its orientation; then the photos left take the
// empty boxes in object order. `placed` gets one flag per photo.
void FillOrgPageState(CQVXLayerManager& state, const std::vector<TOrgBoxPlan>& photos, bool templateMode,
                      const TOrgPictureLoad& load, std::vector<bool>& placed);

// Deletes the image boxes whose centres lie in the rectangle (edges
// included) and the texts that are not template-fixed; true when anything
// went.
bool ClearOrgPageArea(CQVXLayerManager& state, const double rect[4]);

// Whether laying the page out with its cell's photos would take away what
// the user made on it outside the organizer: a photo box showing a picture
// that is none of the cell's (`cellFiles`: their paths and working copies),
// an illustration, or a text that neither the page's template fixed nor the
// automatic layout made as a caption. Empty boxes, the cell's own photos and
// the template's objects are the organizer's to replace.
bool HoldsOrgOwnWork(const CQVXLayerManager& state, const QStringList& cellFiles);

// The white base's whole rectangle in the state's unit.
void GetOrgWhiteBaseRect(const CQVXLayerManager& state, const CPageWhiteBase& whiteBase, double rect[4]);

// Clears the white base's rectangle, lays the layout out at its centre and
// adds one empty box per laid-out box (sequence 0, 1, 2, ..., area number
// `area`, not movable). False when the layout does not fit or the page
// refuses a box (the boxes added before it stay).
bool PlaceOrgLayoutOnState(CQVXLayerManager& state, const CPageWhiteBase& whiteBase, const CQVXLayoutBox& layout,
                           int area);

// The random arrangement of 1 ... n: the identity, then 3n exchanges of two
// positions drawn from the generator.
std::vector<int> MakeOrgRandomArrangement(int n, std::mt19937& random);

// The new order of the paths for arrangement number k of the page's fillable
// boxes (k >= 1): the arrangement of rank k - 1 against a random one. Empty
// when fewer than two boxes or k is outside the arrangements.
QStringList ArrangeOrgPhotos(const QStringList& paths, int k, std::mt19937& random);

// ----- Closing -------------------------------------------------------------------

// What the organizer's close knows (the flags of the frame) and does.
struct TOrgCloseFlags {
    int started = 0;        // S
    int modified = 0;       // M
    int templateMode = 0;   // T
    int askOnClose = 1;     // A
    int pageBarCheck = 1;   // C
    int handedOver = 0;     // V, may be set by the decision
    int autoLayoutOpen = 0; // X
};

class IOrgCloseSteps {
public:
    virtual ~IOrgCloseSteps() = default;
    // Whether every photo on the pages exists; the missing one otherwise.
    virtual bool CheckFiles(QString* missing) = 0;
    // Message kMsgOrgPictureMissing with the missing path (OK only).
    virtual void ShowMissing(const QString& path) = 0;
    // A question of the message table; IDYES, IDNO or IDCANCEL.
    virtual int Ask(int textId, bool withCancel) = 0;
    // WM_QVX_ORGAPPLYPAGES (wParam 0) through the window base: the pages are
    // handed over for good.
    virtual void ApplyPages() = 0;
    // WM_QVX_RESTOREPAGEOBJECTS to the main frame.
    virtual void RestorePages() = 0;
    // WM_QVX_ORGANIZERPROJECTCLOSED to the main frame.
    virtual void CloseProject() = 0;
};

// The close's questions and hand-over; true when the organizer may close.
bool DecideOrgClose(TOrgCloseFlags& flags, IOrgCloseSteps& steps);

// The write-back of the pages: with the page-bar check clear (and the
// organizer started), every page with a history is cleared and its history
// cut to that one state. Only when the pages are handed over for good; the
// hand-over before a save never clears.
void ClearOrgPagesForGood(CProject& project, int pageCount);
