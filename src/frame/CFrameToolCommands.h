#pragma once
// The tools tool bar's commands: select, hand, shape, text, background
// colour and zoom. A tool becomes the current tool of the edit state, its
// button the only checked one, and the property tool bar shows the tool's
// mode. Roles and widgets are not owned and outlive the group.

#include "frame/CFrameCommandTable.h"

#include <functional>

class CMenuExtention;
class IFrameActivePage;
class QAction;
class QWidget;
struct TFrameEditState;

class CFrameToolCommands : public IFrameCommandGroup {
public:
    // action: the frame's action of a command (null when it has none);
    // propertyBar and toolBar: null before they are built; dialogParent: the
    // colour dialog's parent.
    CFrameToolCommands(IFrameActivePage& page, TFrameEditState& state, std::function<QAction*(int)> action,
                       std::function<CMenuExtention*()> propertyBar, std::function<QWidget*()> toolBar,
                       QWidget* dialogParent);

    void Register(CFrameCommandTable& table) override;

    void OnSelectTool();
    void OnHandTool();
    void OnShapeTool();
    void OnTextTool();
    void OnBackgroundColorTool();
    void OnZoomTool();
    // The property tool bar in a mode, told whether the select tool is on.
    void SetPropertyMode(int mode);
    // The mode the selected objects ask for.
    int SelectionMode() const;

private:
    // The tools tool bar's checks: only the command's button.
    void CheckToolButton(int command);

    IFrameActivePage& m_page;
    TFrameEditState& m_state;
    std::function<QAction*(int)> m_action;
    std::function<CMenuExtention*()> m_propertyBar;
    std::function<QWidget*()> m_toolBar;
    QWidget* m_dialogParent;
};
