#pragma once
// The application side of the image-effect panel for tests: preset lists held
// in memory by kind, and last-used values for every object kind at once when set.

#include "dialogs/effects/IQVXEffectPanelHost.h"

#include <map>
#include <optional>

class CFakeEffectPanelHost : public IQVXEffectPanelHost {
public:
    QStringList GetEffectPresetList(int kind) const override
    {
        const auto found = lists.find(kind);
        return found == lists.end() ? QStringList() : found->second;
    }
    void SetEffectPresetList(int kind, const QStringList& entries) override { lists[kind] = entries; }
    bool GetLastEffectValues(const CKD_LayerObjBase&, SEffectLastValues* out) const override
    {
        if (!last)
            return false;
        *out = *last;
        return true;
    }

    std::map<int, QStringList> lists;
    std::optional<SEffectLastValues> last;
};
