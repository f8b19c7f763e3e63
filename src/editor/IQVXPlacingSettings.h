#pragma once
// The settings that placing photos and materials reads and writes. The
// frame implements it; tests install a fake.

class IQVXPlacingSettings {
public:
    virtual ~IQVXPlacingSettings() = default;

    virtual bool IsLargeImageWarningShown() const = 0;
    // The warning's check box was ticked: not shown again.
    virtual void HideLargeImageWarning() = 0;
    // Photos larger than the page are reduced to it.
    virtual bool IsAutoAdjust() const = 0;
    // The open (or automatic-layout) project's file save style; -1 without one.
    virtual int GetFileSaveStyle() const = 0;
};
