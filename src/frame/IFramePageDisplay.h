#pragma once
// How the active page window shows its page, as the frame's edit commands
// read and change it: zoom, ruler unit, guide lines, the group tracker and a
// repaint. Zoom scales are client pixels per page pixel. Implemented over the
// active page window (CFrameActivePage); GUI thread only.

class CKD_LayerObjBase;
struct TQVXGuideLineSet;

class IFramePageDisplay {
public:
    virtual ~IFramePageDisplay() = default;

    virtual double GetZoom() const = 0;
    virtual bool IsFitToWindow() const = 0;
    // A negative scale fits the page to the window; the window's centre stays.
    virtual void SetZoom(double scale) = 0;
    // The unit the rulers and the property tool bar show (a QVXUNIT_ value).
    virtual int GetRulerUnit() const = 0;
    // The window's guide lines, whose origin the tool bar's positions count
    // from; null when it has none (not owned).
    virtual const TQVXGuideLineSet* GetGuideLines() const = 0;
    // The object's group is selected and moved as one.
    virtual bool IsGroupTrackedAsWhole(const CKD_LayerObjBase* object) const = 0;
    virtual void Repaint() = 0;
};
