#pragma once
// The keys the frame handles before its windows see them: zoom steps, the
// previous zoom, closing the page window, the temporary hand on Space, the
// tool keys that a focused property combo keeps for itself, the image-scale
// step, grouping and the stacking order. Plain code over two small roles, so
// that every row is tested without windows.

#include "editor/QVXTools.h"
#include "frame/IFrameKeyPageWindow.h"
#include "frame/IFrameKeyTools.h"

#include <QtGlobal>

// One key as the frame sees it: the Qt key code and the modifiers held.
struct TFrameKeyInput {
    int key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

enum class EFrameKeyResult {
    PassOn, // the key goes on to its window (after the frame's effect, if any)
    KeepForCombo, // a focused property combo takes the key; no command fires
};

// The tool letters and Space, which a focused property combo takes as typed
// text: with the combo focused neither these rows nor the accelerators on
// the same keys act.
bool FrameKeyKeptByCombo(const TFrameKeyInput& input);

EFrameKeyResult FrameKeyDown(const TFrameKeyInput& input, IFrameKeyPageWindow& page, IFrameKeyTools& tools);
// Space released: the temporary hand ends.
void FrameSpaceUp(IFrameKeyTools& tools);
// Alt pressed or released: true when the zoom cursor is to follow it.
bool FrameAltChangesCursor(bool hasPageWindow, int toolMode);
