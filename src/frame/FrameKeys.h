#pragma once
// The keys the frame handles before its windows see them: zoom steps, the
// previous zoom, closing the page window, the temporary hand on Space, the
// tool keys that a focused property combo keeps for itself, the image-scale
// step, grouping and the stacking order. Plain code over two small roles, so
// that every row is tested without windows.

#include <QtGlobal>

// What the keys reach of the active page window; the frame answers through
// the active page window, and without one HasPageWindow is false and nothing
// else is called.
class IFrameKeyPageWindow {
public:
    virtual ~IFrameKeyPageWindow() = default;

    virtual bool HasPageWindow() const = 0;
    virtual double GetZoom() const = 0;
    // The zoom before the last change.
    virtual double GetPreviousZoom() const = 0;
    virtual void SetZoom(double zoom) = 0;
    // Asks the page window to close (as its close button).
    virtual void ClosePageWindow() = 0;
    // One percent up or down inside each selected unlocked image box.
    virtual void StepImageScale(bool up) = 0;
    virtual void Group(bool ungroup) = 0;
    // Moves the selection in the stack (EQVXZOrder) when the view has a
    // current object, then rebuilds its trackers and commits.
    virtual void ChangeZOrder(int kind) = 0;
};

// The frame's tool state for the keys.
class IFrameKeyTools {
public:
    virtual ~IFrameKeyTools() = default;

    virtual bool IsPropertyComboFocused() const = 0;
    virtual int GetToolMode() const = 0;
    // Sets the mode only (the temporary hand and its end).
    virtual void SetToolMode(int mode) = 0;
    virtual int GetSavedToolMode() const = 0;
    virtual void SetSavedToolMode(int mode) = 0;
    virtual void SelectTool() = 0;
    virtual void HandTool() = 0;
};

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

constexpr int FRAMEKEY_TOOL_TEXT = 4;
constexpr int FRAMEKEY_TOOL_ZOOM = 5;
constexpr int FRAMEKEY_TOOL_ZOOMOUT = 6;
constexpr int FRAMEKEY_TOOL_HAND = 8;

// The tool letters and Space, which a focused property combo takes as typed
// text: with the combo focused neither these rows nor the accelerators on
// the same keys act.
bool FrameKeyKeptByCombo(const TFrameKeyInput& input);

EFrameKeyResult FrameKeyDown(const TFrameKeyInput& input, IFrameKeyPageWindow& page, IFrameKeyTools& tools);
// Space released: the temporary hand ends.
void FrameSpaceUp(IFrameKeyTools& tools);
// Alt pressed or released: true when the zoom cursor is to follow it.
bool FrameAltChangesCursor(bool hasPageWindow, int toolMode);
