#pragma once
// The application side of the image-effect panel for tests: preset lists held
// in memory by kind.

#include "dialogs/effects/IQVXEffectPanelHost.h"

#include <map>

class CFakeEffectPanelHost : public IQVXEffectPanelHost {
public:
    QStringList GetEffectPresetList(int kind) const override
    {
        const auto found = lists.find(kind);
        return found == lists.end() ? QStringList() : found->second;
    }
    void SetEffectPresetList(int kind, const QStringList& entries) override { lists[kind] = entries; }

    std::map<int, QStringList> lists;
};
