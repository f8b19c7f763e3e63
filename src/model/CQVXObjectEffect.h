#pragma once
// CQVXObjectEffect: sets, reads back and cancels the effects of one layer
// object (drop shadow, key line, colour tone, overlay, transparency). Built on
// the stack around an object and a window; it owns neither. Each operation
// changes the object in memory, redraws the window and tells whether the
// object changed; committing to the page history is the caller's business.
//
// The set operations refuse locked objects (explanation objects count as
// locked unless templates are edited); the cancel operations and
// SetKeyLineEnabled act on locked objects too, the view filters them.
//
// An image box shows either its frame (sloppy border or mask) or the key line
// and drop shadow drawn around its rectangle: setting those puts the frame
// aside in the box's stash, cancelling them brings it back. A sloppy border
// in a movable box shrinks the box to the border's inner area and back.

#include "model/EffectPresetRecords.h"

#include "platform/WinTypes.h"

class CKD_LayerObjBase;
class IQVXEffectRedraw;
struct CKD_DropShadow;

// An opacity or density in percent as the alpha byte of an ARGB colour.
COLORREF PercentToAlpha(double percent);
// The percent of an ARGB colour's alpha byte.
int AlphaToPercent(COLORREF colour);

struct CQVXObjectEffect {
    IQVXEffectRedraw* m_pView = nullptr;   // not owned; null: no redraw
    CKD_LayerObjBase* m_pObject = nullptr; // not owned; null: every operation does nothing

    bool SetDropShadow(const DropShadowData& data, BOOL bEnable);
    // Image boxes, rectangles and ellipses.
    bool SetKeyLine(const KeyLineData& data);
    // Image boxes with a displayed picture.
    bool SetColorTone(const EffectData& data, BOOL bEnable);
    bool SetOverlay(const OverlayData& data, BOOL bEnable);
    bool SetTransparency(const TransparentData& data, BOOL bEnable);
    // The overlay fill as preset values (the name and the switch not read).
    BOOL GetOverlay(OverlayData* out) const;
    BOOL HasKeyLine() const;
    bool CancelDropShadow();
    bool SetKeyLineEnabled(BOOL bOn);
    // Image boxes: the tone's switch off, its values kept.
    bool CancelColorTone();

private:
    void Redraw() const;
    // The shown tone made again from the colour-space picture.
    bool RefreshTone();
};
