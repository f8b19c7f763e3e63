#pragma once
// The application side of the image-effect panel for tests: preset lists held
// in memory by kind, last-used values for every object kind at once when set,
// and the swatch profiles as a plain field.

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

    TQVXSwatchProfiles GetSwatchProfiles() const override { return profiles; }

    std::map<int, QStringList> lists;
    TQVXSwatchProfiles profiles; // no book, no profile files: no conversion
    std::optional<SEffectLastValues> last;
};
