#pragma once
// What the image-effect panel and its pages need from the application: the
// ordered preset list of each effect kind, which the application reads at
// start-up and writes at exit. The pages change it at once in memory.

#include <QStringList>

class IQVXEffectPanelHost {
public:
    virtual ~IQVXEffectPanelHost() = default;

    // The file names (name and ".qvxdata") of the presets of that kind, in order.
    virtual QStringList GetEffectPresetList(int kind) const = 0;
    virtual void SetEffectPresetList(int kind, const QStringList& entries) = 0;
};
