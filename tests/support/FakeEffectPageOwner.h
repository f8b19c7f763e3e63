/*
 * Records the effect values that a page applies and passes them on to the target objects through a
 * temporary CQVXObjectEffect. Each apply also updates checks, which GetEffectCheck reads back, so
 * a page sees the outcome of its own apply. The bound object's switches are kept apart in boundOn,
 * which no apply changes.
 */
#pragma once
// The panel side of an effect page for tests: each apply is recorded and, with
// enable set, written into the targets; the row checks and the bound object's
// switches are plain fields.

#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "model/CQVXObjectEffect.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/EffectPresetRecords.h"

#include <map>
#include <utility>
#include <vector>

class CKD_LayerObjBase;

class CFakeEffectPageOwner : public IQVXEffectPageOwner {
public:
    void ApplyDropShadowToObjects(const DropShadowData& values, BOOL enable) override
    {
        shadows.emplace_back(values, enable);
        // Switching the effect off leaves the targets as they are; only the record and the row
        // check show it.
        if (enable)
            for (CKD_LayerObjBase* target : targets)
                CQVXObjectEffect{nullptr, target}.SetDropShadow(values, enable);
        // The number is the effect kind that GetEffectCheck is asked for: 0 drop shadow, 1 key
        // line, 2 colour tone, 3 overlay, 4 transparency.
        checks[0] = enable ? 1 : 0;
    }
    // There is no enable flag here, so the values are written to every target and the check can
    // only be turned on.
    void ApplyKeyLineToObjects(const KeyLineData& values) override
    {
        keyLines.push_back(values);
        for (CKD_LayerObjBase* target : targets)
            CQVXObjectEffect{nullptr, target}.SetKeyLine(values);
        checks[1] = 1;
    }
    void ApplyOverlayToObjects(const OverlayData& values, BOOL enable) override
    {
        overlays.emplace_back(values, enable);
        // Overlays go to image boxes only; other targets are skipped, though the call is still
        // recorded and the check set.
        if (enable)
            for (CKD_LayerObjBase* target : targets)
                if (dynamic_cast<CQVX_LayerObject_Box*>(target))
                    CQVXObjectEffect{nullptr, target}.SetOverlay(values, enable);
        checks[3] = enable ? 1 : 0;
    }
    void ApplyColorToneToObjects(const EffectData& values, BOOL enable) override
    {
        tones.emplace_back(values, enable);
        if (enable)
            for (CKD_LayerObjBase* target : targets)
                CQVXObjectEffect{nullptr, target}.SetColorTone(values, enable);
        checks[2] = enable ? 1 : 0;
    }
    void ApplyTransparencyToObjects(const TransparentData& values, BOOL enable) override
    {
        transparencies.emplace_back(values, enable);
        if (enable)
            for (CKD_LayerObjBase* target : targets)
                CQVXObjectEffect{nullptr, target}.SetTransparency(values, enable);
        checks[4] = enable ? 1 : 0;
    }
    int GetEffectCheck(int kind) const override
    {
        const auto found = checks.find(kind);
        // A kind with no entry reads as 0, so a test need not fill the map first.
        return found == checks.end() ? 0 : found->second;
    }
    BOOL IsBoundEffectOn(int kind) const override
    {
        const auto found = boundOn.find(kind);
        return found != boundOn.end() && found->second;
    }
    void EndPanel(int result) override { ended.push_back(result); }

    // Not owned; the objects must stay alive for as long as applies are made.
    std::vector<CKD_LayerObjBase*> targets;
    std::vector<std::pair<DropShadowData, BOOL>> shadows;
    std::vector<KeyLineData> keyLines;
    std::vector<std::pair<OverlayData, BOOL>> overlays;
    std::vector<std::pair<EffectData, BOOL>> tones;
    std::vector<std::pair<TransparentData, BOOL>> transparencies;
    std::map<int, int> checks;
    std::map<int, BOOL> boundOn;
    std::vector<int> ended;
};
