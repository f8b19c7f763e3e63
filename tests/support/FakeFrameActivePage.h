/*
 * Keeps one page in two places: a history of states and a working copy taken from it, on which
 * pastes act. Open must come first, since it creates the working copy that the selection, commit
 * and paste methods use without a null test. A commit pushes the working copy as a new state, and
 * undo or redo replaces it with the state moved to, dropping uncommitted changes. Frame code
 * reaches all this through the role getters, which return this same object under different
 * interfaces, so every role shares one selection, one call log and one set of last values.
 */
#pragma once
// The active page window as the frame's edit command groups see it, without
// a window: a real working copy and history, a selection kept the way the
// page view keeps it for ungrouped objects, commits as history states, and
// the page operations logged with their values (answering "changed" as the
// test says; the field operations log their values). With `active` false every role is null, as without a window.

#include "editor/IQVXAlignOperations.h"
#include "editor/IQVXArrangeOperations.h"
#include "editor/IQVXFieldOperations.h"
#include "editor/IQVXSelectionEdits.h"
#include "frame/IFrameActivePage.h"
#include "frame/IFramePageDisplay.h"
#include "frame/IFramePageHistory.h"
#include "frame/IFramePageSelection.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"
#include "model/TQVXLayerObjWithIndex.h"

#include <memory>
#include <string>
#include <vector>

class CFakeFrameActivePage : public IFrameActivePage,
                             public IFramePageSelection,
                             public IFramePageHistory,
                             public IFramePageDisplay,
                             public IQVXAlignOperations,
                             public IQVXArrangeOperations,
                             public IQVXFieldOperations,
                             public IQVXSelectionEdits {
public:
    // The page becomes the history's first state and the working copy.
    void Open(const CQVXLayerManager& page)
    {
        // Earlier states go first, so undo cannot lead back to a page opened before. The
        // selection, zoom, logs and paste counters are not reset and carry over from an earlier
        // Open.
        history.RemoveAll();
        history.Push(page);
        // Takes the working copy from the history instead of using page directly, so later edits
        // leave the caller's page alone.
        Reload();
        active = true;
    }

    // IFrameActivePage
    IFramePageSelection* GetPageSelection() const override { return Role<IFramePageSelection>(); }
    IFramePageHistory* GetPageHistory() const override { return Role<IFramePageHistory>(); }
    IFramePageDisplay* GetPageDisplay() const override { return Role<IFramePageDisplay>(); }
    IQVXAlignOperations* GetAlignOperations() const override { return Role<IQVXAlignOperations>(); }
    IQVXArrangeOperations* GetArrangeOperations() const override { return Role<IQVXArrangeOperations>(); }
    IQVXFieldOperations* GetFieldOperations() const override { return Role<IQVXFieldOperations>(); }
    IQVXSelectionEdits* GetSelectionEdits() const override { return Role<IQVXSelectionEdits>(); }

    // IFramePageSelection
    CQVXLayerManager* GetWorkingPage() const override { return working.get(); }
    void GetSelectedObjectList(std::vector<TQVXLayerObjWithIndex>& list) const override
    {
        list.clear();
        working->GetSelectedObjects(selection, list);
    }
    int GetCurrentObjectIndex() const override { return current; }
    CKD_LayerSelection GetSelection() const override { return selection; }
    // True as soon as one selected object is unlocked; an empty selection gives false.
    bool HasUnlockedSelection() const override
    {
        std::vector<TQVXLayerObjWithIndex> selected;
        GetSelectedObjectList(selected);
        for (const TQVXLayerObjWithIndex& o : selected)
            if (!IsObjectLocked(*o.object))
                return true;
        return false;
    }
    // With add false the old selection is dropped first, so index -1 simply deselects. With add
    // true, index 4 joins the selection and becomes the current object, while -1 leaves the
    // selection as it is and picks the current object from it again.
    void SelectLayerObject(int index, bool add) override
    {
        if (!add)
            selection.Clear();
        if (index >= 0)
            selection.Set(index);
        current = index >= 0 ? index : selection.Lowest(255);
    }
    void SetSelectionSet(const CKD_LayerSelection& set) override
    {
        selection = set;
        // The set does not say which object is current, so it is derived from the set here.
        current = selection.Lowest(255);
    }

    // IFramePageHistory
    bool CanUndo() const override { return history.CanUndo(); }
    bool CanRedo() const override { return history.CanRedo(); }
    void Undo() override { Step(true); }
    void Redo() override { Step(false); }
    // Both commits ignore their flags and push unconditionally, so a commit without any edit still
    // adds an undo step.
    void CommitChange(bool) override { history.Push(*working); }
    void CommitNewObjects(bool, bool) override { history.Push(*working); }

    // IFramePageDisplay
    double GetZoom() const override { return zoom; }
    // Any negative zoom stands for fit to window, which is also the starting state because zoom
    // begins at -1.
    bool IsFitToWindow() const override { return zoom < 0.0; }
    void SetZoom(double scale) override { zoom = scale; }
    int GetRulerUnit() const override { return rulerUnit; }
    const TQVXGuideLineSet* GetGuideLines() const override { return &guides; }
    bool IsGroupTrackedAsWhole(const CKD_LayerObjBase*) const override { return false; }
    void Repaint() override { calls.push_back("Repaint"); }

    // IQVXAlignOperations
    void AlignLeft() override { calls.push_back("AlignLeft"); }
    void AlignHorzCenter() override { calls.push_back("AlignHorzCenter"); }
    void AlignRight() override { calls.push_back("AlignRight"); }
    void AlignTop() override { calls.push_back("AlignTop"); }
    void AlignVertCenter() override { calls.push_back("AlignVertCenter"); }
    void AlignBottom() override { calls.push_back("AlignBottom"); }
    void DistributeHorz() override { calls.push_back("DistributeHorz"); }
    void DistributeVert() override { calls.push_back("DistributeVert"); }

    // IQVXArrangeOperations
    void SetVertInterval(double gap) override
    {
        calls.push_back("SetVertInterval");
        lastValue = gap;
    }
    void SetHorzInterval(double gap) override
    {
        calls.push_back("SetHorzInterval");
        lastValue = gap;
    }
    void MatchWidthToCurrent(int* changed) override
    {
        calls.push_back("MatchWidthToCurrent");
        *changed = matchChanges;
    }
    void MatchHeightToCurrent(int* changed) override
    {
        calls.push_back("MatchHeightToCurrent");
        *changed = matchChanges;
    }

    // IQVXFieldOperations
    void ApplyGeometryField(const CKD_RectW& rect, double angle, int code, int mode, int* changed) override
    {
        // The call is only recorded; the working page stays unchanged even when answerChanged
        // reports a change.
        calls.push_back("ApplyGeometryField");
        lastRect = rect;
        lastValue = angle;
        lastCode = code;
        lastMode = mode;
        *changed = answerChanged;
    }
    void ApplyImageOffsetField(double value, int axis, int, int* changed) override
    {
        calls.push_back("ApplyImageOffsetField");
        lastValue = value;
        lastCode = axis;
        *changed = answerChanged;
    }
    void ApplyImageGeometryField(double value, double, int which, int, int* changed) override
    {
        calls.push_back("ApplyImageGeometryField");
        lastValue = value;
        lastCode = which;
        *changed = answerChanged;
    }
    void ApplyScaleRatio(double percent) override
    {
        calls.push_back("ApplyScaleRatio");
        lastValue = percent;
    }
    void ApplyImageScale(double, double newPercent) override
    {
        calls.push_back("ApplyImageScale");
        lastValue = newPercent;
    }
    void OpenEffectDialog(int page) override
    {
        calls.push_back("OpenEffectDialog");
        lastCode = page;
    }

    // IQVXSelectionEdits
    void DeleteSelectedObjects() override { calls.push_back("DeleteSelectedObjects"); }
    void RotateSelection(int degrees) override
    {
        calls.push_back("RotateSelection");
        // The angle goes into lastValue, not lastCode, so a test has to look for it there.
        lastValue = degrees;
    }
    void EndTextEdit() override { calls.push_back("EndTextEdit"); }
    bool MovePastedObjectTo(std::unique_ptr<CKD_LayerObjBase> object, CKD_PointW topLeft) override
    {
        // Only successful single pastes count towards the limit; with a limit of 1, the second
        // object is refused. Groups neither obey this limit nor count towards it.
        if (refusePastesAfter >= 0 && pastesTaken >= refusePastesAfter)
            return false;
        // The shift is measured from the bounding rectangle, so its corner lands on topLeft: a
        // left edge at 30 and a target of 100 give a shift of 70.
        const CKD_RectW bounds = object->GetBoundingRect();
        Offset(*object, topLeft.x - bounds.left, topLeft.y - bounds.top);
        // Ownership passes to the page here, so the object has to be measured and moved
        // beforehand; afterwards the pointer is empty. A negative index means that the page did
        // not take it.
        const int index = working->AddObject(std::move(object));
        if (index < 0)
            return false;
        ++pastesTaken;
        pasted.push_back(index);
        return true;
    }
    // Takes the group whole or not at all. Its leaves join the page as ordinary objects, and the
    // group record follows.
    bool AddPastedGroup(std::unique_ptr<CQVXGroupObject> group, CKD_PointW topLeft) override
    {
        std::vector<CKD_LayerObjBase*> leaves;
        group->CollectMembers(leaves);
        int pictures = 0;
        for (const CKD_LayerObjBase* leaf : leaves)
            pictures += leaf->IsPicture() ? 1 : 0;
        // Both limits are tested before anything is added, so a refusal leaves the page untouched.
        // With 98 objects and a maximum of 100, a group of two leaves fits and one of three is
        // refused.
        if (working->GetObjectCount() + int(leaves.size()) > working->GetMaxObjectCount() ||
            working->GetPictureCount() + pictures > working->GetMaxPictureCount()) {
            // No leaf belongs to the page yet, so the group is disposed of together with its
            // members here.
            CQVXGroupObject::DeleteWithMembers(std::move(group));
            return false;
        }
        // One shift, taken from the group's own rectangle, is used for all leaves and so keeps
        // their positions relative to each other.
        const double dx = topLeft.x - group->rect.left;
        const double dy = topLeft.y - group->rect.top;
        for (CKD_LayerObjBase* leaf : leaves) {
            Offset(*leaf, dx, dy);
            // The raw leaf pointer is wrapped so that the page becomes its owner; the index is
            // kept for TakePastedIndices.
            pasted.push_back(working->AddObject(std::unique_ptr<CKD_LayerObjBase>(leaf)));
        }
        group->Offset(CKD_PointW(dx, dy));
        working->AddGroup(std::move(group));
        return true;
    }
    std::vector<int> TakePastedIndices() override
    {
        std::vector<int> taken;
        // The swap hands over the indices and empties the list, so each paste is reported once and
        // a second call returns nothing.
        taken.swap(pasted);
        return taken;
    }
    void PasteEffects(const CKD_LayerObjBase&) override { calls.push_back("PasteEffects"); }

    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& call : calls)
            n += call == name ? 1 : 0;
        return n;
    }

    bool active = false;
    CQVXLayerManagerList history;
    std::unique_ptr<CQVXLayerManager> working;
    CKD_LayerSelection selection;
    int current = -1;
    double zoom = -1.0;
    int rulerUnit = 1;
    TQVXGuideLineSet guides;
    std::vector<std::string> calls;
    // Shared by gaps, angles, offsets and percentages; each call that sets it overwrites the last.
    double lastValue = 0.0;
    CKD_RectW lastRect;
    int lastCode = -1;
    int lastMode = -1;
    // What the field operations answer in *changed.
    int answerChanged = 1;
    int matchChanges = 0;
    int refusePastesAfter = -1;
    int pastesTaken = 0;
    std::vector<int> pasted;

private:
    // R must be one of the public base interfaces, as the pointer is converted to it implicitly.
    // The const_cast is needed because the getters are const but hand out roles that can change
    // the page.
    template <class R>
    R* Role() const
    {
        return active ? const_cast<CFakeFrameActivePage*>(this) : nullptr;
    }
    static void Offset(CKD_LayerObjBase& object, double dx, double dy)
    {
        object.rect.Offset(dx, dy);
        // A line keeps its end points apart from its rectangle, so both must move by the same
        // amount or they would no longer agree.
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object)) {
            line->beginX += dx;
            line->beginY += dy;
            line->endX += dx;
            line->endY += dy;
        }
    }
    void Reload()
    {
        std::unique_ptr<CKD_LayerManager> state = history.GetCurrent(true);
        // The history hands out the base type; the cast relies on its states being
        // CQVXLayerManager objects, as those pushed here are. The old working copy is destroyed,
        // so pointers from GetWorkingPage or a selected object list do not survive Open, Undo or
        // Redo.
        working.reset(static_cast<CQVXLayerManager*>(state.release()));
    }
    void Step(bool undo)
    {
        // With no state to move to, the working copy and its uncommitted changes are kept.
        if (!(undo ? history.CanUndo() : history.CanRedo()))
            return;
        // Has to be read before Reload, which replaces the working copy.
        const int before = working->GetObjectCount();
        if (undo)
            history.Undo();
        else
            history.Redo();
        Reload();
        // The selection holds indices, which may no longer fit once the number of objects differs.
        // Undoing a paste from 5 objects to 4 clears it; undoing a change that leaves 5 objects
        // keeps it.
        if (working->GetObjectCount() != before) {
            selection.Clear();
            current = -1;
        }
    }
};
