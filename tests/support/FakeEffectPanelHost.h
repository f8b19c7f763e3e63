#pragma once
// The application side of the image-effect panel for tests: preset lists held
// in memory by kind (of the application's kinds only), last-used values for
// every object kind that has them (image boxes, rectangles, ellipses) at once
// when set, and the swatch profiles as a plain field.

#include "dialogs/effects/IQVXEffectPanelHost.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include <map>
#include <optional>

class CFakeEffectPanelHost : public IQVXEffectPanelHost {
public:
    QStringList GetEffectPresetList(int kind) const override
    {
        const auto found = lists.find(kind);
        return found == lists.end() ? QStringList() : found->second;
    }
    void SetEffectPresetList(int kind, const QStringList& entries) override
    {
        if (kind >= 0 && kind < kPresetKinds)
            lists[kind] = entries;
    }
    bool GetLastEffectValues(const CKD_LayerObjBase& object, SEffectLastValues* out) const override
    {
        const bool kept = dynamic_cast<const CQVX_LayerObject_Box*>(&object) ||
                          dynamic_cast<const CQVX_LayerObject_Rectangle*>(&object) ||
                          dynamic_cast<const CQVX_LayerObject_Ellipse*>(&object);
        if (!last || !kept || !out)
            return false;
        *out = *last;
        return true;
    }

    TQVXSwatchProfiles GetSwatchProfiles() const override { return profiles; }

    // Drop shadow, key line, colour tone, overlay, transparency, colour.
    static constexpr int kPresetKinds = 6;

    std::map<int, QStringList> lists;
    TQVXSwatchProfiles profiles; // no book, no profile files: no conversion
    std::optional<SEffectLastValues> last;
};
