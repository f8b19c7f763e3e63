#pragma once
// What the property toolbar's value fields ask of the page view: apply a
// typed position, size, angle, magnification or image-inside value to the
// selected objects. Each operation changes every selected object it applies
// to and commits once when anything changed (*changed nonzero), so one typed
// value is at most one undo step. Lengths arrive in page units (percent
// fields as the toolbar read them); the page view implements it.

struct CKD_RectW;

class IQVXFieldOperations {
public:
    virtual ~IQVXFieldOperations() = default;

    // code: 0 X, 1 Y, 2 width, 3 height, 4 angle, 5 X2, 6 Y2; mode: the toolbar's.
    virtual void ApplyGeometryField(const CKD_RectW& rect, double angle, int code, int mode, int* changed) = 0;
    // axis 0 image X, 1 image Y.
    virtual void ApplyImageOffsetField(double value, int axis, int mode, int* changed) = 0;
    // which: 2 image width, 3 image height, 4 image angle.
    virtual void ApplyImageGeometryField(double value, double angle, int which, int mode, int* changed) = 0;
    virtual void ApplyScaleRatio(double percent) = 0;
    virtual void ApplyImageScale(double oldPercent, double newPercent) = 0;
    // The image-effect panel for the current object, opened on its page.
    virtual void OpenEffectDialog(int page) = 0;
};
