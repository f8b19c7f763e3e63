#pragma once
// The zoom tools: a click zooms a step in (or out; Alt turns it round), a
// pulled rectangle zooms until it fills the view.

#include "editor/tools/CQVXPageTool.h"

class CQVXZoomTool final : public CQVXPageTool {
public:
    // in: the zoom-in tool, else the zoom-out tool.
    CQVXZoomTool(CQVXToolInput& input, bool in) : CQVXPageTool(input), m_in(in) {}
    void Press(POINT point, Qt::KeyboardModifiers modifiers) override;
    void Release(POINT point, Qt::KeyboardModifiers modifiers) override;
    void Leave(EQVXToolExit how) override;
    // The zoom rectangle.
    void PaintFeedback(QPainter& painter, const RECT& client) const override;

private:
    bool m_in;
};
