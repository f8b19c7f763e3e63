#pragma once
// The select tool: a press picks the guide line, the ruler corner, a trimming
// control or the object under it and starts the drag that belongs there (the
// selection's move, resize or turn, the band); a double click edits a text or
// opens a shape's effects; the cursor follows what lies under the pointer.

#include "editor/tools/CQVXPageTool.h"

class CQVXSelectTool final : public CQVXPageTool {
public:
    using CQVXPageTool::CQVXPageTool;
    void Press(POINT point, Qt::KeyboardModifiers modifiers) override;
    void DoubleClick(POINT point) override;
    void QueryCursor(SQVXCursorQuery& query, POINT point) const override;
    // The band, or the line of a guide or the zero point being dragged.
    void PaintFeedback(QPainter& painter, const RECT& client) const override;

    // The selection drag or pan a press on a selected tracker started has
    // ended; without a change the press selects as a click.
    void FinishPendingClick(bool dragChanged);

private:
    // The first selected tracker hit at the point (a grouped object's group
    // tracker); false and -1 when none.
    bool HitTestSelectionTrackers(POINT point, int* hit) const;

    // A press on a selected tracker: the click selection runs at the release
    // when the drag changed nothing.
    struct SPendingClick {
        bool pending = false;
        POINT point{};
        bool ctrl = false;
        bool throughLocked = false;
    };
    SPendingClick m_pendingClick;
};
