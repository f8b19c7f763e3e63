#pragma once
// The Edit menu's commands on the active page: undo and redo, the copy
// buffer (copy, cut, paste, paste effects), delete, turning the selection and
// select all. The buffer is the open book's, in pixel units; the page's
// operations do the editing and the group commits each command once. Roles
// and widgets are not owned and outlive the group.

#include "frame/CFrameCommandTable.h"

#include <functional>

class CMenuExtention;
class IFrameActivePage;
struct TFrameEditState;

class CFrameEditCommands : public IFrameCommandGroup {
public:
    // propertyBar: the property tool bar, whose focused combo takes Delete;
    // null before it is built.
    CFrameEditCommands(IFrameActivePage& page, const TFrameEditState& state,
                       std::function<CMenuExtention*()> propertyBar);

    void Register(CFrameCommandTable& table) override;

    void OnUndo();
    void OnRedo();
    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnPasteEffects();
    // Delete: the focused combo's text first, else the selection.
    void OnDelete();
    void OnDeleteSelection();
    void OnRotate(int degrees);
    void OnSelectAll();

private:
    IFrameActivePage& m_page;
    const TFrameEditState& m_state;
    std::function<CMenuExtention*()> m_propertyBar;
    // Pastes since the last copy: each lands a step further.
    int m_pasteCount = 1;
};
