#include "frame/CFrameAlignCommands.h"

#include "dialogs/CDialogInterval.h"
#include "editor/IQVXAlignOperations.h"
#include "editor/IQVXArrangeOperations.h"
#include "foundation/ProgramMessages.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameActivePage.h"
#include "frame/IFrameEditSettings.h"
#include "frame/IFramePageDisplay.h"
#include "frame/IFramePageHistory.h"
#include "frame/IFramePageSelection.h"
#include "frame/TFrameEditState.h"
#include "model/CQVXBox.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "ui/UiServices.h"

#include <QWidget>

namespace {

constexpr int kAlignCommands[] = {ID_QVX_ALIGN_LEFT,  ID_QVX_ALIGN_HCENTER,  ID_QVX_ALIGN_RIGHT,
                                  ID_QVX_ALIGN_TOP,   ID_QVX_ALIGN_VCENTER, ID_QVX_ALIGN_BOTTOM,
                                  ID_QVX_DISTRIBUTE_HORZ, ID_QVX_DISTRIBUTE_VERT};
constexpr int kMatchCommands[] = {ID_QVX_MATCH_WIDTH, ID_QVX_MATCH_HEIGHT, ID_QVX_MATCH_SIZE};

} // namespace

CFrameAlignCommands::CFrameAlignCommands(IFrameActivePage& page, const IFrameOptions& options,
                                         const TFrameEditState& state, std::function<QWidget*()> alignBar,
                                         QWidget* dialogParent)
    : m_page(page), m_options(options), m_state(state), m_alignBar(std::move(alignBar)), m_dialogParent(dialogParent)
{
}

// The handlers capture this object by pointer, so it has to outlive the table's use of them. The
// command id is captured by value, because the loop variable is gone by the time a handler runs.
void CFrameAlignCommands::Register(CFrameCommandTable& table)
{
    for (int command : kAlignCommands)
        table.insert(command, [this, command] { OnAlignCommand(command); });
    for (int command : kMatchCommands)
        table.insert(command, [this, command] { OnMatchSize(command); });
    table.insert(ID_QVX_INTERVAL_VERT, [this] { OnInterval(true); });
    table.insert(ID_QVX_INTERVAL_HORZ, [this] { OnInterval(false); });
    table.insert(ID_QVX_AUTO_ADJUST, [this] { OnAutoAdjust(); });
    table.insert(ID_QVX_VIEW_ALIGN_TOOLBAR, [this] { OnToggleAlignToolbar(); });
}

void CFrameAlignCommands::UpdateCommands(const UpdateSink& apply) const
{
    const bool pageWindow = m_page.GetPageSelection() != nullptr;
    // Built once and used for all the commands below, so they are judged by the same selection.
    const std::vector<TQVXArrangeItem> items = GetArrangeItems();
    for (int command : {ID_QVX_ALIGN_LEFT, ID_QVX_ALIGN_HCENTER, ID_QVX_ALIGN_RIGHT, ID_QVX_ALIGN_TOP,
                        ID_QVX_ALIGN_VCENTER, ID_QVX_ALIGN_BOTTOM, ID_QVX_INTERVAL_VERT, ID_QVX_INTERVAL_HORZ})
        apply(command, {true, pageWindow && IsArrangeEnabled(items, 2)});
    // Distribution is asked with 3 where alignment is asked with 2: two objects have a single gap
    // between them, which leaves nothing to even out.
    for (int command : {ID_QVX_DISTRIBUTE_HORZ, ID_QVX_DISTRIBUTE_VERT})
        apply(command, {true, pageWindow && IsArrangeEnabled(items, 3)});
    for (int command : kMatchCommands)
        apply(command, {true, pageWindow && IsMatchSizeEnabled(items)});
}

// Reduces the selection to the facts the enabling rules need. Entries without an object are left
// out, so the result can be shorter than the selection, and it is empty without an active page.
std::vector<TQVXArrangeItem> CFrameAlignCommands::GetArrangeItems() const
{
    std::vector<TQVXArrangeItem> items;
    IFramePageSelection* selection = m_page.GetPageSelection();
    if (!selection)
        return items;
    std::vector<TQVXLayerObjWithIndex> selected;
    selection->GetSelectedObjectList(selected);
    const int current = selection->GetCurrentObjectIndex();
    for (const TQVXLayerObjWithIndex& o : selected) {
        if (!o.object)
            continue;
        TQVXArrangeItem item;
        item.kind = o.object->typeCode;
        item.locked = IsObjectLocked(*o.object);
        // True only for a box that has a template box whose `movable` is 0. A box without a
        // template box gets false, and objects of other classes keep the item's default.
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(o.object))
            item.fixedTemplateBox = box->templateBox && box->templateBox->movable == 0;
        // The current object is recognised by its index on the page; when the current index is -1,
        // no selected object with a valid index is marked.
        item.current = o.index == current;
        items.push_back(item);
    }
    return items;
}

// Each id maps to one operation, and an unknown id does nothing. Unlike OnMatchSize, this handler
// makes no commit of its own.
void CFrameAlignCommands::OnAlignCommand(int command)
{
    IQVXAlignOperations* align = m_page.GetAlignOperations();
    if (!align)
        return;
    switch (command) {
    case ID_QVX_ALIGN_LEFT: align->AlignLeft(); break;
    case ID_QVX_ALIGN_HCENTER: align->AlignHorzCenter(); break;
    case ID_QVX_ALIGN_RIGHT: align->AlignRight(); break;
    case ID_QVX_ALIGN_TOP: align->AlignTop(); break;
    case ID_QVX_ALIGN_VCENTER: align->AlignVertCenter(); break;
    case ID_QVX_ALIGN_BOTTOM: align->AlignBottom(); break;
    case ID_QVX_DISTRIBUTE_HORZ: align->DistributeHorz(); break;
    case ID_QVX_DISTRIBUTE_VERT: align->DistributeVert(); break;
    default: break;
    }
}

// Matching the size runs the width and height steps one after the other and commits once, so a
// single undo takes back both.
void CFrameAlignCommands::OnMatchSize(int command)
{
    IQVXArrangeOperations* arrange = m_page.GetArrangeOperations();
    IFramePageHistory* history = m_page.GetPageHistory();
    if (!arrange || !history)
        return;
    // Both start at zero, so a dimension the command does not ask for counts as unchanged in the
    // test below.
    int width = 0;
    int height = 0;
    if (command == ID_QVX_MATCH_WIDTH || command == ID_QVX_MATCH_SIZE)
        arrange->MatchWidthToCurrent(&width);
    if (command == ID_QVX_MATCH_HEIGHT || command == ID_QVX_MATCH_SIZE)
        arrange->MatchHeightToCurrent(&height);
    // Nothing changed, no undo state.
    if (width || height)
        history->CommitChange(false);
}

void CFrameAlignCommands::OnInterval(bool vertical)
{
    IQVXArrangeOperations* arrange = m_page.GetArrangeOperations();
    IFramePageSelection* selection = m_page.GetPageSelection();
    IFramePageDisplay* display = m_page.GetPageDisplay();
    if (!arrange || !selection || !display)
        return;
    CQVXLayerManager* page = selection->GetWorkingPage();
    const int unit = display->GetRulerUnit();
    CDialogInterval dialog(vertical ? 1 : 0, unit, m_dialogParent);
    if (dialog.DoModal() != IDOK)
        return;
    TQVXGapContext context;
    context.rulerUnit = unit;
    context.dpi = page->GetPageDpi();
    context.pageWidth = page->GetPageWidth();
    context.pageHeight = page->GetPageHeight();
    context.pageUnit = page->GetUnit();
    context.percentWord = FrameMessageText(m_options, kMsgUnitPercent);
    const std::optional<double> gap = GapFromText(dialog.m_strValue, vertical, context);
    if (!gap)
        return;
    if (vertical)
        arrange->SetVertInterval(*gap);
    else
        arrange->SetHorzInterval(*gap);
}

void CFrameAlignCommands::OnAutoAdjust()
{
    if (IFrameEditSettings* settings = m_state.settings)
        settings->SetAutoAdjust(!settings->IsAutoAdjust());
}

void CFrameAlignCommands::OnToggleAlignToolbar()
{
    QWidget* dock = m_alignBar ? m_alignBar() : nullptr;
    if (!dock)
        return;
    // Asks isHidden and not isVisible, because a bar that was never hidden itself is also not
    // visible while its parent window is hidden.
    if (!dock->isHidden()) {
        dock->hide();
    } else {
        dock->show();
        // Showing alone can leave the bar behind others it shares its place with, so it is brought
        // to the front too.
        dock->raise();
    }
}
