#pragma once
// The widget a page session shows its page on, for sessions built without a
// page view: it keeps the working copy and the selection it was last shown,
// logs the notices in order, maps client pixels to page units by a fixed
// origin and zoom (given to each new copy), and has no trackers (as a view before its first paint of
// a page).

#include "editor/IQVXOperationView.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"
#include "model/CQVXLayerManager.h"

#include <vector>

class CFakeSessionCanvas : public IQVXPageCanvas, public IQVXPageMapping, public IQVXOperationView {
public:
    enum class Call {
        CancelDrags,
        Reloaded,
        Attached,
        Redraw,
        RedrawNow,
        Selection,
        CreateTrackers,
        Repaint,
        Focus,
        GroupAngle,
        RectValues,
        EffectDialog,
    };

    // ----- IQVXPageCanvas
    void ShowWorkingCopy(CQVXLayerManager* page) override { shownPage = page; }
    void ShowSelection(const CKD_LayerSelection& selection, int current, EQVXSelectionShown how) override
    {
        shownSelection = selection;
        shownCurrent = current;
        lastShown = how;
        log.push_back(Call::Selection);
    }
    void CancelDragsForReload() override { log.push_back(Call::CancelDrags); }
    // As the view applies its zoom to each new copy.
    void OnWorkingCopyReloaded() override
    {
        if (shownPage)
            shownPage->SetZoom(zoom);
        log.push_back(Call::Reloaded);
    }
    void OnPageAttached(TQVXGuideLineSet* guides, bool) override
    {
        attachedGuides = guides;
        log.push_back(Call::Attached);
    }
    void Redraw(bool now) override { log.push_back(now ? Call::RedrawNow : Call::Redraw); }
    void RepaintPage(bool) override { log.push_back(Call::Repaint); }
    void CreateTrackers() override { log.push_back(Call::CreateTrackers); }
    void TakeFocus() override { log.push_back(Call::Focus); }
    bool CommitPendingWheelScaling() override { return false; }
    void ClearHoverMark() override {}

    // ----- IQVXPageMapping
    CKD_PointW ClientToPage(double x, double y) const override
    {
        return CKD_PointW((x - originX) / zoom, (y - originY) / zoom);
    }
    CKD_PointW PageToClient(double x, double y) const override
    {
        return CKD_PointW(x * zoom + originX, y * zoom + originY);
    }
    CKD_PointW PageOrigin() const override { return CKD_PointW(originX, originY); }
    const CKD_RectTrackerBase* Tracker(int) const override { return nullptr; }

    // ----- IQVXOperationView
    void SetGroupAngle(int, double) override { log.push_back(Call::GroupAngle); }
    void ShowRectValues(const CKD_RectW&, double, double, int) override { log.push_back(Call::RectValues); }
    int GetRulerUnit() const override { return rulerUnit; }
    void OpenEffectDialog(int) override { log.push_back(Call::EffectDialog); }

    int Count(Call call) const
    {
        int n = 0;
        for (Call c : log)
            n += c == call ? 1 : 0;
        return n;
    }

    // The mapping: the page's top-left corner in client pixels, client pixels per page unit.
    double originX = 0.0;
    double originY = 0.0;
    double zoom = 1.0;
    int rulerUnit = 0;  // none chosen, as a new view

    CQVXLayerManager* shownPage = nullptr;
    CKD_LayerSelection shownSelection;
    int shownCurrent = -1;
    EQVXSelectionShown lastShown = EQVXSelectionShown::Quiet;
    TQVXGuideLineSet* attachedGuides = nullptr;
    std::vector<Call> log;
};
