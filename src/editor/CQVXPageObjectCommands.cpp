// The object and page commands of the working copy, and their routing.

#include "editor/CQVXPageObjectCommands.h"

#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageGroups.h"
#include "editor/CQVXPageSession.h"
#include "editor/IQVXOperationView.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"

#include "editor/IQVXObjectCommandHost.h"
#include "editor/IQVXViewFrame.h"
#include "editor/CQVXRectTrackerBase.h"
#include "editor/GroupRules.h"
#include "editor/ObjectCommandRules.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXSelChangeInfo.h"
#include "project/PageRasterizing.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerPictInfo.h"
#include "shared/ImageFileLoad.h"
#include "ui/ProgramCommands.h"

#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

namespace {

// Each flip direction owns this many consecutive command ids. The distance from the first id is
// the fill area's number, 0 to 9.
constexpr int kFlipAreaCount = 10;

// The page's output commands and the main frame's commands they send.
constexpr struct {
    // The command as it reaches the page; OnCmdMsg compares it with the incoming one.
    UINT view;
    // The command passed on to the frame in its place.
    UINT frame;
} kForwardedCommands[] = {
    {ID_QVX_PAGE_OUTPUT_BOX, ID_QVX_OUTPUT_BOX},
    {ID_QVX_PAGE_OUTPUT_GUIDELINES, ID_QVX_OUTPUT_GUIDELINES},
    {ID_QVX_PAGE_OUTPUT_PAGE_DATA, ID_QVX_OUTPUT_PAGE_DATA},
    {ID_QVX_PAGE_SAVE_TEMPLATE, ID_QVX_SAVE_PAGE_TEMPLATE},
    {ID_QVX_PAGE_REPLACE_PAGE_DATA, ID_QVX_REPLACE_PAGE_DATA},
    {ID_QVX_PAGE_IMAGE_LINK_LIST, ID_QVX_IMAGE_LINK_LIST},
    {ID_QVX_PAGE_OUTPUT_JPEG_HIGH, ID_QVX_OUTPUT_JPEG_HIGH},
    {ID_QVX_PAGE_OUTPUT_JPEG_LOW, ID_QVX_OUTPUT_JPEG_LOW},
};

// Pen style 0 is the solid pen of the Windows GDI. A null tracker or one of another class fails
// the cast and counts as not solid, so callers can pass the result of a lookup directly.
bool HasSolidPen(const CKD_RectTrackerBase* tracker)
{
    const auto* own = dynamic_cast<const CQVXRectTrackerBase*>(tracker);
    return own && own->m_outlinePenStyle == 0;
}

// The four fields describe one frame and are cleared together, so that no path or colour is left
// behind for a frame kind that is gone.
void RemoveFrameImage(CQVX_LayerObject_Box& box)
{
    box.framePath.clear();
    box.frameName.clear();
    box.frameKind = FRAMEKIND_NONE;
    box.frameColor = 0;
}

// Setting the flag also frees the box from its fixed place and drops its frame. Clearing it resets
// the flag alone; neither the frame nor the old movable value comes back.
void MakeIllustration(CQVX_LayerObject_Box& box, bool set)
{
    box.illustration = set ? 1 : 0;
    if (set) {
        if (box.templateBox)
            box.templateBox->movable = 1;
        RemoveFrameImage(box);
    }
}

} // namespace

// Can be null, so each use in this class tests it first.
IQVXObjectCommandHost* CQVXPageObjectCommands::Host() const
{
    return m_session.Roles().objectCommandHost;
}

// ----- Locks, fixed boxes, illustrations and explanations ------------------------------

void CQVXPageObjectCommands::OnLockObject()
{
    // Without a selection there is nothing to flip, and the command ends before any list is built.
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetSelection().Any())
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    m_session.GetSelectedObjectList(selected);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        // Grouped objects are passed over, and so are empty image boxes below: a lock on them
        // cannot be set by this command.
        if (!object || page->FindGroupOfObject(object) >= 0)
            continue;
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
        if (box && !box->hasImage)
            continue;
        // Each object flips on its own.
        if (int* lock = QVXLockFlagOf(*object)) {
            *lock = *lock ? 0 : 1;
            // Set only when an object really has a lock flag. A selection of grouped objects or
            // empty boxes therefore commits nothing.
            changed = true;
        }
    }
    CommitObjectChange(changed);
}

// The first selected object decides both the availability and the check mark. With a locked object
// first and an unlocked one second, the command shows as checked, although running it flips each
// of them.
TQVXCommandUpdate CQVXPageObjectCommands::OnUpdateLockObject() const
{
    const CQVXLayerManager* page = m_session.Page();
    std::vector<TQVXLayerObjWithIndex> selected;
    if (page)
        page->GetSelectedObjects(m_session.GetSelection(), selected);
    if (selected.empty() || !selected.front().object)
        return {false};
    // A mixed selection keeps the command available, because OnLockObject simply skips the grouped
    // objects. It is disabled only when there would be no ungrouped one left.
    if (std::all_of(selected.begin(), selected.end(), [page](const TQVXLayerObjWithIndex& e) {
            return page->FindGroupOfObject(e.object) >= 0;
        }))
        return {false};
    const CKD_LayerObjBase& first = *selected.front().object;
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&first); box && !box->hasImage)
        return {false};
    return {true, IsObjectLocked(first)};
}

// Unlike the lock, which flips per object, this brings all suitable boxes to one common value.
void CQVXPageObjectCommands::OnFixBox()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    m_session.GetSelectedObjectList(selected);
    // Runs parallel to the selected list: grouped[i] belongs to selected[i], and both the rule for
    // the new value and the target test rely on that.
    std::vector<bool> grouped;
    for (const TQVXLayerObjWithIndex& entry : selected)
        grouped.push_back(page->FindGroupOfObject(entry.object) >= 0);
    // Worked out from the whole selection before any box changes; deciding inside the loop would
    // let earlier changes influence later boxes.
    const int movable = QVXFixBoxMovableValue(selected, grouped);
    bool changed = false;
    for (size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i].object || !QVXIsFixBoxTarget(*selected[i].object, grouped[i]))
            continue;
        // The target test is what permits this cast and the use of templateBox without a check of
        // its own.
        auto* box = static_cast<CQVX_LayerObject_Box*>(selected[i].object);
        // Compared before the assignment on the next line, since afterwards the two would be
        // equal. Once true it stays true, so one changed box is enough for a commit.
        changed |= box->templateBox->movable != movable;
        box->templateBox->movable = movable;
    }
    CommitObjectChange(changed);
}

TQVXCommandUpdate CQVXPageObjectCommands::OnUpdateFixBox() const
{
    const CQVXLayerManager* page = m_session.Page();
    std::vector<TQVXLayerObjWithIndex> selected;
    if (page)
        page->GetSelectedObjects(m_session.GetSelection(), selected);
    if (selected.empty())
        return {false};
    // Becomes false at the first ungrouped object. Entries without an object do not count either
    // way.
    bool allGrouped = true;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (!entry.object)
            continue;
        allGrouped &= page->FindGroupOfObject(entry.object) >= 0;
        // One locked picture disables the command for the whole selection, even if other boxes in
        // it could be changed.
        if (entry.object->typeCode == LAYEROBJ_PICTURE && IsObjectLocked(*entry.object))
            return {false};
    }
    if (allGrouped)
        return {false};
    // The check mark means fixed and follows the first object. Something without a template box
    // counts as not movable and therefore shows as checked.
    const auto* first = dynamic_cast<const CQVX_LayerObject_Box*>(selected.front().object);
    const bool movable = first && first->templateBox && first->templateBox->movable;
    return {true, !movable};
}

// Carries an illustration change over to the group of the current object, but only while that
// group is tracked as a whole. It neither commits nor reports anything; the calling command does
// that.
void CQVXPageObjectCommands::SetGroupIllustrationFlag(bool set)
{
    CQVXLayerManager* page = m_session.Page();
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_session.GetCurrentObjectIndex()) : nullptr;
    const int group = current ? page->FindGroupOfObject(current) : -1;
    // Trackers are numbered with the objects first and the groups after them: on a page with 12
    // objects, group 2 has tracker 14. A group index of 0 or more also proves that page is not
    // null.
    if (group < 0 || !HasSolidPen(m_session.Roles().mapping.Tracker(page->GetObjectCount() + group)))
        return;
    std::vector<CKD_LayerObjBase*> members;
    page->GetGroupAt(group)->CollectMembers(members);
    for (CKD_LayerObjBase* member : members) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(member);
        // A lock means the user keeps that object as it is.
        if (!box || IsObjectLocked(*box))
            continue;
        MakeIllustration(*box, set);
        // Cleared in both directions, whether the member becomes an illustration or stops being
        // one.
        box->templateImage = 0;
    }
}

// The common end of the object commands: without a change there is no new state. With one, the
// trackers are rebuilt from the changed objects before the commit. Object pointers collected
// earlier should not be used after it, as a commit can renew the working copy.
bool CQVXPageObjectCommands::CommitObjectChange(bool changed)
{
    if (!changed)
        return false;
    m_session.Roles().canvas.CreateTrackers();
    m_session.CommitChange(false);
    return true;
}

void CQVXPageObjectCommands::OnIllustrationImage()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    m_session.GetSelectedObjectList(selected);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(entry.object);
        // Empty boxes, explanation objects and locked boxes keep their kind. OnExplanationObject
        // in turn skips illustrations, so these commands do not give a box both roles.
        if (!box || !box->hasImage || QVXIsExplanationObject(*box) || IsObjectLocked(*box))
            continue;
        MakeIllustration(*box, !box->illustration);
        // Reads the flag after it was flipped, so the members of the group take over the new value
        // instead of each flipping its own.
        SetGroupIllustrationFlag(box->illustration != 0);
        changed = true;
    }
    if (!CommitObjectChange(changed))
        return;
    // The property toolbar takes the box's new kind.
    m_session.Roles().frame.SendViewChanged(QVXVIEWCHANGE_SELECTION, m_session.MakeChangeInfo(true));
}

// Can only set the mark; there is no counterpart that clears it for a group. Members of a kind
// without such a flag give a null pointer and are passed over. Like the illustration variant, it
// needs the group's tracker to have a solid outline.
void CQVXPageObjectCommands::MarkGroupAsExplanation()
{
    CQVXLayerManager* page = m_session.Page();
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_session.GetCurrentObjectIndex()) : nullptr;
    const int group = current ? page->FindGroupOfObject(current) : -1;
    if (group < 0 || !HasSolidPen(m_session.Roles().mapping.Tracker(page->GetObjectCount() + group)))
        return;
    std::vector<CKD_LayerObjBase*> members;
    page->GetGroupAt(group)->CollectMembers(members);
    for (CKD_LayerObjBase* member : members) {
        if (int* flag = QVXExplanationFlagOf(*member))
            *flag = 1;
    }
}

// Flips the explanation mark object by object. Clearing it is a plain change of the flag, while
// setting it can mark and dissolve a group, which ends the loop.
void CQVXPageObjectCommands::OnExplanationObject()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    m_session.GetSelectedObjectList(selected);
    bool changed = false;
    bool dissolved = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
        // An object that is not an image box gets past this test, and the flag lookup below then
        // decides whether it can be marked.
        if (box && (!box->hasImage || box->illustration))
            continue;
        int* flag = object ? QVXExplanationFlagOf(*object) : nullptr;
        if (!flag)
            continue;
        // The new value is derived from the old one before the flag is overwritten, and it steers
        // the rest of the round.
        const bool set = *flag == 0;
        *flag = set ? 1 : 0;
        changed = true;
        if (!set)
            continue;
        // Must run before the group is dissolved, because it finds the other members through that
        // group.
        MarkGroupAsExplanation();
        // An explanation object never stays in a group: the current
        // object's group dissolves and the command ends there.
        const CKD_LayerObjBase* current = page->GetObjectAt(m_session.GetCurrentObjectIndex());
        const int group = current ? page->FindGroupOfObject(current) : -1;
        if (group >= 0) {
            m_session.Groups().DissolveGroup(group);
            dissolved = true;
            // Selected objects after this one keep their mark, unless they were members of the
            // group and were marked with it.
            break;
        }
    }
    // The whole selection is dropped after a group was dissolved; without that, the selected
    // objects stay selected.
    if (changed && dissolved)
        m_session.SelectLayerObject(-1, false);
    CommitObjectChange(changed);
}

// ----- Output commands ---------------------------------------------------------------

TQVXCommandUpdate CQVXPageObjectCommands::OnUpdateOutputBox() const
{
    // One object of any kind on the page is enough.
    const CQVXLayerManager* page = m_session.Page();
    return {page && page->GetObjectCount() > 0};
}

TQVXCommandUpdate CQVXPageObjectCommands::OnUpdateJpegOutput() const
{
    // Without a host there is nobody to ask, and the command stays disabled.
    return {Host() && Host()->IsJpegExportOn()};
}

// ----- Rasterizing -------------------------------------------------------------------

bool CQVXPageObjectCommands::RasterizeTextObjects(bool wholePage)
{
    // All of these are needed before the first text is touched: the page to change, the history
    // for the pictures and a current book. A missing one gives false with the page as it was.
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetHistory() || !Host() || !Host()->GetCurrentBook())
        return false;
    std::vector<int> texts;
    if (wholePage) {
        texts = ListTextObjectIndices(*page);
    } else {
        // Narrows the page's texts to those in the effective selection. The order of the list is
        // kept.
        const CKD_LayerSelection effective = m_session.GetEffectiveSelection();
        for (int index : ListTextObjectIndices(*page)) {
            if (effective.IsSet(index))
                texts.push_back(index);
        }
    }
    // The page data's resolution is preferred; the page's own value steps in when there is none.
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
    TQVXRasterizeReport report;
    // The leading colons call the free function; without them the name would mean this method. It
    // changes the working copy directly and reports the indices of the boxes that replaced texts.
    const EQVXRasterizeResult result = ::RasterizeTextObjects(*page, *m_session.GetHistory(), texts, dpi, &report);
    // Objects pasted for the frame and not yet taken name indices that change.
    m_session.Edits().TakePastedIndices();
    // Looks at the boxes made and not at the result, so texts already converted are committed even
    // if the operation as a whole did not finish. With no new box there is no new state.
    if (!report.newBoxIndices.empty()) {
        m_session.Commit();
        // The old selection is dropped first, then the new boxes are selected as a set, so the
        // user sees what was converted.
        m_session.SelectLayerObject(-1, false);
        CKD_LayerSelection boxes;
        for (int index : report.newBoxIndices)
            boxes.Set(index);
        m_session.SetSelectionSet(boxes);
    }
    // Partial success counts as failure for the caller, although the converted part stays on the
    // page.
    return result == RASTERIZE_DONE;
}

void CQVXPageObjectCommands::OnRasterize()
{
    // Covers every kind of failure with one message. Without a host there is no way to show it,
    // and the command ends quietly.
    if (!RasterizeTextObjects(false) && Host())
        Host()->ShowMessage(kMsgTextsPageCouldNot);
}

// ----- Linked images -----------------------------------------------------------------

void CQVXPageObjectCommands::RefreshLinkedImages(const QString& folder)
{
    // Compares each linked box with its file and tells three cases apart: the file is gone, it
    // changed while its picture is shown, or it is back after being missing. Only the last one
    // makes a new history state; the others renew pictures and stored times in place.
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetHistory())
        return;
    // The state taken from the history supplies paths and times, while page shows what is
    // displayed now. The raw pointer below lives only as long as this owner.
    std::unique_ptr<CKD_LayerManager> taken = m_session.GetHistory()->GetCurrent(true);
    auto* current = dynamic_cast<CQVXLayerManager*>(taken.get());
    if (!current || page->GetObjectCount() == 0) {
        m_session.Reload();
        return;
    }
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
    std::unique_ptr<CKD_LayerManager> fresh;
    bool changed = false;
    // Both copies are walked by the same index, so the shorter one sets the limit.
    const int count = std::min(page->GetObjectCount(), current->GetObjectCount());
    for (int i = 0; i < count; ++i) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(current->GetObjectAt(i));
        if (!box || !QVXIsBoxInFolder(*box, folder))
            continue;
        // Whether the box shows a picture now: a fresh copy of the state
        // would load a file that came back on its own.
        const auto* shown = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i));
        const bool loaded = shown && shown->picture;
        // Filled in only when the box has a path and the file exists, because the condition below
        // stops at the first test that fails. It must not be read before exists has been checked.
        QDateTime written;
        // A missing file costs no wait.
        const bool exists = !box->originalPath.isEmpty() && QFileInfo::exists(box->originalPath) &&
                            GetFileLastWriteTime(box->originalPath, written);
        // A file that is missing and not shown needs nothing. One that is missing but still shown
        // gets an entry without a picture.
        if (!exists) {
            if (!loaded)
                continue;
            // The box shows no picture but keeps its paths, so that the file
            // coming back loads it again.
            auto empty = std::make_unique<CKD_LayerPictInfo>();
            empty->path = box->path;
            m_session.GetHistory()->ReplacePictureInfo(empty, box->path);
            continue;
        }
        // An unchanged time means the picture is up to date, and the costly reloading is skipped.
        if (!QVXIsLinkedFileChanged(box->imageFileTime, written))
            continue;
        // Every stored state gets the new time, for all boxes using the same original file.
        // Otherwise going back to an older state would make the same file look changed once more.
        for (int s = 0; s < m_session.GetHistory()->GetStateCount(); ++s) {
            CKD_LayerManager* state = m_session.GetHistory()->GetStateForChange(s);
            for (int j = 0; state && j < state->GetObjectCount(); ++j) {
                auto* stored = dynamic_cast<CQVX_LayerObject_Box*>(state->GetObjectAt(j));
                if (stored && stored->originalPath == box->originalPath)
                    stored->imageFileTime = written;
            }
        }
        changed = true;
        // The box already shows this image, so only the preview is exchanged. Its position, size
        // and rotation in the box are kept.
        if (loaded) {
            auto info = std::make_unique<CKD_LayerPictInfo>();
            info->path = box->path;
            info->picture = m_session.GetHistory()->LoadPreviewPicture(box->path);
            m_session.GetHistory()->ReplacePictureInfo(info, box->path);
            continue;
        }
        // The file was missing before: the box takes it as a fresh image.
        if (!fresh)
            fresh = m_session.GetHistory()->GetCurrent(true);
        // The index found in the current state is used for the new copy too, as both are taken
        // from the same history state.
        auto* target = fresh ? dynamic_cast<CQVX_LayerObject_Box*>(fresh->GetObjectAt(i)) : nullptr;
        int width = 0;
        int height = 0;
        // A file whose size cannot be read is left out for now, with the box still showing no
        // picture.
        if (!target || !GetImagePixelSize(box->originalPath, &width, &height, true))
            continue;
        const QString file = box->originalPath;
        // The old image is released before the new paths and values are written, so what follows
        // describes only the returned file.
        target->ReleaseImage();
        target->path = file;
        target->originalPath = file;
        target->hasImage = 1;
        target->imageFileTime = written;
        // The pixel size goes into the conversion in thousandths: a file of 3000 by 2000 pixels
        // starts as 3000000 by 2000000. The result is in the page's unit.
        CKD_RectW natural(0.0, 0.0, width * 1000.0, height * 1000.0);
        ConvertRectUnits(QVXUNIT_PIXEL, page->GetUnit(), &natural, dpi);
        // The natural rectangle starts at the origin and is moved to the box's upper left corner,
        // because it is kept in page coordinates.
        natural.Offset(target->rect.left, target->rect.top);
        target->naturalImageRect = natural;
        target->imageTopAngle = 0.0;
        target->imageRotation = 0.0;
        target->imageOffsetX = target->imageOffsetY = 0.0;
        target->magnificationX = target->magnificationY = 1.0;
        // Fitting comes first, since centring depends on the size the image has after it. Both
        // need the natural rectangle and the neutral offsets and factors set above.
        target->FitImageInBox();
        target->CenterImageInBox();
        target->templateImage = 0;
    }
    // The new times were written into existing states without a push, so the book is marked as
    // modified explicitly.
    if (changed)
        m_session.Roles().frame.SetBookModified();
    // However many files came back, their boxes share one copy and thus one new state. Without
    // such a box the working copy is only reloaded, to show the exchanged pictures.
    if (fresh) {
        m_session.GetHistory()->Push(*fresh);
        m_session.ReloadAndNotify();
    } else {
        m_session.Reload();
    }
}

// ----- Routing -----------------------------------------------------------------------

bool CQVXPageObjectCommands::OnCmdMsg(UINT command)
{
    // The distance from the first id selects the area, so the first id plus 3 flips area 3. The
    // command counts as handled even when the page has no such area, which keeps it from being
    // offered elsewhere.
    if (command >= ID_QVX_FLIP_AREA_VERTICAL && command < ID_QVX_FLIP_AREA_VERTICAL + kFlipAreaCount) {
        CKD_RectW area;
        if (m_session.Page() && QVXGetFlipArea(*m_session.Page(), int(command - ID_QVX_FLIP_AREA_VERTICAL), &area))
            m_session.Groups().FlipLayoutVertical(area);
        return true;
    }
    if (command >= ID_QVX_FLIP_AREA_HORIZONTAL && command < ID_QVX_FLIP_AREA_HORIZONTAL + kFlipAreaCount) {
        CKD_RectW area;
        if (m_session.Page() && QVXGetFlipArea(*m_session.Page(), int(command - ID_QVX_FLIP_AREA_HORIZONTAL), &area))
            m_session.Groups().FlipLayoutHorizontal(area);
        return true;
    }
    // Comes after the two id ranges and before the switch. A listed command is taken even without
    // a host, but then has no effect.
    for (const auto& forwarded : kForwardedCommands) {
        if (command == forwarded.view) {
            if (Host())
                Host()->SendFrameCommand(forwarded.frame);
            return true;
        }
    }
    // Receives the area of the whole page for the two page flips below.
    CKD_RectW page;
    switch (command) {
    case ID_QVX_COPY_OBJECTS:
    case ID_QVX_CUT_OBJECTS:
    case ID_QVX_PASTE_EFFECTS:
        // These are posted to the frame and run later, in contrast to the output commands above,
        // which are sent at once.
        if (Host())
            Host()->PostFrameCommand(command == ID_QVX_COPY_OBJECTS  ? ID_QVX_EDIT_COPY
                                                   : command == ID_QVX_CUT_OBJECTS ? ID_QVX_EDIT_CUT
                                                                                   : ID_QVX_EDIT_PASTE_EFFECTS);
        return true;
    // The queued call is bound to m_posted: Qt drops it if that object is destroyed first, so it
    // cannot reach a session that is gone by then. ID_QVX_PASTE_AT_POINT does the same work at
    // once.
    case ID_QVX_PASTE_OBJECTS:
        // As a posted command: it runs once the menu has closed.
        QMetaObject::invokeMethod(&m_posted, [this] { m_session.Edits().OnPasteAtPoint(); }, Qt::QueuedConnection);
        return true;
    case ID_QVX_PASTE_AT_POINT: m_session.Edits().OnPasteAtPoint(); return true;
    case ID_QVX_DELETE_OBJECTS: m_session.Edits().DeleteSelectedObjects(); return true;
    case ID_QVX_GROUP: m_session.Groups().OnGroup(); return true;
    case ID_QVX_UNGROUP: m_session.Groups().OnUngroup(); return true;
    case ID_QVX_OBJECT_ROTATE_RIGHT: m_session.Edits().RotateSelection(90); return true;
    case ID_QVX_OBJECT_ROTATE_LEFT: m_session.Edits().RotateSelection(-90); return true;
    case ID_QVX_OBJECT_ROTATE_180: m_session.Edits().RotateSelection(180); return true;
    case ID_QVX_BRING_FORWARD: m_session.Groups().ChangeStackingOrder(0); return true;
    case ID_QVX_SEND_BACKWARD: m_session.Groups().ChangeStackingOrder(1); return true;
    case ID_QVX_BRING_TO_FRONT: m_session.Groups().ChangeStackingOrder(2); return true;
    case ID_QVX_SEND_TO_BACK: m_session.Groups().ChangeStackingOrder(3); return true;
    case ID_QVX_MIRROR_HORIZONTAL: m_session.Groups().MirrorSelectedAngles(1); return true;
    case ID_QVX_MIRROR_VERTICAL: m_session.Groups().MirrorSelectedAngles(16); return true;
    // Area -1 stands for the whole page; otherwise this is the same path as the flips of single
    // areas.
    case ID_QVX_FLIP_PAGE_VERTICAL:
        if (m_session.Page() && QVXGetFlipArea(*m_session.Page(), -1, &page))
            m_session.Groups().FlipLayoutVertical(page);
        return true;
    case ID_QVX_FLIP_PAGE_HORIZONTAL:
        if (m_session.Page() && QVXGetFlipArea(*m_session.Page(), -1, &page))
            m_session.Groups().FlipLayoutHorizontal(page);
        return true;
    case ID_QVX_LOCK_OBJECT: OnLockObject(); return true;
    case ID_QVX_FIX_BOX: OnFixBox(); return true;
    case ID_QVX_ILLUSTRATION_IMAGE: OnIllustrationImage(); return true;
    case ID_QVX_EXPLANATION_OBJECT: OnExplanationObject(); return true;
    case ID_QVX_RASTERIZE: OnRasterize(); return true;
    default: return false;
    }
}

// Mirrors the order of OnCmdMsg, but writes update only for commands with a rule of their own. For
// others, such as the rotations and the stacking order, it returns false and leaves update as the
// caller set it.
bool CQVXPageObjectCommands::OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const
{
    if (command >= ID_QVX_FLIP_AREA_VERTICAL && command < ID_QVX_FLIP_AREA_VERTICAL + kFlipAreaCount) {
        *update = m_session.Groups().OnUpdateFlip(int(command - ID_QVX_FLIP_AREA_VERTICAL));
        return true;
    }
    if (command >= ID_QVX_FLIP_AREA_HORIZONTAL && command < ID_QVX_FLIP_AREA_HORIZONTAL + kFlipAreaCount) {
        *update = m_session.Groups().OnUpdateFlip(int(command - ID_QVX_FLIP_AREA_HORIZONTAL));
        return true;
    }
    switch (command) {
    // Deleting follows the rule for copying, while cutting has its own.
    case ID_QVX_COPY_OBJECTS:
    case ID_QVX_DELETE_OBJECTS: *update = m_session.Edits().OnUpdateCopyObjects(); return true;
    case ID_QVX_CUT_OBJECTS: *update = m_session.Edits().OnUpdateCutObjects(); return true;
    case ID_QVX_PASTE_OBJECTS:
    case ID_QVX_PASTE_AT_POINT: *update = m_session.Edits().OnUpdatePasteObjects(); return true;
    case ID_QVX_PASTE_EFFECTS: *update = m_session.Edits().OnUpdatePasteEffects(); return true;
    case ID_QVX_GROUP: *update = m_session.Groups().OnUpdateGroup(); return true;
    case ID_QVX_UNGROUP: *update = m_session.Groups().OnUpdateUngroup(); return true;
    // Both directions ask the same question about the whole page, as the flip ranges above do per
    // area.
    case ID_QVX_FLIP_PAGE_VERTICAL:
    case ID_QVX_FLIP_PAGE_HORIZONTAL: *update = m_session.Groups().OnUpdateFlip(-1); return true;
    case ID_QVX_LOCK_OBJECT: *update = OnUpdateLockObject(); return true;
    case ID_QVX_FIX_BOX: *update = OnUpdateFixBox(); return true;
    case ID_QVX_PAGE_OUTPUT_BOX: *update = OnUpdateOutputBox(); return true;
    // Both quality levels depend on the same setting of the host.
    case ID_QVX_PAGE_OUTPUT_JPEG_HIGH:
    case ID_QVX_PAGE_OUTPUT_JPEG_LOW: *update = OnUpdateJpegOutput(); return true;
    default: return false;
    }
}
