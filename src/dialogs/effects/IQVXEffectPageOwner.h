#pragma once
// What an effect page asks of the panel that holds it: applying its values to
// the panel's targets, the state of its effect's row and of the bound object,
// and ending the panel from the page's OK and Cancel buttons.

#include "platform/WinTypes.h"

struct DropShadowData;
struct EffectData;
struct KeyLineData;
struct OverlayData;
struct TransparentData;

class IQVXEffectPageOwner {
public:
    virtual ~IQVXEffectPageOwner() = default;

    // With enable set, every target takes the values; the row's check follows enable.
    virtual void ApplyDropShadowToObjects(const DropShadowData& values, BOOL enable) = 0;
    // Every target takes the key line; the row is checked.
    virtual void ApplyKeyLineToObjects(const KeyLineData& values) = 0;
    // With enable set, every image box among the targets takes the overlay;
    // the row's check follows enable.
    virtual void ApplyOverlayToObjects(const OverlayData& values, BOOL enable) = 0;
    // With enable set, every image box among the targets takes the colour
    // tone; the row's check follows enable.
    virtual void ApplyColorToneToObjects(const EffectData& values, BOOL enable) = 0;
    // With enable set, every target takes the transparency; the row's check follows enable.
    virtual void ApplyTransparencyToObjects(const TransparentData& values, BOOL enable) = 0;
    // The check of the kind's row: 0, 1, 2 (indeterminate); 0 without a row.
    virtual int GetEffectCheck(int kind) const = 0;
    // Whether the bound object has the kind's effect on; false without one.
    virtual BOOL IsBoundEffectOn(int kind) const = 0;
    // IDOK or IDCANCEL.
    virtual void EndPanel(int result) = 0;
};
