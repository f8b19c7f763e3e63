#pragma once
// The application's side of the image-effect panel: the effect preset lists
// it keeps for the run, the effect values last stored per object kind and the
// swatch profiles of the main frame's book.

#include "dialogs/effects/IQVXEffectPanelHost.h"

class CQuentarisZuzav2App;
class CQVXEffectPresetLists;
class CQVXLastEffectValues;

class CAppEffectPanelHost : public IQVXEffectPanelHost {
public:
    // None is owned; all outlive the host. Without the application the
    // swatches are shown unconverted.
    CAppEffectPanelHost(CQVXEffectPresetLists& lists, const CQVXLastEffectValues& last, CQuentarisZuzav2App* app);

    QStringList GetEffectPresetList(int kind) const override;
    void SetEffectPresetList(int kind, const QStringList& entries) override;
    bool GetLastEffectValues(const CKD_LayerObjBase& object, SEffectLastValues* out) const override;
    TQVXSwatchProfiles GetSwatchProfiles() const override;

private:
    CQVXEffectPresetLists& m_lists;
    const CQVXLastEffectValues& m_last;
    CQuentarisZuzav2App* m_app;
};
