#pragma once
// The property toolbar's typed geometry values applied to a page's selected
// objects, apart from the view: the displayed-value comparison per ruler
// unit, the position, size and angle fields (groups by their cascade), the
// scale ratio and the image scale. Lengths are page units; each function
// answers whether anything moved or changed size, committing is the caller's.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <functional>

class CKD_LayerObjBase;
class CQVXLayerManager;
class CQVX_LayerObject_Box;

// The ruler unit and the page the percent and pixel values refer to.
struct SQVXFieldUnit {
    int unit = 1;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    double dpi = 0.0;
};

// Two lengths show the same in the unit (axis 0 width, 1 height for percent).
bool QVXIsSameDisplayedValue(double oldValue, double newValue, int axis, const SQVXFieldUnit& unit);

// The rectangle of an object turned by `degrees` whose turned top-left corner
// stays while its top edge becomes `width` and its left edge `height` long.
CKD_RectW QVXResizeTurnedRect(const CKD_RectW& rect, double degrees, double width, double height);

// What the geometry fields need of the view.
struct SQVXFieldHooks {
    std::function<void(CKD_LayerObjBase*)> keepObject;
    std::function<void(CKD_LayerObjBase*)> keepLine;
    std::function<void(int group)> keepGroup;
    std::function<void(int group, double degrees)> turnGroup;
};

// field: 0 X, 1 Y, 2 width, 3 height, 4 angle, 5 end x, 6 end y; mode 4 is line mode.
bool QVXApplyGeometryField(CQVXLayerManager& page, const CKD_LayerSelection& selection, const CKD_RectW& rect,
                           double angle, int field, int mode, const SQVXFieldUnit& unit, const SQVXFieldHooks& hooks);

// Movable ungrouped boxes grow with their image about the top-left corner;
// fixed ones are handed to `refused`.
bool QVXApplyScaleRatio(CQVXLayerManager& page, const CKD_LayerSelection& selection, double percent,
                        const std::function<void(CQVX_LayerObject_Box&)>& refused);
// The image becomes newPercent of its natural size, scaled about the box centre.
bool QVXApplyImageScale(CQVXLayerManager& page, const CKD_LayerSelection& selection, double oldPercent,
                        double newPercent);

// The image inside the selected unlocked boxes: field 0 image X, 1 image Y,
// 2 image width, 3 image height (value in the ruler unit, percent of the
// box), 4 image angle; every handled box's image is then kept covering it.
bool QVXApplyImageField(CQVXLayerManager& page, const CKD_LayerSelection& selection, double value, int field,
                        const SQVXFieldUnit& unit);
