#pragma once
// What the image-effect panel and its pages need from the application: the
// ordered preset list of each effect kind, which the application reads at
// start-up and writes at exit (the pages change it at once in memory), and
// the effect values last stored for the kind of an object, and the profiles
// the colour swatches are shown with.

#include "dialogs/effects/ColourSwatches.h"
#include "model/EffectPresetRecords.h"
#include "shared/CKD_DropShadow.h"
#include "shared/CKD_GradientFill.h"

#include "platform/WinTypes.h"

#include <QStringList>

class CKD_LayerObjBase;

// The last-used effects of one object kind. The line is the key line of an
// image box or the outline of a rectangle or ellipse; its width is in
// thousandths of a pixel.
struct SEffectLastValues {
    CKD_DropShadow dropShadow;
    COLORREF lineColour = 0xFF000000;
    int lineWidth = 6000;
    CKD_GradientFill overlay;
    CKD_GradientFill transparency;
    // Image boxes: the colour tone of the last box, when it showed a picture
    // and had one (its switch is not carried).
    bool hasColorTone = false;
    EffectData colorTone;
};

class IQVXEffectPanelHost {
public:
    virtual ~IQVXEffectPanelHost() = default;

    // The file names (name and ".qvxdata") of the presets of that kind, in order.
    virtual QStringList GetEffectPresetList(int kind) const = 0;
    virtual void SetEffectPresetList(int kind, const QStringList& entries) = 0;
    // False when no values were stored for objects of that object's kind
    // (image boxes, rectangles, ellipses; any other kind has none).
    virtual bool GetLastEffectValues(const CKD_LayerObjBase& object, SEffectLastValues* out) const = 0;
    // The active book's colour space and the application's sRGB and display profiles.
    virtual TQVXSwatchProfiles GetSwatchProfiles() const = 0;
};
