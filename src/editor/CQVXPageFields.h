#pragma once
// CQVXPageFields: the property toolbar's typed values on a page-editing
// session's selection. The field functions (GeometryFields) do the geometry;
// this keeps objects on the page, turns groups, rebuilds the trackers and
// commits once when anything changed. Values arrive in page units (percent
// fields as the toolbar read them), compared in the view's ruler unit.
//
// Ownership: works on the session it is built for (not owned), which owns it.

#include "editor/IQVXFieldOperations.h"

class CQVXPageSession;
struct SQVXFieldUnit;

class CQVXPageFields : public IQVXFieldOperations {
public:
    explicit CQVXPageFields(CQVXPageSession& session) : m_session(session) {}

    // The ruler unit and page that displayed values are compared in.
    SQVXFieldUnit GetFieldUnit() const;
    // field: 0 image X, 1 image Y, 2 width, 3 height, 4 angle.
    void ApplyImageFieldValue(double value, int field, int mode, int* changed);

    // IQVXFieldOperations
    void ApplyGeometryField(const CKD_RectW& rect, double angle, int code, int mode, int* changed) override;
    void ApplyImageOffsetField(double value, int axis, int mode, int* changed) override;
    void ApplyImageGeometryField(double value, double angle, int which, int mode, int* changed) override;
    void ApplyScaleRatio(double percent) override;
    void ApplyImageScale(double oldPercent, double newPercent) override;
    // The panel is the widget's.
    void OpenEffectDialog(int page) override;

private:
    CQVXPageSession& m_session;
};
