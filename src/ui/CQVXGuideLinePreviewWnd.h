#pragma once
// The page preview of the dialog that saves guide lines: the page on white
// with a black frame, and the guide lines over it, each line once (a line
// given twice would cancel itself when drawn XOR).
#include "model/TQVXGuideLineSet.h"
#include "shared/widgets/CKD_LayerImageWndOrg.h"

#include <vector>

class CQVXGuideLinePreviewWnd : public CKD_LayerImageWndOrg {
public:
    // Neither is owned; without a page only the background shows.
    CQVXGuideLinePreviewWnd(const CKD_LayerManager* page, const std::vector<TQVXGuideLine>* lines,
                            QWidget* parent = nullptr);

    // The pen: the colour, or its inverse drawn XOR when inverted.
    void SetGuideLineLook(COLORREF colour, bool inversion);

    void DrawView(QPainter* painter) override;
    // The lines at zoom x position from the page's left (top) edge, across
    // the page; lines beyond the page are drawn where they fall.
    void DrawGuideLines(QPainter& painter, const RECT& page, double zoom) const;

private:
    const CKD_LayerManager* m_page;
    const std::vector<TQVXGuideLine>* m_lines;
    COLORREF m_colour = 0xFF0000;
    bool m_inversion = true;
};
