#pragma once
// CQVXShapeDrawing: drawing new rectangles, ellipses and lines with the shape
// tools, and typing texts in the in-place editor. A shape exists from the
// first move away from its start until the release commits it and the frame
// goes back to the select tool; a drawing ended any other way removes it.
// The editor runs modally: no object pointer is kept across it.
//
// Not owned: the session, the roles, the tools and the toolbar outlive it.
// Points taken are client pixels; the start is kept in page units.

#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <functional>
#include <memory>

class CDialogEditText;
class CKD_LayerObjBase;
class CMenuExtention;
class CQVXLayerManager;
class CQVXPageSession;
class IQVXDragCanvas;
class IQVXGuideDragView;
class IQVXInputHost;
class IQVXShapeDrawingView;

class CQVXShapeDrawing {
public:
    using TextEditorRun = std::function<int(CDialogEditText& editor)>;

    // The roles: the widget's canvas, guide lines and drawing needs; tools
    // and toolbar may be null; an empty editor run runs the editor modally.
    struct TRoles {
        IQVXDragCanvas& canvas;
        IQVXGuideDragView& guides;
        IQVXShapeDrawingView& view;
        IQVXInputHost* tools = nullptr;
        CMenuExtention* propertyToolbar = nullptr;
        TextEditorRun textEditorRun;
    };

    CQVXShapeDrawing(CQVXPageSession& session, TRoles roles);

    // Starts drawing a shape at the client point with the current tool.
    void Begin(POINT point);
    // A drawing was started and not yet ended.
    bool HasStart() const { return !(m_start.x == -1.0 && m_start.y == -1.0); }
    CKD_PointW Start() const { return m_start; }
    void ForgetStart() { m_start = CKD_PointW(-1.0, -1.0); }
    // Every move and the release: creates the shape at the first move away
    // from the start, then gives it the dragged geometry.
    bool Track(POINT point, bool shift, bool alt);
    // The left release: the shape is committed (removed when released on its
    // start point) and the select tool comes back.
    void End(POINT point, bool shift, bool alt);
    // Ends the drawing without keeping the shape.
    void Remove();
    // Snaps a client point to the page's edges and margins and, unless alt,
    // to the guide lines and the selection's snap lines.
    void SnapPoint(double* x, double* y, bool alt) const;

    bool AddRectangle(const CKD_RectW& rect);
    bool AddEllipse(const CKD_RectW& rect);
    bool AddLine(CKD_PointW start, CKD_PointW end);
    // Runs the in-place editor on a new text at the point or the text at the
    // index; the text is committed once when it changed.
    void EditText(POINT point, bool isNew, int index);

private:
    bool Add(std::unique_ptr<CKD_LayerObjBase> object);
    // The working copy's object at the index goes, and the selection with it.
    void RemoveObject(CQVXLayerManager& page, int index);

    CQVXPageSession& m_session;
    TRoles m_roles;
    CKD_PointW m_start{-1.0, -1.0};
};
