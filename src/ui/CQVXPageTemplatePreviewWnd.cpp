/*
 * Shows a page as a framed picture centred on the window's own layer page. SetShownPage gives that
 * page the size of the shown one, and DrawView then draws the shown page's picture into the
 * window's page rectangle.
 */
#include "ui/CQVXPageTemplatePreviewWnd.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXThumbPictInfo.h"
#include "platform/Geometry.h"

#include <QPainter>

CQVXPageTemplatePreviewWnd::CQVXPageTemplatePreviewWnd(QWidget* parent)
    : CKD_LayerImageWndOrg(parent)
{
}

// The base class sets up the view first; its layer manager is then replaced by a CQVXLayerManager
// of the same size, the type DrawView casts to. The background gets its top byte set, so 0xFFFFFF
// becomes 0xFFFFFFFF.
void CQVXPageTemplatePreviewWnd::CreateLayerManager(double width, double height, double scale, COLORREF background)
{
    CKD_LayerImageWndOrg::CreateLayerManager(width, height, scale, background);
    auto page = std::make_unique<CQVXLayerManager>();
    page->SetPageSize(width, height);
    page->SetBackgroundColor(int(background | 0xFF000000u));
    SetLayerManager(std::move(page));
    SetZoom(-1.0, POINT{-1, -1});
}

// Keeps only the pointer, so the page must outlive its use here or be replaced by another call.
// Null leaves the window's own page at its last size.
void CQVXPageTemplatePreviewWnd::SetShownPage(CQVXLayerManager* page)
{
    m_shown = page;
    if (page)
        CreateLayerManager(page->GetPageWidth(), page->GetPageHeight(), 1.0, 0xFFFFFF);
}

void CQVXPageTemplatePreviewWnd::DrawView(QPainter* painter)
{
    if (!painter)
        return;
    RECT client;
    GetViewClientRect(&client, false);
    painter->save();
    painter->fillRect(ToQRect(client), QColor(GetRValue(m_crBackground), GetGValue(m_crBackground),
                                              GetBValue(m_crBackground)));
    auto* own = dynamic_cast<CQVXLayerManager*>(m_pLayerManager);
    // The shown page is used only when the window has a page of its own; without one just the
    // background is painted.
    if (CQVXLayerManager* page = m_shown && own ? m_shown : own) {
        // Black is filled first and white over its inside, which leaves a frame 2 pixels wide.
        const RECT frame{m_rcPage.left - 2, m_rcPage.top - 2, m_rcPage.right + 2, m_rcPage.bottom + 2};
        painter->fillRect(ToQRect(frame), Qt::black);
        painter->fillRect(ToQRect(m_rcPage), Qt::white);
        if (const std::unique_ptr<CQVXThumbPictInfo> picture = page->CreatePagePicture(kPictureLimit, kPictureLimit))
            picture->Draw(*painter, m_rcPage);
    }
    painter->restore();
}
