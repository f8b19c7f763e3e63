#pragma once
// The strip of small thumbnails under the enlarged photo of the pool's
// one-screen view: the pool grid with fixed 50-pixel cells on grey and no
// captions, one row scrolled sideways by its own bar when it is too low for
// two rows. Input, menus and drops are the grid's.

#include "autolayout/CQVXAutoThumbnailBase.h"

class CQVXAutoLargeThumbnail : public CQVXAutoThumbnailBase {
public:
    using CQVXAutoThumbnailBase::CQVXAutoThumbnailBase;

    void Initialize(UINT notificationMessage) override;
    void RecalcLayout() override;
    void DrawItemFrame(QPainter& painter, const RECT& cell, bool selected) override;
    // Repaints the cell of the first item with the image path; false when none.
    bool RedrawItemByPath(const QString& path);

protected:
    bool IsStrip() const override { return true; }
};
