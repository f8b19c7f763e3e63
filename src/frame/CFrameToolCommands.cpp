/*
 * Switches the editor's current tool and brings the tool buttons and the property bar into line
 * with it. Register binds one handler to each tool command, and a handler marks its button through
 * CheckToolButton and then writes the tool into the shared edit state. SetPropertyMode reads that
 * state, so the tool has to be stored before it is called. Actions and bars are looked up through
 * callbacks at each use, and a null result skips that part of the work.
 */
#include "frame/CFrameToolCommands.h"

#include "editor/CMenuExtention.h"
#include "editor/IQVXSelectionEdits.h"
#include "frame/EditCommandRules.h"
#include "frame/IFrameActivePage.h"
#include "frame/IFramePageSelection.h"
#include "frame/PropertyCommandRules.h"
#include "frame/TFrameEditState.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QWidget>

namespace {

// Zoom in and zoom out get no handler here, but they are listed so that they can be shown pressed
// along with the zoom tool and released with it.
constexpr int kToolCommands[] = {ID_QVX_TOOL_SELECT, ID_QVX_TOOL_HAND, ID_QVX_TOOL_SHAPE, ID_QVX_TOOL_TEXT,
                                 ID_QVX_TOOL_BACKCOLOR, ID_QVX_TOOL_ZOOM, ID_QVX_ZOOM_IN, ID_QVX_ZOOM_OUT};

} // namespace

// The three callbacks are called without a test, so each must hold a function; only their results
// may be null.
CFrameToolCommands::CFrameToolCommands(IFrameActivePage& page, TFrameEditState& state,
                                       std::function<QAction*(int)> action,
                                       std::function<CMenuExtention*()> propertyBar,
                                       std::function<QWidget*()> toolBar, QWidget* dialogParent)
    : m_page(page), m_state(state), m_action(std::move(action)), m_propertyBar(std::move(propertyBar)),
      m_toolBar(std::move(toolBar)), m_dialogParent(dialogParent)
{
}

void CFrameToolCommands::Register(CFrameCommandTable& table)
{
    table.insert(ID_QVX_TOOL_SELECT, [this] { OnSelectTool(); });
    table.insert(ID_QVX_TOOL_HAND, [this] { OnHandTool(); });
    table.insert(ID_QVX_TOOL_SHAPE, [this] { OnShapeTool(); });
    table.insert(ID_QVX_TOOL_TEXT, [this] { OnTextTool(); });
    table.insert(ID_QVX_TOOL_BACKCOLOR, [this] { OnBackgroundColorTool(); });
    table.insert(ID_QVX_TOOL_ZOOM, [this] { OnZoomTool(); });
    // Actions that do not exist yet are skipped, so they have to be made before Register runs to
    // become checkable here.
    for (int command : kToolCommands)
        if (QAction* action = m_action(command))
            action->setCheckable(true);
}

// A number outside the list, such as the 0 from OnBackgroundColorTool, releases every button
// found.
void CFrameToolCommands::CheckToolButton(int command)
{
    for (int tool : kToolCommands) {
        QAction* action = m_action(tool);
        if (!action)
            continue;
        // The zoom tool keeps its zoom keys pressed with it.
        const bool zoomGroup = command == ID_QVX_TOOL_ZOOM && (tool == ID_QVX_ZOOM_IN || tool == ID_QVX_ZOOM_OUT);
        // Choosing select leaves the background colour button's check as it was.
        if (command == ID_QVX_TOOL_SELECT && tool == ID_QVX_TOOL_BACKCOLOR)
            continue;
        // setChecked does not emit triggered, so marking a button does not run its command again.
        action->setChecked(tool == command || zoomGroup);
    }
}

void CFrameToolCommands::SetPropertyMode(int mode)
{
    if (CMenuExtention* bar = m_propertyBar()) {
        bar->SetSelectTool(m_state.tool == QVXTOOL_SELECT);
        bar->SetMode(mode);
    }
}

int CFrameToolCommands::SelectionMode() const
{
    // Without a page selection the mode is 0; an empty selection still goes through
    // PropertyModeForSelection.
    IFramePageSelection* selection = m_page.GetPageSelection();
    if (!selection)
        return 0;
    std::vector<TQVXLayerObjWithIndex> selected;
    selection->GetSelectedObjectList(selected);
    std::vector<const CKD_LayerObjBase*> objects;
    for (const TQVXLayerObjWithIndex& o : selected)
        objects.push_back(o.object);
    return PropertyModeForSelection(objects);
}

void CFrameToolCommands::OnSelectTool()
{
    if (m_toolBar()) {
        if (QAction* zoom = m_action(ID_QVX_TOOL_ZOOM))
            zoom->setVisible(true);
    }
    CheckToolButton(ID_QVX_TOOL_SELECT);
    // A running text edit is ended while the old tool is still the current one.
    if (IQVXSelectionEdits* edits = m_page.GetSelectionEdits())
        edits->EndTextEdit();
    m_state.tool = QVXTOOL_SELECT;
    // The mode comes from what is selected now, not from a fixed number as with the other tools.
    SetPropertyMode(SelectionMode());
    if (CMenuExtention* bar = m_propertyBar())
        bar->EnableShapeButtons();
}

void CFrameToolCommands::OnHandTool()
{
    CheckToolButton(ID_QVX_TOOL_HAND);
    if (IQVXSelectionEdits* edits = m_page.GetSelectionEdits())
        edits->EndTextEdit();
    m_state.tool = QVXTOOL_HAND;
    m_state.previousTool = QVXTOOL_HAND;
}

// The shape drawn is the one whose button is checked on the property bar. With no bar or no
// checked shape, the tool becomes QVXTOOL_NONE and the bar keeps its colour and mode.
void CFrameToolCommands::OnShapeTool()
{
    CheckToolButton(ID_QVX_TOOL_SHAPE);
    if (IQVXSelectionEdits* edits = m_page.GetSelectionEdits())
        edits->EndTextEdit();
    if (IFramePageSelection* selection = m_page.GetPageSelection())
        selection->SelectLayerObject(-1, false);
    CMenuExtention* bar = m_propertyBar();
    int tool = QVXTOOL_NONE;
    // -1 means no shape was found; rectangle and ellipse share mode 3, and a line takes 4.
    int mode = -1;
    if (bar) {
        if (bar->IsChecked(IDC_PROP_SHAPE_RECT)) {
            tool = QVXTOOL_RECTANGLE;
            mode = 3;
        } else if (bar->IsChecked(IDC_PROP_SHAPE_ELLIPSE)) {
            tool = QVXTOOL_ELLIPSE;
            mode = 3;
        } else if (bar->IsChecked(IDC_PROP_SHAPE_LINE)) {
            tool = QVXTOOL_LINE;
            mode = 4;
        }
    }
    m_state.tool = tool;
    if (bar && mode >= 0) {
        bar->SetColor(bar->m_crShape);
        SetPropertyMode(mode);
    }
    if (bar)
        bar->EnableShapeButtons();
}

void CFrameToolCommands::OnTextTool()
{
    // Choosing the text tool again must not drop the selection or reset the colour and the
    // vertical text setting.
    if (m_state.tool == QVXTOOL_TEXT)
        return;
    CheckToolButton(ID_QVX_TOOL_TEXT);
    if (IFramePageSelection* selection = m_page.GetPageSelection())
        selection->SelectLayerObject(-1, false);
    m_state.tool = QVXTOOL_TEXT;
    if (CMenuExtention* bar = m_propertyBar()) {
        bar->SetColor(bar->m_crText);
        SetPropertyMode(2);
        bar->SetVerticalText(false);
    }
}

void CFrameToolCommands::OnBackgroundColorTool()
{
    CheckToolButton(0);
    // repaint draws at once, so the released buttons are visible before the colour dialog takes
    // over.
    if (QWidget* toolBar = m_toolBar())
        toolBar->repaint();
    CMenuExtention* bar = m_propertyBar();
    if (bar)
        bar->SetColor(bar->m_crBackground);
    m_state.tool = QVXTOOL_BACKCOLOR;
    SetPropertyMode(5);
    // A separate copy takes the dialog's answer, so cancelling leaves the stored background colour
    // untouched.
    COLORREF chosen = m_state.backgroundColor;
    // The flag is 1 just while SelectColor runs and must be cleared on both outcomes, hence before
    // the result is looked at.
    m_state.colorDialog = 1;
    // With no UI service the result is false and is handled like a cancelled dialog.
    const bool ok = m_state.ui && m_state.ui->SelectColor(m_state.backgroundColor, m_dialogParent, 0, &chosen);
    m_state.colorDialog = 0;
    if (ok) {
        m_state.backgroundColor = chosen;
        if (bar) {
            bar->m_crBackground = chosen;
            bar->SetColor(chosen);
        }
        if (m_dialogParent)
            m_dialogParent->update();
    } else {
        // A cancelled choice falls back to the select tool, while an accepted one leaves
        // QVXTOOL_BACKCOLOR current.
        OnSelectTool();
    }
}

void CFrameToolCommands::OnZoomTool()
{
    // A hidden zoom action is shown again before it is marked as pressed.
    if (QAction* zoom = m_action(ID_QVX_TOOL_ZOOM))
        zoom->setVisible(true);
    CheckToolButton(ID_QVX_TOOL_ZOOM);
    m_state.tool = QVXTOOL_ZOOM;
    SetPropertyMode(7);
}
