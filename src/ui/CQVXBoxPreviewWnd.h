#pragma once
// The preview of the save-as-box dialog: the page its owner fills, with the
// image boxes that become the box set drawn as placeholders (the window's
// icon stretched into each box, a black frame round it). Only image boxes
// that are not illustrations, not fixed by the page template and whose
// centre lies in the area rectangle are drawn; boxes that are not turned
// (or turned by a quarter) are clipped to the area.
//
// Units: the area rectangle is in page units; the view scale is the layer
// manager's zoom (client pixels per page unit).
#include "shared/widgets/CKD_LayerImageWndOrg.h"

#include <QPixmap>

class CQVX_LayerObject_Box;
class CQVXLayerManager;

class CQVXBoxPreviewWnd : public CKD_LayerImageWndOrg {
public:
    static constexpr int kControlId = 1188;

    explicit CQVXBoxPreviewWnd(QWidget* parent = nullptr);

    void SetAreaRect(const RECT& area) { m_area = area; }
    void SetPlaceholder(const QPixmap& icon) { m_placeholder = icon; }
    // The page whose boxes are drawn (not owned; null: the window's own
    // page). With one set, the window's own page is a white page of the area
    // rectangle's extent and the area's top-left lies at its top-left.
    void SetBoxPage(const CQVXLayerManager* page) { m_boxPage = page; }

    // The page is one of the program's pages, so that its boxes can be read.
    void CreateLayerManager(double width, double height, double scale, COLORREF background) override;
    void DrawView(QPainter* painter) override;
    // One box at the origin (the client position of the area's top-left).
    void DrawBoxPlaceholder(QPainter& painter, const CQVX_LayerObject_Box& box, QPointF origin) const;

private:
    RECT m_area{0, 0, 0, 0};
    QPixmap m_placeholder;
    const CQVXLayerManager* m_boxPage = nullptr;
};
