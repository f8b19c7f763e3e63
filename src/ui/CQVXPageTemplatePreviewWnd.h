#pragma once
// The page preview of the save-page-template dialog: the page its owner
// gives it, rendered as its picture (at most 960 x 960 pixels) into the
// page's rectangle on white, with a black frame round it.
#include "shared/widgets/CKD_LayerImageWndOrg.h"

class CQVXLayerManager;

class CQVXPageTemplatePreviewWnd : public CKD_LayerImageWndOrg {
public:
    static constexpr int kControlId = 1382;
    static constexpr int kPictureLimit = 960;

    explicit CQVXPageTemplatePreviewWnd(QWidget* parent = nullptr);
    // The page is one of the program's pages, so that its boxes can be read.
    void CreateLayerManager(double width, double height, double scale, COLORREF background) override;
    void DrawView(QPainter* painter) override;
    // The page to show (not owned; null: the window's own page): the window's
    // own page becomes a white page of its size and its picture is drawn there.
    void SetShownPage(CQVXLayerManager* page);

private:
    CQVXLayerManager* m_shown = nullptr;
};
