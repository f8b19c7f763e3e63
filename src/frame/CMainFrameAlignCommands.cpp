// The alignment toolbar's commands, the automatic-adjustment switch and the
// command that shows the alignment toolbar. The page view arranges the
// objects; the frame decides when a command may run (rules A and B) and
// reads the gap.

#include "frame/CMainFrame.h"

#include "dialogs/CDialogInterval.h"
#include "editor/CQVXImageWnd.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameEditSettings.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVXBox.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "ui/UiServices.h"

#include <QDockWidget>
#include <QToolBar>

// Reduces the selection to the few facts per object that the alignment rules look at. The list is
// empty both without an edit view and without a selection, and it keeps the order the view
// reports. Null objects are skipped, so it can be shorter than the selection.
std::vector<TQVXArrangeItem> CMainFrame::GetArrangeItems() const
{
    std::vector<TQVXArrangeItem> items;
    CQVXImageWnd* view = GetActiveEditView();
    if (!view)
        return items;
    std::vector<TQVXLayerObjWithIndex> selected;
    view->GetSelectedObjectList(selected);
    const int current = view->GetCurrentObjectIndex();
    for (const TQVXLayerObjWithIndex& o : selected) {
        if (!o.object)
            continue;
        TQVXArrangeItem item;
        item.kind = o.object->typeCode;
        item.locked = IsObjectLocked(*o.object);
        // Only a box with a template box whose movable value is 0 counts as fixed. A box without a
        // template box gets false, and other kinds keep the field's default.
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(o.object))
            item.fixedTemplateBox = box->templateBox && box->templateBox->movable == 0;
        item.current = o.index == current;
        items.push_back(item);
    }
    return items;
}

void CMainFrame::OnAlignCommand(UINT command)
{
    CQVXImageWnd* view = GetActiveEditView();
    if (!view)
        return;
    switch (command) {
    case ID_QVX_ALIGN_LEFT: view->AlignLeft(); break;
    case ID_QVX_ALIGN_HCENTER: view->AlignHorzCenter(); break;
    case ID_QVX_ALIGN_RIGHT: view->AlignRight(); break;
    case ID_QVX_ALIGN_TOP: view->AlignTop(); break;
    case ID_QVX_ALIGN_VCENTER: view->AlignVertCenter(); break;
    case ID_QVX_ALIGN_BOTTOM: view->AlignBottom(); break;
    case ID_QVX_DISTRIBUTE_HORZ: view->DistributeHorz(); break;
    case ID_QVX_DISTRIBUTE_VERT: view->DistributeVert(); break;
    default: break;
    }
}

void CMainFrame::OnMatchSize(UINT command)
{
    CQVXImageWnd* view = GetActiveEditView();
    if (!view)
        return;
    int width = 0;
    int height = 0;
    // The match-size command passes both tests, so it changes width and then height but still ends
    // in a single commit below. The size that isn't asked for stays 0.
    if (command == ID_QVX_MATCH_WIDTH || command == ID_QVX_MATCH_SIZE)
        view->MatchWidthToCurrent(&width);
    if (command == ID_QVX_MATCH_HEIGHT || command == ID_QVX_MATCH_SIZE)
        view->MatchHeightToCurrent(&height);
    // Nothing changed, no undo state.
    if (width || height)
        view->CommitChange(false);
}

void CMainFrame::OnInterval(bool vertical)
{
    CQVXImageWnd* view = GetActiveEditView();
    if (!view)
        return;
    // GetActiveEditView returns only views that have a working page, so page needs no null test
    // here.
    CQVXLayerManager* page = view->GetWorkingPage();
    const int unit = view->GetRulerUnit();
    CDialogInterval dialog(vertical ? 1 : 0, unit, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The gap is converted with the same ruler unit the dialog was opened with, plus the page's
    // own size, unit and resolution.
    TQVXGapContext context;
    context.rulerUnit = unit;
    context.dpi = page->GetPageDpi();
    context.pageWidth = page->GetPageWidth();
    context.pageHeight = page->GetPageHeight();
    context.pageUnit = page->GetUnit();
    context.percentWord = MessageOrEmpty(kUnitWordPercent);
    const std::optional<double> gap = GapFromText(dialog.m_strValue, vertical, context);
    // This tests whether a value is present, not its size: a gap of 0 is still passed on, while
    // text that yields no gap leaves the objects alone.
    if (!gap)
        return;
    if (vertical)
        view->SetVertInterval(*gap);
    else
        view->SetHorzInterval(*gap);
}

void CMainFrame::OnAutoAdjust()
{
    if (m_editSettings)
        m_editSettings->SetAutoAdjust(!m_editSettings->IsAutoAdjust());
}

void CMainFrame::OnToggleAlignToolbar()
{
    // The toolbar's parent is what gets shown and hidden, so a toolbar without a parent makes the
    // command do nothing.
    QWidget* dock = m_alignToolBar ? m_alignToolBar->parentWidget() : nullptr;
    if (!dock)
        return;
    // isHidden asks about the dock's own state, not whether it can be seen on screen.
    // GetEditCommandState uses the same test for the command's check mark, so change both
    // together.
    if (!dock->isHidden()) {
        dock->hide();
    } else {
        dock->show();
        dock->raise();
    }
}
