#pragma once
// One of the frame's tools on the page view: what a left press, a release
// none of the drags took, a double click, the wheel and the pointer's cursor
// do with it, what its gesture shows while it runs, and how a right press or
// Escape leaves it. The tool input
// (CQVXToolInput) holds one object per tool and hands each event to the
// current tool's; the drags (SQVXPageDrags) do the work, and what a tool keeps
// between events is its own. Everything a tool reaches goes through the tool
// input's session, roles, drags and band.

#include "platform/WinTypes.h"

#include <Qt>

class CQVXToolInput;
class QPainter;
struct SQVXCursorQuery;

// How the frame's tool is left on the page view.
enum class EQVXToolExit {
    RightPress,  // the view redraws after the tool's drags end
    EscapeKey,   // the shape being drawn stays for the key handlers
};

class CQVXPageTool {
public:
    explicit CQVXPageTool(CQVXToolInput& input) : m_input(input) {}
    virtual ~CQVXPageTool() = default;
    CQVXPageTool(const CQVXPageTool&) = delete;
    CQVXPageTool& operator=(const CQVXPageTool&) = delete;

    // A left press on an open page while no drag runs and no text is edited.
    virtual void Press(POINT point, Qt::KeyboardModifiers modifiers) = 0;
    // A left release none of the drags took (a new shape's end aside). A zoom
    // rectangle left over from another tool goes.
    virtual void Release(POINT point, Qt::KeyboardModifiers modifiers);
    // A left double click on an open page.
    virtual void DoubleClick(POINT /*point*/) {}
    // A right press (after its click selection) or Escape.
    virtual void Leave(EQVXToolExit /*how*/) {}
    // The wheel before the image under the pointer scales; true: the tool
    // takes the wheel from the view's scrolling.
    virtual bool Wheel(int /*delta*/) { return false; }
    // What the cursor rule needs beside the tool, the drag state and the
    // modifiers the tool input filled in.
    virtual void QueryCursor(SQVXCursorQuery& /*query*/, POINT /*point*/) const {}
    // What the tool's gesture shows over the view's last composed image (the
    // band, a dragged guide line), drawn at each of the view's paints so that
    // a move draws no page again; client: the view's client area.
    virtual void PaintFeedback(QPainter& /*painter*/, const RECT& /*client*/) const {}

protected:
    // The tool's drags end and the frame hears that the tool was left;
    // after a right press the view redraws.
    void EndTool(UINT notice, EQVXToolExit how);

    CQVXToolInput& m_input;
};
