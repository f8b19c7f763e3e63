#pragma once
// CQVXToolInput: the page view's input with the frame's tools. The view's
// mouse, key, wheel, focus and grab events come here; what the left and
// right buttons, a double click, Escape, the wheel and the cursor do with the
// frame's tool (read at every event through IQVXInputHost) is that tool's
// object's (tools/CQVXPageTool.h: one per tool, held here). It owns the drags
// and key gestures (SQVXPageDrags), the rubber band, the unmovable handle's
// pan and the tools.
//
// A drag ends at the left release with at most one commit; Escape, a right
// press, a lost grab or lost focus end it with none.
//
// It reaches the widget only through the drags' small roles and IQVXViewport,
// all answered by the view's adapter (CQVXViewDragCanvas).
// Points are client pixels. Split into files by theme
// (CQVXToolInput_<Theme>.cpp): the buttons, the cursor, keys and the wheel.

#include "editor/SQVXBandState.h"
#include "editor/SQVXPageDrags.h"
#include "platform/WinTypes.h"

#include <QPointF>
#include <Qt>

#include <array>
#include <memory>

class CDialogEditText;
class CMenuExtention;
class CQVXHandTool;
class CQVXPageSession;
class CQVXPageTool;
class CQVXSelectTool;
class IQVXDragCanvas;
class IQVXGuideDragView;
class IQVXInputHost;
class IQVXKeyEditView;
class IQVXPageViewSettings;
class IQVXSelectionDragView;
class IQVXShapeDrawingView;
class IQVXTrackerSet;
class IQVXViewFrame;
class IQVXViewport;
class QPainter;
struct SQVXPageOperations;

class CQVXToolInput {
public:
    // None is owned; each outlives the tool input. The operations record may
    // still be empty at construction (the double click's effect dialog reads
    // it when it runs).
    struct TRoles {
        IQVXDragCanvas& canvas;
        IQVXSelectionDragView& selectionView;
        IQVXTrackerSet& trackers;
        IQVXGuideDragView& guides;
        IQVXKeyEditView& keys;
        IQVXShapeDrawingView& shapes;
        IQVXViewport& viewport;
        IQVXViewFrame& frame;
        IQVXPageViewSettings& settings;
        const SQVXPageOperations& operations;
        // The frame's tool; null: the select tool, no notices.
        IQVXInputHost* inputHost = nullptr;
        // Where a shape's live values go; null: none.
        CMenuExtention* propertyToolbar = nullptr;
        CQVXShapeDrawing::TextEditorRun textEditorRun;
    };

    CQVXToolInput(CQVXPageSession& session, TRoles roles);
    ~CQVXToolInput();

    SQVXPageDrags& Drags() { return m_drags; }
    const SQVXPageDrags& Drags() const { return m_drags; }
    SQVXBandState& Band() { return m_band; }
    const SQVXBandState& Band() const { return m_band; }

    // ----- The view's events (CQVXToolInput.cpp) --------------------------

    void MousePress(POINT point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MouseDoubleClick(POINT point, Qt::MouseButton button);
    void MouseMove(POINT point, Qt::KeyboardModifiers modifiers);
    void MouseRelease(POINT point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // True when the key was taken; cursor: the pointer's last client point.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers, POINT cursor);
    void KeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, POINT cursor);
    // True when the wheel was taken; else the view scrolls as any view does.
    bool Wheel(int delta, Qt::KeyboardModifiers modifiers);
    void FocusLost();
    void GrabLost();

    // ----- Drags and pans (CQVXToolInput.cpp) ------------------------------

    // A drag of these kinds is under way (the text editor and trimming aside).
    bool IsDragRunning() const;
    // Ends whatever drag runs without committing (Escape, lost grab or focus).
    void CancelDrag();
    // A band, zoom rectangle, new shape or guide drag ends without a release.
    void EndDragStates();
    // A started band or zoom rectangle (drag state `state`): the page point
    // where it began.
    void BeginBand(int state, CKD_PointW pagePoint);
    // The rubber band's selection at the client point (drag state 8).
    void UpdateBandSelection(POINT point);
    // A press on an unmovable handle pans the page from the point while it
    // lies on the page.
    void StartPan(POINT point);
    bool IsPanning() const { return m_bPanning; }

    // ----- The cursor and the view's edge (CQVXToolInput_Cursor.cpp) -------

    // Scrolls by 10 pixels towards a point outside the client area: `always`
    // for the trackers, else only in the band and shape-drawing states.
    QPointF AutoScrollAtEdge(const QPointF& point, bool always);
    // Sets the cursor for the pointer; false when none was set.
    bool OnSetCursor(POINT point, Qt::KeyboardModifiers modifiers);

    // ----- The wheel's image scaling (CQVXToolInput_Keys.cpp) ----------------

    // The wheel's scaling of the image under the pointer (Wheel() asks the
    // tool first); false when the wheel did nothing.
    bool OnMouseWheel(int delta, Qt::KeyboardModifiers modifiers);

    // ----- The gesture's feedback (CQVXToolInput.cpp) -----------------------

    // What the active tool's gesture shows over the view's composed image
    // (CQVXPageTool::PaintFeedback); client: the view's client area.
    void PaintFeedback(QPainter& painter, const RECT& client) const;

    // ----- What the tools reach (tools/) --------------------------------------

    CQVXPageSession& Session() const { return m_session; }
    const TRoles& Roles() const { return m_roles; }
    // A zoom rectangle ends, any other drag state but text editing goes, the
    // hand lets go.
    void EndToolDrags();
    void PostFrameMessage(UINT message);
    // Moves the page by the pointer's step from last along the axes on which
    // it does not fit the view, keeping its far edge outside the view.
    void PanBy(POINT point, POINT* last, bool now);

private:
    void OnLButtonDown(POINT point, Qt::KeyboardModifiers modifiers);
    void OnLButtonUp(POINT point, Qt::KeyboardModifiers modifiers);
    void OnLButtonDblClk(POINT point);
    void OnRButtonDown(POINT point, Qt::KeyboardModifiers modifiers);
    void OnMouseMove(POINT point, Qt::KeyboardModifiers modifiers);
    // True when the key was taken.
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Escape and Ctrl+B before the key handlers; never eats the key.
    void PreTranslateKey(int key, Qt::KeyboardModifiers modifiers);
    void PanTo(POINT point);
    void RefreshHandleCursor(Qt::KeyboardModifiers modifiers);
    int CurrentTool() const;
    // The object of the frame's tool; the shape tool's before a shape is
    // chosen for any number that names no tool.
    CQVXPageTool& ToolFor(int tool) const;

    CQVXPageSession& m_session;
    TRoles m_roles;
    SQVXPageDrags m_drags;
    SQVXBandState m_band;
    bool m_bPanning = false;
    POINT m_ptPanLast{};
    // One object per tool by its number (EQVXTool); m_noTool for the shape
    // tool before a shape is chosen. The select tool and the hand are also
    // reached by name: a pending click and a grab outlive a change of tool.
    std::array<std::unique_ptr<CQVXPageTool>, 9> m_tools;
    std::unique_ptr<CQVXPageTool> m_noTool;
    CQVXSelectTool* m_select = nullptr;
    CQVXHandTool* m_hand = nullptr;
    // The active tool: the one that took the last left press, whose gesture
    // shows its feedback also when the frame's tool changes while the button
    // is held (Space's hand); null before any press: the frame's tool.
    CQVXPageTool* m_pressed = nullptr;
};
