// The information pane's tabs: made here, and every call the pane makes on
// them is here, so the tab classes meet the pane in this file only.

#include "organizer/CQVXOrganizerInfoWnd.h"

#include "organizer/CQVXOrgWindowBase.h"

#include "platform/AppMessage.h"

void CQVXOrganizerInfoWnd::CreateTabs()
{
    for (int tab = 0; tab < 3; ++tab) {
        if (!m_tabs[size_t(tab)]) {
            auto* page = new QWidget(this);
            page->setProperty("controlId", tab == TAB_KEYWORD ? 539 : 538);
            m_tabs[size_t(tab)] = page;
        }
    }
}

void CQVXOrganizerInfoWnd::ForwardViewArea(WPARAM wParam, LPARAM lParam)
{
    if (QWidget* image = m_tabs[TAB_IMAGE])
        SendAppMessage(image, WM_QVX_ORGPREVIEWVIEWPORT, wParam, lParam);
}

void CQVXOrganizerInfoWnd::ShowOnTabs(const CKD_DibBuffer* picture)
{
    m_shown.hasImage = picture != nullptr && m_tabs[TAB_IMAGE] != nullptr;
    for (QWidget* page : m_tabs)
        if (page)
            page->update();
}

void CQVXOrganizerInfoWnd::ClearTabs()
{
    for (QWidget* page : m_tabs)
        if (page)
            page->update();
}
