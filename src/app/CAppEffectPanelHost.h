#pragma once
// The application's side of the image-effect panel: the effect preset lists
// it keeps for the run and the effect values last stored per object kind.

#include "dialogs/effects/IQVXEffectPanelHost.h"

class CQVXEffectPresetLists;
class CQVXLastEffectValues;

class CAppEffectPanelHost : public IQVXEffectPanelHost {
public:
    // Neither is owned; both outlive the host.
    CAppEffectPanelHost(CQVXEffectPresetLists& lists, const CQVXLastEffectValues& last);

    QStringList GetEffectPresetList(int kind) const override;
    void SetEffectPresetList(int kind, const QStringList& entries) override;
    bool GetLastEffectValues(const CKD_LayerObjBase& object, SEffectLastValues* out) const override;

private:
    CQVXEffectPresetLists& m_lists;
    const CQVXLastEffectValues& m_last;
};
