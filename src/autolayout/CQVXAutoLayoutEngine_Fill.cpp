// Photo filling: which photo lands in which box, a page's arrangements, a
// page moving with its photos and the counts behind the not-placed marks.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "autolayout/AutoLayoutFillJob.h"
#include "autolayout/AutoLayoutHost.h"
#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "project/CProject.h"
#include "shared/DibOperations.h"
#include "shared/ImageFileLoad.h"

#include <array>
#include <cmath>

namespace {

// Angles are in degrees; a difference below this counts as none, so rounding in a stored angle
// doesn't trigger a rotation.
constexpr double kNoAngle = 1e-5;
// Keeps the factorial small: ArrangementCount stops multiplying as soon as it passes this value,
// and SArrangementWalk never visits more finished arrangements than this.
constexpr int kMaxArrangements = 1000;

bool IsNoAngle(double degrees) { return std::fabs(degrees) < kNoAngle; }

// The pool's preview as the box shows the photo: a quarter turn back. An
// unturned one shares the pool's pixels (snapshots never change them) until
// the box writes its picture; filling a book then copies no preview.
std::unique_ptr<CKD_DibBuffer> TurnedPreview(const std::shared_ptr<const CKD_DibBuffer>& preview, double angle)
{
    // A photo without a usable preview gives null; PutPhoto then leaves the box without a picture
    // but still sets its paths and size.
    if (!preview || !preview->header)
        return nullptr;
    if (!IsNoAngle(angle)) {
        // Turns below 180 are negated and larger ones reduced by 180: 90 becomes -90, 180 stays
        // 180 and 270 becomes 90. For quarter turns each result undoes the photo's angle.
        const double turn = angle < 180.0 ? -angle : (IsNoAngle(angle - 180.0) ? 180.0 : angle - 180.0);
        // When the rotation yields nothing, control falls through and the box gets the shared,
        // unturned preview rather than none.
        if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(std::lround(turn)), preview.get()))
            return turned;
    }
    return ShareDibBuffer(preview);
}

// The photo's size in the page unit: its pixels at the page resolution (as
// the pool read them, else read here), else its preview's pixels, else the
// box's proportions as the photo would stand in it.
CKD_RectW PhotoRect(const CQVX_LayerObject_Box& box, const SAutoPoolPhoto& photo, int unit, int dpi)
{
    int width = photo.pixelWidth;
    int height = photo.pixelHeight;
    // The file is read only when the pool has no size for it. If that read fails too, the
    // preview's size is used, and 0 without a preview, which leads to the box proportions below.
    if ((width <= 0 || height <= 0)
        && (!GetImagePixelSize(photo.imagePath, &width, &height, true) || width <= 0 || height <= 0)) {
        width = photo.preview ? GetDibWidth(photo.preview.get()) : 0;
        height = photo.preview ? GetDibHeight(photo.preview.get()) : 0;
    }
    // A page without a spec comes with dpi 0, where pixels can't be converted to a length, so the
    // box proportions are used then as well.
    if (width > 0 && height > 0 && dpi > 0) {
        const auto toPage = [&](int pixels) {
            return ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, pixels * 1000.0, dpi), dpi);
        };
        return CKD_RectW(0, 0, toPage(width), toPage(height));
    }
    // 90 and 270 degrees both leave 90 after the remainder, so the sides are swapped: a box 300
    // wide and 200 high gives a photo rectangle 200 wide and 300 high. At 0 or 180 the box's own
    // sides are taken.
    const bool across = std::fabs(std::fmod(photo.angle, 180.0) - 90.0) < kNoAngle;
    return across ? CKD_RectW(0, 0, box.rect.Height(), box.rect.Width())
                  : CKD_RectW(0, 0, box.rect.Width(), box.rect.Height());
}

void PutPhoto(CQVX_LayerObject_Box& box, const SAutoPoolPhoto& photo, const CKD_RectW& natural)
{
    // The old image is released before any field is set, so the release can't act on the new
    // photo's values.
    box.ReleaseImage();
    box.drawMode = DIBDRAW_FILL;
    box.path = photo.imagePath;
    box.originalPath = photo.sourcePath;
    box.hasImage = 1;
    box.naturalImageRect = natural;
    box.imageTopAngle = photo.angle;
    // Rotation, zoom and offset go back to neutral so that the former photo's crop doesn't carry
    // over to the new one.
    box.imageRotation = 0.0;
    box.magnificationX = box.magnificationY = 1.0;
    box.imageOffsetX = box.imageOffsetY = 0.0;
    box.picture = TurnedPreview(photo.preview, photo.angle);
    // Fitting or filling comes last because it needs the natural size and angle set above. A box
    // without a template box is filled.
    if (box.templateBox && box.templateBox->autofit != 0) {
        box.FitImageInBox();
        box.CenterImageInBox();
    } else {
        box.FillBoxWithImage();
    }
}

void EmptyBox(CQVX_LayerObject_Box& box)
{
    // A box without an original path holds no placed photo and is left entirely untouched, its
    // hasImage flag included.
    if (box.originalPath.isEmpty())
        return;
    box.ReleaseImage();
    box.hasImage = 0;
}

bool IsImageBox(const CKD_LayerObjBase* object)
{
    // Both the type code and the real class must match, which is what lets CountImageBoxes use a
    // static_cast afterwards. Null gives false.
    return object && object->typeCode == LAYEROBJ_PICTURE && dynamic_cast<const CQVX_LayerObject_Box*>(object);
}

// Lexicographic enumeration of the arrangements of 1 ... n up to the rank.
struct SArrangementWalk {
    int n = 0;
    int target = 0;
    int maximum = 0;
    int counter = 0;
    bool stop = false;
    std::vector<int> current;
    // Indexed by the number itself, 1 to n, so it needs n + 1 entries; entry 0 stays unused.
    std::vector<bool> used;
    std::vector<int> found;

    void Enumerate(int position)
    {
        if (stop)
            return;
        if (position == n) {
            if (counter == target && counter < maximum) {
                found = current;
                stop = true;
            }
            // Counts finished arrangements only, so it holds the rank of the next one to be
            // reached.
            ++counter;
            return;
        }
        for (int value = 1; value <= n && !stop; ++value) {
            if (used[size_t(value)])
                continue;
            used[size_t(value)] = true;
            current[size_t(position)] = value;
            Enumerate(position + 1);
            // Frees the number again for the later branches; without it they would run out of
            // numbers and finish no further arrangement.
            used[size_t(value)] = false;
        }
    }
};

} // namespace

// Box i takes photo job.start + i. With 10 photos, start 8 and three boxes, the first two take
// photos 8 and 9 and the third is emptied. The boxes point into job.state, so the state must
// outlive the call.
void CQVXAutoLayoutEngine::FillPageFromPhotos(SFillJob& job, std::vector<SAutoPoolPhoto>& photos)
{
    CQVXLayerManager& state = *job.state;
    const std::vector<CQVX_LayerObject_Box*>& boxes = job.boxes;
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        if (!IsImageBox(state.GetObjectAt(i)))
            state.GetObjectAt(i)->ReleaseImage();
    }
    const int unit = state.GetUnit();
    const size_t first = size_t(std::max(job.start, 0));
    // The page's photo sizes are settled before any preview is copied: the
    // reads of photos the pool has not measured then reuse the same memory
    // for their short-lived buffers instead of landing on fresh pages.
    // A page's few boxes keep their sizes on the stack.
    struct SPlacing {
        bool put = false;
        CKD_RectW natural;
    };
    constexpr size_t kPlacingsAtHand = 16;
    std::array<SPlacing, kPlacingsAtHand> atHand;
    std::vector<SPlacing> more;
    // Sized once, before the pointer below is taken; growing the vector later would leave that
    // pointer dangling.
    if (boxes.size() > atHand.size())
        more.resize(boxes.size());
    SPlacing* const placings = more.empty() ? atHand.data() : more.data();
    // Boxes beyond the last photo keep put = false; the second loop empties them before it looks
    // at that flag.
    for (size_t i = 0; i < boxes.size() && first + i < photos.size(); ++i) {
        const CQVX_LayerObject_Box& box = *boxes[i];
        const SAutoPoolPhoto& photo = photos[first + i];
        // The same photo at the same turn keeps the user's crop.
        placings[i].put =
            box.hasImage == 0 || box.originalPath != photo.sourcePath || box.imageTopAngle != photo.angle;
        if (placings[i].put)
            placings[i].natural = PhotoRect(box, photo, unit, job.dpi);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        CQVX_LayerObject_Box& box = *boxes[i];
        if (first + i >= photos.size()) {
            EmptyBox(box);
            continue;
        }
        if (placings[i].put)
            PutPhoto(box, photos[first + i], placings[i].natural);
        // Cleared for each box that has a photo of this pass, also when the photo was already
        // there and its crop was kept.
        box.organizerImage = 0;
    }
}

// Adds up boxes, not photos, so empty boxes also use up an index. If pages 0 to 2 have 3, 2 and 4
// fillable boxes and page 1 isn't marked 1, page 3 starts at 7.
int CQVXAutoLayoutEngine::PageStartIndex(int page) const
{
    int start = 0;
    for (int before = 0; before < page; ++before) {
        const CQVXLayerManager* state = CurrentState(before);
        if (state && state->layout.automatic == 1)
            start += CountFillableBoxes(before);
    }
    return start;
}

bool CQVXAutoLayoutEngine::RefillPage(int page, int start, int count)
{
    CQVXLayerManager* state = CurrentStateForMarks(page);
    if (!state)
        return true;
    // Rendering is stopped before the stored state's boxes change under it.
    m_host.StopPageRendering();
    const QStringList all = m_host.GetPoolImagePaths();
    // Start and count are cut to the pool: with 10 photos, start 8 and count 5 the range is 8 to
    // 10, two photos. The page's remaining boxes are then emptied by the fill.
    const int first = std::clamp(start, 0, int(all.size()));
    const int last = std::clamp(start + std::max(count, 0), first, int(all.size()));
    // Only the page's own slice is copied, so index 0 of this vector is pool photo `first`.
    std::vector<SAutoPoolPhoto> photos = m_host.SnapshotPoolPhotos(all.mid(first, last - first));
    const CPageWhiteBase* spec = PageSpec(page);
    SFillJob job;
    job.page = page;
    job.dpi = spec ? spec->dpi : 0;
    // The stored current state is changed in place; no new state is pushed to the history here.
    job.state = state;
    CollectFreeImageBoxes(*state, job.boxes);
    FillPageFromPhotos(job, photos);
    PlaceCaptionsWhenOn();
    return true;
}

int CQVXAutoLayoutEngine::ArrangementCount(int n)
{
    // Multiplies n by n - 1 down to 2. For n = 4 this gives 4, 12, 24; for n = 7 it runs 42, 210,
    // 840, 2520 and returns 1000. Zero and negative n give 0.
    int count = std::max(n, 0);
    for (int i = n; i >= 3; --i) {
        count *= i - 1;
        if (count > kMaxArrangements)
            return kMaxArrangements;
    }
    return count;
}

std::vector<int> CQVXAutoLayoutEngine::GetArrangement(int n, int rank)
{
    SArrangementWalk walk;
    walk.n = n;
    walk.target = rank;
    walk.maximum = ArrangementCount(n);
    if (n <= 0 || rank < 0 || rank >= walk.maximum)
        return {};
    walk.current.assign(size_t(n), 0);
    walk.used.assign(size_t(n) + 1, false);
    walk.Enumerate(0);
    return walk.found;
}

QStringList CQVXAutoLayoutEngine::RearrangePaths(const QStringList& paths, const std::vector<int>& from,
                                                 const std::vector<int>& to)
{
    const int n = int(paths.size());
    QStringList order;
    // With paths A, B, C, from = 2 1 3 and to = 2 3 1, A stays, the second place wants number 3
    // and gets C, the third wants 1 and gets B. Both arrangements need at least paths.size()
    // entries.
    for (int i = 0; i < n; ++i) {
        if (from[size_t(i)] == to[size_t(i)]) {
            order << paths[i];
            continue;
        }
        for (int a = 0; a < n; ++a) {
            if (from[size_t(a)] == to[size_t(i)]) {
                order << paths[a];
                break;
            }
        }
    }
    return order;
}

LRESULT CQVXAutoLayoutEngine::OnShufflePage(WPARAM pageParam, LPARAM arrangement)
{
    const int page = int(pageParam);
    const CQVXLayerManager* state = CurrentState(page);
    if (!state)
        return 1;
    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(*state, boxes);
    const int n = int(boxes.size());
    const int maximum = ArrangementCount(n);
    if (n == 0 || arrangement < 1 || arrangement > maximum)
        return 1;
    QStringList paths;
    // Copied as strings in box order, so the list stays valid when planning and refilling change
    // the boxes.
    for (const CQVX_LayerObject_Box* box : boxes)
        paths << box->originalPath;

    const std::vector<int> from = GetArrangement(n, int(arrangement) - 1);
    // The boxes are taken to show arrangement k, rank k - 1, and move on to rank k. The last one
    // wraps to rank 0: with three boxes, arrangement 6 goes from 3 2 1 back to 1 2 3.
    const std::vector<int> to = GetArrangement(n, arrangement == maximum ? 0 : int(arrangement));
    if (int(from.size()) != n || int(to.size()) != n)
        return 1;
    const QStringList order = RearrangePaths(paths, from, to);
    m_host.StopPageRendering();
    const int start = PageStartIndex(page);
    // The pool must be reordered before the refill, because RefillPage takes its photos from the
    // pool's order. The start index is worked out before PlanBook can change the page marks it
    // depends on.
    m_host.ReorderPoolSources(start, paths.first(), order);
    if (m_mode == AUTOLAYOUTMODE_NORMAL)
        PlanBook();
    RefillPage(page, start, int(order.size()));
    m_host.RefreshPageCell(page);
    return 0;
}

void CQVXAutoLayoutEngine::MovePageWithPhotos(int from, int to)
{
    const CQVXLayerManager* moved = CurrentState(from);
    const CQVXLayerManager* target = CurrentState(to);
    if (!moved || !target || from == to)
        return;
    std::vector<UINT> order;
    ReorderIndexList({UINT(from)}, to, m_project->GetPageCount(), order);
    const std::vector<int> pageOrder(order.begin(), order.end());
    // A move onto another kind of page is refused before anything changes.
    if (!m_project->ReorderPages(pageOrder, true))
        return;
    m_host.StopPageRendering();

    // The photos are gathered before the page list changes, while both states still stand for the
    // pages at their old positions.
    std::vector<CQVX_LayerObject_Box*> movedBoxes;
    std::vector<CQVX_LayerObject_Box*> targetBoxes;
    CollectFreeImageBoxes(*moved, movedBoxes);
    CollectFreeImageBoxes(*target, targetBoxes);
    QStringList movedPhotos;
    for (const CQVX_LayerObject_Box* box : movedBoxes) {
        if (!box->path.isEmpty())
            movedPhotos << box->path;
    }
    QStringList targetPhotos;
    for (const CQVX_LayerObject_Box* box : targetBoxes) {
        if (!box->path.isEmpty())
            targetPhotos << box->path;
    }
    // A page moving back in the book puts its photos behind the target's last photo, one moving
    // forward in front of the target's first, because the target page shifts to the other side. If
    // either page has no photos there is no anchor, and the pool order stays.
    if (!movedPhotos.isEmpty() && !targetPhotos.isEmpty()) {
        if (from < to)
            m_host.MovePoolFiles(targetPhotos.last(), movedPhotos, true);
        else
            m_host.MovePoolFiles(targetPhotos.first(), movedPhotos, false);
    }
    // The earlier call only tested the order; the pages really move here, after the pool was
    // rearranged.
    m_project->ReorderPageList(pageOrder);

    RefreshPageTemplateRefs();
    m_host.RefreshPageCells();
    // The fill deals the pool out by the new page order. The placed photos are counted after it,
    // since only then do the boxes show what found a place.
    FillAllPages();
    MarkUnplacedPhotos(CountPlacedPhotos(true));
    m_host.UpdateBookDescription();
    m_layoutSetModified = 1;
}

int CQVXAutoLayoutEngine::CountImageBoxes(int page, int exclusionMask) const
{
    const CQVXLayerManager* state = CurrentState(page);
    if (!state)
        return 0;
    int count = 0;
    for (int i = 0; i < state->GetObjectCount(); ++i) {
        if (!IsImageBox(state->GetObjectAt(i)))
            continue;
        const auto* box = static_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
        // The mask bits are independent and one match is enough to leave a box out. Mask 5 skips
        // illustrations and locked boxes but still counts template-fixed ones; mask 0 counts every
        // image box.
        if ((exclusionMask & BOXEXCLUDE_ILLUSTRATION) && box->illustration != 0)
            continue;
        if ((exclusionMask & BOXEXCLUDE_TEMPLATEFIXED) && box->description != 0)
            continue;
        if ((exclusionMask & BOXEXCLUDE_LOCKED) && box->lockValue != 0)
            continue;
        ++count;
    }
    return count;
}

int CQVXAutoLayoutEngine::CountPlacedPhotos(bool photoOnly) const
{
    if (!m_project)
        return 0;
    int count = 0;
    for (int page = 0; page < m_project->GetPageCount(); ++page) {
        const CQVXLayerManager* state = CurrentState(page);
        // Pages marked 0 are left out, so photos placed on them don't enter the count.
        if (!state || state->layout.automatic == 0)
            continue;
        std::vector<CQVX_LayerObject_Box*> boxes;
        CollectFreeImageBoxes(*state, boxes);
        for (const CQVX_LayerObject_Box* box : boxes) {
            // Without photoOnly the result is the number of places the pages offer; with it, the
            // number of those that are taken.
            if (!photoOnly || !box->originalPath.isEmpty())
                ++count;
        }
    }
    return count;
}

void CQVXAutoLayoutEngine::MarkUnplacedPhotos(int placedCount) { m_host.MarkUnplacedPhotos(placedCount); }
