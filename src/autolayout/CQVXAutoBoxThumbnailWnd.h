#pragma once
// The layout-box choice's list: the box pane's list whose drag carries the
// dragged layout and the area chosen in the choice's bar, and which keeps the
// choice open while its layout is being dropped on a page.

#include "panes/CQVXBoxThumbnailWnd.h"

class CQVXAutoLayoutBoxDlg;

class CQVXAutoBoxThumbnailWnd : public CQVXBoxThumbnailWnd {
public:
    static constexpr int kControlId = 4500;

    explicit CQVXAutoBoxThumbnailWnd(CQVXAutoLayoutBoxDlg* dialog);
    // The list lets go of the layouts it points at.
    ~CQVXAutoBoxThumbnailWnd() override;

    // One selected layout: its clone travels under a drag token with the
    // area, the dialog's drag flag set while it runs; the dialog hears
    // WM_QVX_BOXDROPDONE after it.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;

private:
    CQVXAutoLayoutBoxDlg* m_dialog; // the parent
};
