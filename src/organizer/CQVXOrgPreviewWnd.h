#pragma once
// The whole current photo on the information pane's image tab, fitted with a
// black frame, and the part the enlarged view shows marked on it in red
// while the user holds the photo there. The mark is the preview's state and
// is drawn after the photo, so any repaint keeps it until it is removed.

#include "shared/widgets/CKD_ImageWndOrg.h"

class CQVXOrgPreviewWnd : public CKD_ImageWndOrg {
public:
    explicit CQVXOrgPreviewWnd(QWidget* parent = nullptr);

    // The photo fitted, taken over instead of copied; null keeps the last.
    void TakeImage(std::unique_ptr<CKD_DibBuffer> picture);

    // fractions: the shown part (left, top, right, bottom of the photo);
    // photo: (0, 0, width, height). Either without width or height removes
    // the mark. Both are copied.
    void SetViewportMark(const double fractions[4], const double photo[4]);
    void ClearViewportMark();
    // The mark in client coordinates; false when none is shown.
    bool GetViewportMark(RECT* mark) const;
    // Where the photo is drawn; empty without one.
    RECT GetShownPhotoRect() const;

    void DrawImage(QPainter* painter) override;
    // The window shows no scroll bars.
    void UpdateScrollBars() override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_markShown = false;
    double m_fractions[4] = {};
    double m_photo[4] = {};
};
