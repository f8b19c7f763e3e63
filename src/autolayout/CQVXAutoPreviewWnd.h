#pragma once
// The information pane's preview: the whole photo fitted into the window,
// framed by a black line, and, while the single-image view shows a part of
// it enlarged, that part outlined in red. The outline is state of the window
// and drawn after the photo in every paint. The pane hands the photo already
// turned and converted for the display, so painting converts nothing.

#include "shared/widgets/CKD_ImageWndOrg.h"

class CQVXAutoPreviewWnd : public CKD_ImageWndOrg {
public:
    explicit CQVXAutoPreviewWnd(QWidget* parent = nullptr);

    // A copy of the photo, fitted; null shows none.
    void ShowPicture(const CKD_DibBuffer* picture);
    // `area` the enlarged part as fractions of the photo, `image` the photo's
    // rectangle (0, 0, width, height); a null, empty or zero-wide one removes
    // the outline.
    void DrawViewArea(const double* area, const double* image);
    bool HasViewArea() const { return m_hasViewArea; }
    // The outline's corners, client coordinates.
    RECT GetViewAreaFrame() const { return m_viewArea; }
    // The photo's rectangle in the client.
    RECT GetFittedImageRect() const;

    void DrawImage(QPainter* painter) override;
    void UpdateScrollBars() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_hasViewArea = false;
    RECT m_viewArea{};
    // The last area asked for, so a resize places the outline again.
    double m_area[4] = {};
    double m_photoRect[4] = {};
};
