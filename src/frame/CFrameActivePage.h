#pragma once
// The frame's active page window as the edit commands' roles: the page
// session's operation roles, and selection, history and display over the
// view and its window. Every call goes to the window active at that moment;
// without one the getters answer null and nothing else is called.

#include "frame/IFrameActivePage.h"
#include "frame/IFramePageDisplay.h"
#include "frame/IFramePageHistory.h"
#include "frame/IFramePageSelection.h"

#include <functional>

class CDocumentWnd;
class CQVXImageWnd;

class CFrameActivePage : public IFrameActivePage,
                         public IFramePageSelection,
                         public IFramePageHistory,
                         public IFramePageDisplay {
public:
    // The active page window, or null (the windows are not owned).
    explicit CFrameActivePage(std::function<CDocumentWnd*()> activeWindow);

    // The active window's view, while it edits a page.
    CQVXImageWnd* GetView() const;

    // IFrameActivePage
    IFramePageSelection* GetPageSelection() const override;
    IFramePageHistory* GetPageHistory() const override;
    IFramePageDisplay* GetPageDisplay() const override;
    IQVXAlignOperations* GetAlignOperations() const override;
    IQVXArrangeOperations* GetArrangeOperations() const override;
    IQVXFieldOperations* GetFieldOperations() const override;
    IQVXSelectionEdits* GetSelectionEdits() const override;

    // IFramePageSelection
    CQVXLayerManager* GetWorkingPage() const override;
    void GetSelectedObjectList(std::vector<TQVXLayerObjWithIndex>& list) const override;
    int GetCurrentObjectIndex() const override;
    CKD_LayerSelection GetSelection() const override;
    bool HasUnlockedSelection() const override;
    void SelectLayerObject(int index, bool add) override;
    void SetSelectionSet(const CKD_LayerSelection& selection) override;

    // IFramePageHistory
    bool CanUndo() const override;
    bool CanRedo() const override;
    void Undo() override { StepHistory(true); }
    void Redo() override { StepHistory(false); }
    void CommitChange(bool sendReload) override;
    void CommitNewObjects(bool commit, bool notify) override;

    // IFramePageDisplay
    double GetZoom() const override;
    bool IsFitToWindow() const override;
    void SetZoom(double scale) override;
    int GetRulerUnit() const override;
    const TQVXGuideLineSet* GetGuideLines() const override;
    bool IsGroupTrackedAsWhole(const CKD_LayerObjBase* object) const override;
    void Repaint() override;

private:
    void StepHistory(bool undo);
    // This object as one of its roles while a page is active, else null.
    template <class Role>
    Role* WhileActive() const;

    std::function<CDocumentWnd*()> m_activeWindow;
};
