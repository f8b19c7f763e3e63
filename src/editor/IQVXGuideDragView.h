#pragma once
// What the guide-line and ruler-origin drags need of the page view besides
// the drag canvas: the project's guide lines and how they show, the rulers
// (a guide is made by pulling it out of one and goes when dropped back), the
// ruler unit of the tip, the commit of the set and the feedback repaint.
// The view's adapter implements it.

#include <QSize>

struct TQVXGuideLineSet;

class IQVXGuideDragView {
public:
    virtual ~IQVXGuideDragView() = default;

    // The project's set (not owned); null while unbound.
    virtual TQVXGuideLineSet* GetGuideLines() const = 0;
    virtual bool IsShowGuideLines() const = 0;
    // Points snap to the guide lines.
    virtual bool IsAbsorbGuides() const = 0;
    virtual bool IsRulerShown() const = 0;
    // The rulers' thickness in client pixels (width of the vertical ruler,
    // height of the horizontal one), shown or not.
    virtual QSize GetRulerSize() const = 0;
    virtual int GetRulerUnit() const = 0;
    // The project's set becomes a quiet state of the page; the book changed.
    virtual void CommitGuideLines() = 0;
    // Only the drag's feedback is drawn again, over the last composed page.
    virtual void UpdateDragFeedback() = 0;
};
