#pragma once
// CQVXTrimDrag: trimming an image with the controls over its box. It knows
// which selected box shows the controls under the pointer, and runs the drag
// of one control: move (with snapping to the box's edges and the cover
// band), turn, and the scale slider with its limits. The view's mouse events
// drive it; the release commits once, and Escape, a lost grab or lost focus
// put the image back.
//
// Not owned: the session, the canvas and the tools outlive it. Points taken
// are client pixels; the drag's own state is in page units.

#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <Qt>

class CQVXPageSession;
class CQVX_LayerObject_Box;
class IQVXDragCanvas;
class IQVXInputHost;

class CQVXTrimDrag {
public:
    // tools may be null: the select tool.
    CQVXTrimDrag(CQVXPageSession& session, IQVXDragCanvas& canvas, const IQVXInputHost* tools);

    // The selected box showing trimming controls under the pointer; -1 none.
    int HoverBox() const { return m_hover; }
    // Forgets that box without a redraw (its controls are not drawn again).
    void ClearHover() { m_hover = -1; }
    // Finds that box again; none while another drag of the view runs or
    // another tool is current.
    void UpdateHover(POINT point, bool otherDrag);

    // Starts the drag of the hover box's control under the point; false
    // when none was hit.
    bool Begin(POINT point);
    bool IsRunning() const { return m_drag.control >= 0; }
    // The control being dragged: 0 move, 1 and 2 turn, 3 the slider; -1 none.
    int Control() const { return m_drag.control; }
    // The press point, where the controls are drawn during the drag.
    CKD_PointW PressPoint() const { return m_pressPoint; }
    void Step(POINT point, Qt::KeyboardModifiers modifiers);
    // commit: the release; else the image goes back to how it was.
    void End(bool commit);

private:
    void StepMove(CQVX_LayerObject_Box* box, CKD_PointW m, Qt::KeyboardModifiers modifiers);
    void StepTurn(CQVX_LayerObject_Box* box, CKD_PointW m, Qt::KeyboardModifiers modifiers);
    void StepSlider(CQVX_LayerObject_Box* box, CKD_PointW m);

    // What Escape restores and the steps need.
    struct SDrag {
        int control = -1;
        int box = -1;
        CKD_PointW start;      // S, page units
        CKD_PointW previous;   // the previous move's page point
        CKD_RectW image0;      // I0
        CKD_RectW cover;       // the cover bounds
        double offsetX = 0.0, offsetY = 0.0, magnification = 1.0, topAngle = 0.0, rotation = 0.0;
        int axis = -1;         // Shift's axis: 0 x, 1 y
        int snapSide[4] = {0, 0, 0, 0};     // held sides: top, left, right, bottom
        double snapFrom[4] = {0, 0, 0, 0};  // the pointer where the pull happened
        double snapPull[4] = {0, 0, 0, 0};  // how far the pull moved the image
        double sliderPrevious = 0.0;
        double magnificationPrevious = 1.0;
        bool ended = false;    // a slider limit committed; moves do nothing more
    };

    CQVXPageSession& m_session;
    IQVXDragCanvas& m_canvas;
    const IQVXInputHost* m_tools;
    SDrag m_drag;
    int m_hover = -1;
    CKD_PointW m_pressPoint{0.0, 0.0};
};
