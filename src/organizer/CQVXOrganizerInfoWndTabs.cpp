// The information pane's tabs: made here, and every call the pane makes on
// them is here, so the tab classes meet the pane in this file only.

#include "organizer/CQVXOrganizerInfoWnd.h"

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgInfoWndTabImage.h"
#include "organizer/CQVXOrgInfoWndTabInfo.h"
#include "organizer/CQVXOrgInfoWndTabKeyword.h"
#include "organizer/CQVXOrgWindowBase.h"

#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/InfoPaneRules.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "model/IModelColourProfiles.h"
#include "shared/IccColorTransforms.h"
#include "ui/CQVXBmpTextBtn.h"
#include "ui/ControlIds.h"

#include "platform/AppMessage.h"

namespace {

constexpr int kImageTabId = 538;
constexpr int kInfoTabId = 538;
constexpr int kKeywordTabId = 539;

// The information record of an organizer photo: the automatic layout's texts,
// with the full path as the file name.
TQVXFileInfo MakeOrgFileInfo(const CQVXOrgThumbnailData& item, const IModelColourProfiles* profiles)
{
    CQVXAutoThumbnailData facts;
    facts.CQVXThumbnailData::CopyFrom(&item);
    facts.m_sourcePath = item.m_path;
    facts.m_shotDate = item.m_shootingDate;
    facts.m_shotDateStatus = item.m_shootingDate.isValid() ? AUTODATE_VALID : AUTODATE_NONE;

    const QString source = profiles ? profiles->GetImageProfilePath(item.m_path) : QString();
    const QString profileName =
        source.isEmpty() || source == profiles->GetSRGBProfilePath() ? QString() : GetIccProfileDescription(source);
    TQVXFileInfo info = MakeAutoFileInfo(facts, profileName);
    info.fileName = item.m_path;
    return info;
}

} // namespace

void CQVXOrganizerInfoWnd::CreateTabs()
{
    if (m_imageTab)
        return;
    // The pane plays IOrgInfoPane for every tab; the information and keyword
    // tabs put their scroll bars beside them in the pane.
    m_imageTab = new CQVXOrgInfoWndTabImage(this, this, m_profiles);
    m_infoTab = new CQVXOrgInfoWndTabInfo(this, this, m_profiles);
    m_keywordTab = new CQVXOrgInfoWndTabKeyword(this, this, m_ui);
    SetDlgCtrlID(m_imageTab, kImageTabId);
    SetDlgCtrlID(m_infoTab, kInfoTabId);
    SetDlgCtrlID(m_keywordTab, kKeywordTabId);
    m_tabs = {m_imageTab, m_infoTab, m_keywordTab};
    // The buttons stay above the tabs.
    for (CQVXBmpTextBtn* button : m_buttons)
        button->raise();
}

void CQVXOrganizerInfoWnd::ForwardViewArea(WPARAM wParam, LPARAM lParam)
{
    if (m_imageTab)
        SendAppMessage(m_imageTab, WM_QVX_ORGPREVIEWVIEWPORT, wParam, lParam);
}

bool CQVXOrganizerInfoWnd::ShowOnTabs(const TQVXOrgPreviewImage& preview, const CQVXOrgThumbnailData& item)
{
    if (!m_imageTab || !m_imageTab->ShowPreview(&preview))
        return false;
    m_keywordTab->EnableInput(CanWriteKeywords(item.m_path));
    m_infoTab->GetFileInfo() = MakeOrgFileInfo(item, m_profiles);
    m_infoTab->ShowFileInfo(m_infoTab->GetFileInfo());
    m_infoTab->repaint();
    m_keywordTab->ShowKeywords(item.m_keywords);
    return true;
}

void CQVXOrganizerInfoWnd::ClearTabs()
{
    if (!m_imageTab)
        return;
    m_imageTab->ClearPreview();
    m_infoTab->GetFileInfo() = TQVXFileInfo();
    m_infoTab->ShowFileInfo(m_infoTab->GetFileInfo());
    m_infoTab->repaint();
    m_keywordTab->ShowKeywords(QStringList());
    m_keywordTab->EnableInput(false);
}

void CQVXOrganizerInfoWnd::UpdateTabScrollBars()
{
    if (!m_infoTab)
        return;
    m_infoTab->UpdateScrollBarVisibility();
    m_keywordTab->UpdateScrollBarVisibility();
}

bool CQVXOrganizerInfoWnd::IsTabScrollBarShown(int tab) const
{
    switch (tab) {
    case TAB_INFO: return m_infoTab && m_infoTab->IsScrollBarShown();
    case TAB_KEYWORD: return m_keywordTab && m_keywordTab->IsScrollBarShown();
    default: return false;
    }
}
