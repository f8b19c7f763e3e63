#pragma once
// The strip of small thumbnails under the organizer's enlarged photo: the
// organizer grid with fixed 50-pixel cells on grey, no captions, the use
// badge at the cell's corner. Where it is too low for two rows it is one row
// that scrolls sideways under its own horizontal bar, which stands below it
// in the parent as the vertical one stands beside it. Input, menus and drags
// are the grid's.

#include "organizer/CQVXOrgThumbnailBase.h"


class CQVXOrgLargeThumbnail : public CQVXOrgThumbnailBase {
public:
    using CQVXOrgThumbnailBase::CQVXOrgThumbnailBase;

    void Initialize(UINT notificationMessage) override;
    void RecalcLayout() override;
    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    void DrawItemFrame(QPainter& painter, const RECT& cell, bool selected) override;
    // The whole cell.
    RECT ContainsPathRect(int index) override;

    bool IsOwnHorizontalBarShown() const { return IsOwnBarShown(SB_HORZ); }
    // Null until the strip is readied in a parent.
    CScrollBarBase* GetOwnHorizontalBar() const { return GetOwnBar(SB_HORZ); }
    // The record becomes the only selected one and the focus; repaints.
    void SelectOnly(int index);
    // The first visible record becomes this one (kept in range); repaints at once.
    void ScrollToFirst(int index);
};
