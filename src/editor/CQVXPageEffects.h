#pragma once
// CQVXPageEffects: the effect commands of the page being edited: presets
// from the preset files, the cancels of one effect or of all, the
// image-effect panel, and putting an image back untrimmed and unturned.
// The targets are the objects of the session's effective selection in layer
// order. Every command changes the working copy through CQVXObjectEffect
// and commits at most one state.
//
// Ownership: the session, the settings and the canvas outlive it (none
// owned). No object pointer of the working copy is kept between commands.

#include "editor/IQVXPageCommands.h"
#include "editor/SQVXEffectPanelRequest.h"
#include "model/IQVXEffectRedraw.h"

#include <functional>

class CQVXPageSession;
class IQVXPageCanvas;
class IQVXPageViewSettings;

class CQVXPageEffects final : public IQVXPageCommands, private IQVXEffectRedraw {
public:
    // The panel answers IDOK or IDCANCEL; without one every request is
    // cancelled.
    using PanelRun = std::function<int(const SQVXEffectPanelRequest& request)>;
    CQVXPageEffects(CQVXPageSession& session, IQVXPageViewSettings& settings, IQVXPageCanvas& canvas,
                    PanelRun panelRun);

    // The window an effect operation redraws.
    IQVXEffectRedraw* GetEffectRedraw() { return this; }

    // Runs the panel on the object; Cancel puts every listed object back,
    // OK commits one state.
    void OpenEffectDialog(UINT page, CKD_LayerObjBase* object, bool apply);
    // The same on the session's current object.
    void OpenEffectDialogOnCurrent(int page);

    // IQVXPageCommands: presets, cancels, the panel's pages and the image
    // restore.
    bool OnCmdMsg(UINT command) override;
    bool OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const override;

private:
    void RedrawEffects() override;
    void ApplyPreset(int kind, UINT index);
    // One cancel over the targets: whether an object changed.
    bool CancelEffect(int kind, bool commit);
    // The five cancels as one state.
    void CancelAllEffects();
    bool TargetsHaveEffect(int kind, bool testCurrent) const;
    // The selected ungrouped image boxes lose their trimming and turn.
    void RestoreImage();
    bool CanRestoreImage() const;

    CQVXPageSession& m_session;
    IQVXPageViewSettings& m_settings;
    IQVXPageCanvas& m_canvas;
    PanelRun m_panelRun;
    bool m_bPanelRunning = false;
};
