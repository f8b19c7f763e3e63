#pragma once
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
