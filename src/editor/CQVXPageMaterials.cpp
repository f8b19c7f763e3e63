// Materials on the page: each one replaces the image boxes it goes onto by
// changed copies and commits once. A material goes onto all the boxes it is
// meant for or onto none.

#include "editor/CQVXPageMaterials.h"

#include "editor/CQVXPagePlacing.h"
#include "editor/CQVXPageSession.h"
#include "editor/IQVXMaterialHost.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"
#include "editor/IQVXPlacingSettings.h"
#include "editor/MaterialRules.h"
#include "editor/PhotoPlacing.h"
#include "editor/PlacingMessages.h"
#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "ui/ProgramCommands.h"
#include "foundation/ImageFileChecks.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageBoxPictures.h"
#include "model/ObjectLock.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>

namespace {

// A wait cursor for the length of an operation.
class CWaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to a scope covers the many early returns of the apply methods.
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take away one that an outer operation had
    // set.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Gives the object's current index by identity, or -1 when it is not on the page.
int IndexIn(const CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (page.GetObjectAt(i) == object)
            return i;
    }
    return -1;
}

// Goes through nested groups first, then this group's own list. Only the pointer is taken out; the
// object itself stays alive and on the page.
void EraseMember(CQVXGroupObject& group, const CKD_LayerObjBase* object)
{
    for (CKD_LayerObjBase* member : group.members) {
        if (member && member->typeCode == LAYEROBJ_GROUP)
            EraseMember(static_cast<CQVXGroupObject&>(*member), object);
    }
    std::erase(group.members, object);
}

// Takes the object out of every group; a group left with fewer than two
// members is dissolved, its members stay on the page.
void RemoveFromGroups(CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    // Runs from the last group down, because removing a group shifts the ones behind it.
    for (int g = page.GetGroupCount() - 1; g >= 0; --g) {
        CQVXGroupObject* group = page.GetGroupAt(g);
        if (!group)
            continue;
        EraseMember(*group, object);
        // The list is only a by-product; the count decides. A group of two boxes that loses one is
        // down to 1 and is dissolved, while a group of three keeps 2 and stays.
        std::vector<CKD_LayerObjBase*> left;
        if (group->CollectMembers(left) < 2)
            CQVXGroupObject::DeleteGroupsOnly(page.RemoveGroupAt(g));
    }
}

} // namespace

CQVXPageMaterials::CQVXPageMaterials(CQVXPageSession& session, IQVXPageCanvas& canvas, CQVXPagePlacing& placing,
                                     IQVXMaterialHost* host,
                                     std::function<void(const QString& folder)> refreshLinkedImages)
    : m_session(session)
    , m_canvas(canvas)
    , m_placing(placing)
    , m_host(host)
    , m_refreshLinkedImages(std::move(refreshLinkedImages))
{
}

// A source kind of 3 is placed as an illustration; any other value is treated as an ordinary image
// hand-over.
void CQVXPageMaterials::AddImageFiles(const QStringList& paths, POINT at, int sourceKind)
{
    // The panes' hand-overs: 2 folder images, 3 illustrations.
    m_placing.AddImageFiles(paths, &at, sourceKind == 3 ? QVXPLACE_HANDOVER_ILLUST : QVXPLACE_HANDOVER);
}

void CQVXPageMaterials::RefreshLinkedImages(const QString& folder)
{
    if (m_refreshLinkedImages)
        m_refreshLinkedImages(folder);
}

// The result is 0 for handled and unknown messages alike, so a caller cannot tell them apart.
// OnCmdMsg sends the two cancel commands through here too, which gives panes and menus one path.
LRESULT CQVXPageMaterials::OnMaterialMessage(UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_QVX_CANCELSLOPYBORDER:
        CancelSlopyBorder();
        return 0;
    case WM_QVX_CANCELSTENCIL:
        CancelStencil();
        return 0;
    case WM_QVX_REMOVEEMPTYBOXES:
        RemoveEmptyBoxes();
        return 0;
    case WM_QVX_REMOVEMOUNT:
        RemoveMount();
        return 0;
    default:
        return 0;
    }
}

// Three outcomes must be told apart: nothing hit (found is false), something hit that holds no
// image box (found is true, the list empty), and boxes to change. The out values are set before
// the first return, so they are valid in each case.
std::vector<CQVX_LayerObject_Box*> CQVXPageMaterials::CollectMaterialBoxes(POINT point, CKD_LayerObjBase** underPoint,
                                                                      bool* found) const
{
    std::vector<CQVX_LayerObject_Box*> boxes;
    *underPoint = nullptr;
    *found = false;
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return boxes;
    int hit = -1;
    // Searches from the highest index down and stops at the first hit, so of overlapping objects
    // the one latest in the page's order is taken.
    for (int k = page->GetObjectCount() - 1; k >= 0; --k) {
        if (m_session.HitTestObjectOrGroup(k, point)) {
            hit = k;
            break;
        }
    }
    if (hit < 0)
        return boxes;
    *found = true;
    CKD_LayerObjBase* object = page->GetObjectAt(hit);
    *underPoint = object;
    const int group = page->FindGroupOfObject(object);
    // Only a group tracked as a whole passes the material on to its members; those that are not
    // image boxes are left out. A grouped object tracked on its own is handled alone, like an
    // ungrouped one.
    if (group >= 0 && m_session.IsGroupTrackedAsWhole(object)) {
        std::vector<CKD_LayerObjBase*> members;
        if (const CQVXGroupObject* owner = page->GetGroupAt(group))
            owner->CollectMembers(members);
        for (CKD_LayerObjBase* member : members) {
            if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(member))
                boxes.push_back(box);
        }
    } else if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object)) {
        boxes.push_back(box);
    }
    return boxes;
}

// With linked saving the original file is used directly. In any other style, or without settings,
// the host's work copy is preferred, and an empty answer falls back to the original. The host is
// used without a check, so callers must have ruled out a null one.
QString CQVXPageMaterials::MaterialFile(const QString& path)
{
    if (!m_placing.Services().settings || m_placing.Services().settings->GetFileSaveStyle() != QVXSAVESTYLE_LINKED) {
        const QString copy = m_host->GetStableWorkCopy(path);
        if (!copy.isEmpty())
            return copy;
    }
    return path;
}

// Derives the frame image from the border file's name: "a/rough.edge.xyz" becomes
// "a/rough.edge.jpg", because only the last suffix is dropped. A first pass checks the selected
// boxes and notes their rectangles, a second applies the border, so a refusal comes before any
// change.
bool CQVXPageMaterials::ApplySlopyBorderFile(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    QString frame = stem + QStringLiteral(".jpg");
    if (!QFileInfo::exists(frame))
        frame = stem + QStringLiteral(".jpeg");
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return false;
    // The selection by index: each border commits and renews the working copy.
    std::vector<CKD_RectW> centres;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (!m_session.GetSelection().IsSet(i))
            continue;
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i));
        if (!box)
            continue;
        // One empty box or illustration refuses the whole selection. Selected objects that are not
        // image boxes are merely passed over.
        if (!box->hasImage || box->illustration)
            return false;
        centres.push_back(box->rect);
    }
    // Rectangles are kept instead of box pointers, which would not outlive the first commit. Each
    // box is found again by a hit test at its centre; left 100 and right 300 give 200 before the
    // mapping to client pixels.
    for (const CKD_RectW& rect : centres) {
        const CKD_PointW centre = m_session.Roles().mapping.PageToClient((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
        ApplySlopyBorder(frame, POINT{LONG(std::lround(centre.x)), LONG(std::lround(centre.y))});
    }
    return true;
}

// True means the border was applied or the object hit has no image box; false means nothing was
// changed. A missing frame image is reported to the user, while a missing base image ends the
// command silently.
bool CQVXPageMaterials::ApplySlopyBorder(const QString& frameImage, POINT point)
{
    if (!m_host)
        return false;
    CWaitCursor wait;
    const QFileInfo frameInfo(frameImage);
    if (!frameInfo.exists() || frameInfo.isDir()) {
        QVXShowPlacingMessage(m_placing.Services().prompts, kMsgDefinitionFramePictureMissing, frameImage);
        return false;
    }
    const QString basePng = QDir(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)).filePath(QStringLiteral("BASE.png"));
    if (!QFileInfo::exists(basePng))
        return false;
    CQVXLayerManager* page = m_session.Page();
    CKD_LayerObjBase* underPoint = nullptr;
    bool found = false;
    const std::vector<CQVX_LayerObject_Box*> boxes = CollectMaterialBoxes(point, &underPoint, &found);
    if (!found || !page)
        return false;
    if (boxes.empty())
        return true; // no image box under the point
    // Asked for all boxes together before the first is replaced, which keeps the all-or-none rule
    // for groups.
    if (!QVXCanTakeMaterial(underPoint, boxes))
        return false;

    const QString frameFile = MaterialFile(frameImage);
    const COLORREF chosen = m_host->GetSlopyBorderColor();
    // Each round replaces just its own box, so the remaining pointers in the list stay valid. The
    // changes go into a clone, and copy is only a view of it that must not be used once the clone
    // has been handed to the page.
    for (CQVX_LayerObject_Box* box : boxes) {
        const int index = IndexIn(*page, box);
        std::unique_ptr<CKD_LayerObjBase> cloned = box->Clone(1);
        auto* copy = dynamic_cast<CQVX_LayerObject_Box*>(cloned.get());
        if (index < 0 || !copy)
            continue;
        if (copy->dropShadow.IsActive())
            copy->dropShadow.enable = 0;
        copy->keyLineWidth = 0;
        // The colour conversion gets the value with its top byte set, and the registration gets
        // the result without it: 0x00332211 goes in as 0xFF332211. The box keeps the chosen colour
        // and not the converted one.
        const COLORREF managed = copy->GetManagedColor(chosen | 0xFF000000u);
        if (std::unique_ptr<CKD_DibBuffer> picture = CreateSloppyBorderImage(basePng, frameFile, managed, 4))
            m_host->RegisterProjectImage(frameImage, frameFile, FRAMEKIND_SLOPPYBORDER, managed & 0xFFFFFFu,
                                         std::move(picture));
        // The old frame kind is tested before it is overwritten below. A box that already has a
        // sloppy border was enlarged earlier, so a second border must not enlarge it again.
        if (copy->frameKind != FRAMEKIND_SLOPPYBORDER && QVXHasMovableTemplate(*copy))
            copy->rect = QVXGrowForSlopyBorder(copy->rect);
        copy->pictureFlag = 1;
        copy->drawMode = DIBDRAW_FILL;
        copy->framePath = frameFile;
        copy->frameName = frameFile;
        copy->frameKind = FRAMEKIND_SLOPPYBORDER;
        copy->frameColor = chosen;
        page->ReplaceObjectAt(index, std::move(cloned));
    }
    // The commit comes after the loop, so a whole group becomes a single state.
    m_session.CommitChange(false);
    return true;
}

// Follows the same steps as ApplySlopyBorder, but ends with false after success too, so the result
// does not tell whether the mask was applied.
bool CQVXPageMaterials::ApplyStencil(const QString& maskImage, POINT point)
{
    if (!m_host)
        return false;
    CWaitCursor wait;
    CQVXLayerManager* page = m_session.Page();
    CKD_LayerObjBase* underPoint = nullptr;
    bool found = false;
    const std::vector<CQVX_LayerObject_Box*> boxes = CollectMaterialBoxes(point, &underPoint, &found);
    if (!page || boxes.empty() || !QVXCanTakeMaterial(underPoint, boxes))
        return false;

    const QString maskFile = MaterialFile(maskImage);
    for (CQVX_LayerObject_Box* box : boxes) {
        const int index = IndexIn(*page, box);
        std::unique_ptr<CKD_LayerObjBase> cloned = box->Clone(1);
        auto* copy = dynamic_cast<CQVX_LayerObject_Box*>(cloned.get());
        if (index < 0 || !copy)
            continue;
        copy->keyLineWidth = 0;
        if (std::unique_ptr<CKD_DibBuffer> mask = LoadMaskPicture(maskImage))
            m_host->RegisterProjectImage(maskImage, maskFile, FRAMEKIND_MASK, 0, std::move(mask));
        // A mask needs no room for a border, so the enlargement made for one is taken back. This
        // has to happen while the copy still carries its old frame kind.
        if (copy->frameKind == FRAMEKIND_SLOPPYBORDER && QVXHasMovableTemplate(*copy))
            copy->rect = QVXShrinkFromSlopyBorder(copy->rect);
        copy->pictureFlag = 1;
        copy->drawMode = DIBDRAW_FILL;
        copy->framePath = maskFile;
        copy->frameName = maskFile;
        copy->frameKind = FRAMEKIND_MASK;
        copy->frameColor = 0;
        page->ReplaceObjectAt(index, std::move(cloned));
    }
    m_session.CommitChange(false);
    return false;
}

// A session without a page or page data counts as done and gives true. A missing host, an
// unreadable image or a host that cannot prepare the mount gives false with the board as it was.
bool CQVXPageMaterials::ApplyMount(const QString& path)
{
    CQVXLayerManager* page = m_session.Page();
    const CPageWhiteBase* spec = m_session.GetPageSpec();
    if (!spec || !page)
        return true;
    if (!m_host)
        return false;
    int width = 0;
    int height = 0;
    // The size serves only as proof that the file is a readable image; its values are not used
    // further.
    if (!GetImagePixelSize(path, &width, &height, false) || width <= 0 || height <= 0)
        return false;
    // The board changes only once the project holds the new one.
    if (!m_host->PrepareBoardMount(path, *spec))
        return false;
    page->board.path = path;
    page->board.originalPath = path;
    page->board.fromTemplate = 0;
    m_session.Commit();
    // Runs after the commit, when the page's current state already names the new board.
    m_host->ReleaseUnusedMounts();
    m_canvas.RepaintPage(true);
    return true;
}

void CQVXPageMaterials::RemoveMount()
{
    CQVXLayerManager* page = m_session.Page();
    // A page without a board is left alone, so no state is committed that changes nothing.
    if (!page || page->board.path.isEmpty())
        return;
    page->board.path.clear();
    page->board.originalPath.clear();
    m_session.Commit();
    m_canvas.RepaintPage(true);
}

void CQVXPageMaterials::CancelFrames(int kind)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    // Taken once before the loop. Replacing an object keeps its index, so the selection still fits
    // after each round.
    const CKD_LayerSelection effective = m_session.GetEffectiveSelection();
    bool changed = false;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        auto* box = effective.IsSet(i) ? dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(i)) : nullptr;
        // Locked boxes keep their frames, masks as borders.
        if (!box || IsObjectLocked(*box) || box->frameKind != kind)
            continue;
        std::unique_ptr<CKD_LayerObjBase> cloned = box->Clone(1);
        auto* copy = dynamic_cast<CQVX_LayerObject_Box*>(cloned.get());
        if (!copy)
            continue;
        copy->framePath.clear();
        copy->frameName.clear();
        copy->frameKind = FRAMEKIND_NONE;
        copy->frameColor = 0;
        // Tests the kind asked for, because the copy's own frame kind has just been cleared. Masks
        // do not enlarge the box, so removing one leaves the rectangle alone.
        if (kind == FRAMEKIND_SLOPPYBORDER && QVXHasMovableTemplate(*copy))
            copy->rect = QVXShrinkFromSlopyBorder(copy->rect);
        page->ReplaceObjectAt(i, std::move(cloned));
        changed = true;
    }
    if (changed)
        m_session.CommitChange(false);
}

void CQVXPageMaterials::CancelSlopyBorder()
{
    CancelFrames(FRAMEKIND_SLOPPYBORDER);
}

void CQVXPageMaterials::CancelStencil()
{
    CancelFrames(FRAMEKIND_MASK);
}

// Starts disabled, and one box of the effective selection with a frame of this kind is enough to
// enable the command.
TQVXCommandUpdate CQVXPageMaterials::UpdateCancelFrame(int kind) const
{
    TQVXCommandUpdate update;
    update.enabled = false;
    const CQVXLayerManager* page = m_session.Page();
    if (!page)
        return update;
    const CKD_LayerSelection effective = m_session.GetEffectiveSelection();
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const auto* box = effective.IsSet(i) ? dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i)) : nullptr;
        if (box && box->frameKind == kind)
            update.enabled = true;
    }
    return update;
}

// Works on the whole page, whatever is selected. The loop runs downwards so that a removal does
// not shift boxes still to be visited.
void CQVXPageMaterials::RemoveEmptyBoxes()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    bool removed = false;
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i));
        // A lock means the user keeps the object, empty or not.
        if (!box || box->hasImage || box->lockValue)
            continue;
        // Groups refer to their members by plain pointers, so the box must leave them before the
        // page removes it.
        RemoveFromGroups(*page, box);
        page->RemoveObject(i);
        removed = true;
    }
    if (!removed)
        return;
    // The selection is kept by index, and the removals have made the old indices meaningless.
    m_session.SelectLayerObject(-1, false);
    m_session.CommitContentChange();
}

// True means the command belongs here, even if no box had a frame to remove; false lets the caller
// offer it elsewhere.
bool CQVXPageMaterials::OnCmdMsg(UINT command)
{
    // The commands go the way of the panes' requests to this window.
    switch (command) {
    case ID_QVX_CANCEL_STENCIL: OnMaterialMessage(WM_QVX_CANCELSTENCIL, 0, 0); return true;
    case ID_QVX_CANCEL_SLOPYBORDER: OnMaterialMessage(WM_QVX_CANCELSLOPYBORDER, 0, 0); return true;
    default: return false;
    }
}

// The update is written only for the two cancel commands; for any other it is left untouched and
// false is returned.
bool CQVXPageMaterials::OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const
{
    switch (command) {
    case ID_QVX_CANCEL_STENCIL: *update = UpdateCancelFrame(FRAMEKIND_MASK); return true;
    case ID_QVX_CANCEL_SLOPYBORDER: *update = UpdateCancelFrame(FRAMEKIND_SLOPPYBORDER); return true;
    default: return false;
    }
}
