#pragma once
// What drawing new shapes and typing texts need of the page view besides the
// drag canvas and the guide lines: the selection's snap lines, the property
// toolbar's live values, the trackers, the focus, the widget the in-place
// editor opens over, and the count of working copies (an edit that outlives
// a reload is dropped). The view's adapter implements it.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <QPoint>
#include <QPointF>

#include <vector>

class QWidget;

class IQVXShapeDrawingView {
public:
    virtual ~IQVXShapeDrawingView() = default;

    // Snap lines of the selection, (x, 0) vertical and (0, y) horizontal,
    // in client pixels.
    virtual void CollectAbsorbLines(std::vector<CKD_PointW>* lines) const = 0;
    // The live values of a line (client points) or a rectangle (page units).
    virtual void ShowLineValues(const QPointF& start, const QPointF& end) = 0;
    virtual void ShowRectValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hit) = 0;
    // The current object's values as they stand, in place of the live ones.
    virtual void ShowSelectionValues() = 0;
    // The trackers follow the working copy's objects; create: new ones are
    // made for its objects first.
    virtual void UpdateTrackers(bool create) = 0;
    virtual void TakeFocus() = 0;
    // The view's widget, for the in-place editor (not owned), and where a
    // client point lies on the screen.
    virtual QWidget* EditorParent() = 0;
    virtual QPoint ClientToScreen(const QPoint& point) const = 0;
    virtual int WorkingCopyGeneration() const = 0;
};
