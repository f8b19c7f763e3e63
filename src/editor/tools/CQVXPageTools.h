#pragma once
// The small tools of the page view: the rectangle, ellipse and line, the
// text, the background colour, the hand, and the shape tool before a shape is
// chosen. The select tool (CQVXSelectTool) and the zoom tools (CQVXZoomTool)
// have files of their own.

#include "editor/tools/CQVXPageTool.h"

// The rectangle, ellipse or line: a press starts the new shape, the shape
// drawing takes it from there.
class CQVXShapeTool final : public CQVXPageTool {
public:
    // line: a press first asks the frame for the line width.
    CQVXShapeTool(CQVXToolInput& input, bool line) : CQVXPageTool(input), m_line(line) {}
    void Press(POINT point, Qt::KeyboardModifiers modifiers) override;
    // A right press takes the shape being drawn away first; Escape leaves
    // that to the keys.
    void Leave(EQVXToolExit how) override;

private:
    bool m_line;
};

// The text tool: a press opens the text editor for a new text where the page
// has room for one.
class CQVXTextTool final : public CQVXPageTool {
public:
    using CQVXPageTool::CQVXPageTool;
    void Press(POINT point, Qt::KeyboardModifiers modifiers) override;
    void Leave(EQVXToolExit how) override;
};

// The background colour: a press paints the fill area under it with the
// frame's colour, one history state.
class CQVXFillTool final : public CQVXPageTool {
public:
    using CQVXPageTool::CQVXPageTool;
    void Press(POINT point, Qt::KeyboardModifiers modifiers) override;
    void Leave(EQVXToolExit how) override;
};

// The hand: a press grabs the page, moves pan it until the release. The grab
// outlives a change of tool (the space bar's hand goes at the key's release,
// the grab at the button's).
class CQVXHandTool final : public CQVXPageTool {
public:
    using CQVXPageTool::CQVXPageTool;
    void Press(POINT point, Qt::KeyboardModifiers modifiers) override;
    void Leave(EQVXToolExit how) override;
    // Zooms a step about the view's centre.
    bool Wheel(int delta) override;
    void QueryCursor(SQVXCursorQuery& query, POINT point) const override;

    bool IsGrabbing() const { return m_grabbing; }
    // While grabbing, the page follows the pointer; false when not grabbing.
    bool Drag(POINT point);
    void EndGrab() { m_grabbing = false; }

private:
    bool m_grabbing = false;
    POINT m_last{};
};

// The shape tool before a shape is chosen: clicks do nothing, the pointer
// shows what it shows with the select tool.
class CQVXNoTool final : public CQVXPageTool {
public:
    CQVXNoTool(CQVXToolInput& input, const CQVXPageTool& select) : CQVXPageTool(input), m_select(select) {}
    void Press(POINT /*point*/, Qt::KeyboardModifiers /*modifiers*/) override {}
    void QueryCursor(SQVXCursorQuery& query, POINT point) const override { m_select.QueryCursor(query, point); }

private:
    const CQVXPageTool& m_select;
};
