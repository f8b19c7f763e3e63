#pragma once
// CQVXPageEdits: the edits of a page-editing session's selection that the
// frame's edit commands and the context menu ask for: deleting, turning,
// clearing the page, pasting the current book's clipboard at the paste point,
// pasting buffered objects and their effects. Objects pasted for the frame
// keep their indices here until the frame takes them and commits. The
// decisions are in ClipboardRules; points of the paste are page units.
//
// Ownership: works on the session it is built for (not owned), which owns it.

#include "editor/IQVXPageCommands.h"
#include "editor/IQVXSelectionEdits.h"

#include <memory>
#include <vector>

class CQVXPageSession;

class CQVXPageEdits : public IQVXSelectionEdits {
public:
    explicit CQVXPageEdits(CQVXPageSession& session) : m_session(session) {}

    // IQVXSelectionEdits
    void DeleteSelectedObjects() override;
    void RotateSelection(int degrees) override;
    // The in-place editor ends itself when it loses the keyboard: nothing
    // is left to do on the working copy.
    void EndTextEdit() override {}
    bool MovePastedObjectTo(std::unique_ptr<CKD_LayerObjBase> object, CKD_PointW topLeft) override;
    bool AddPastedGroup(std::unique_ptr<CQVXGroupObject> group, CKD_PointW topLeft) override;
    std::vector<int> TakePastedIndices() override;
    void PasteEffects(const CKD_LayerObjBase& source) override;

    // Pastes the current book's clipboard with its top-left at the paste point.
    void OnPasteAtPoint();
    // Everything but explanation objects leaves the page; one state.
    void ClearPageObjects();
    TQVXCommandUpdate OnUpdateCopyObjects() const;
    TQVXCommandUpdate OnUpdateCutObjects() const;
    TQVXCommandUpdate OnUpdatePasteObjects() const;
    TQVXCommandUpdate OnUpdatePasteEffects() const;

private:
    // A copy of a clipboard entry placed on the working copy; its index is
    // added to the pasted ones.
    bool AddPastedCopy(std::unique_ptr<CKD_LayerObjBase> copy);

    CQVXPageSession& m_session;
    // Objects pasted into the working copy and not yet committed.
    std::vector<int> m_pastedIndices;
};
