// CQVXOrganizerFrame: the panes the window base holds, the page bar and the
// options dialog. The image area, the information pane, the automatic-layout
// strip and the page bar stand in here, showing nothing, until their own
// windows take their places.

#include "organizer/CQVXOrganizerFrame.h"

#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "project/CProject.h"

namespace {

class COrgInfoPaneStandIn : public QWidget, public IOrgInfoPane {
public:
    using QWidget::QWidget;
    QString GetCurrentPath() const override { return {}; }
    void RefreshAfterKeywordWrite(const QString&) override {}
    QStringList GetOrganizerKeywords() const override { return {}; }
    int GetChosenTab() const override { return 0; }
};

class COrgPhotoAreaStandIn : public QWidget, public IOrgPhotoArea, public IOrgPhotoAreaCommands, public IOrgPhotoList {
public:
    using QWidget::QWidget;
    // IOrgPhotoArea
    int GetCurrentView() const override { return -1; }
    void SwitchView(int) override {}
    QStringList GetViewSelection() const override { return {}; }
    void RotateSelection(double) override {}
    void RefreshSelection() override {}
    void ChooseOpenWithProgram() override {}
    void AddImageFiles(const QStringList&) override {}
    void BrowseFolder() override {}
    void MarkUsedImages(const QStringList&) override {}
    // IOrgPhotoAreaCommands
    void AddFolder(const QString&, bool) override {}
    void SortViews(int, bool) override {}
    void SetShowThumbInfo(bool) override {}
    void ApplySearch(const QString&) override {}
    int GetSearchMode() const override { return 0; }
    void SetSearchMode(int) override {}
    void SetViewGridSize(int) override {}
    int GetViewItemCount() const override { return 0; }
    // IOrgPhotoList
    const TOrgPhotoList& GetMasterList() const override { return m_list; }
    void LockFrameData() override {}
    void UnlockFrameData() override {}
    bool IsFrameDataLocked() const override { return false; }
    int GetSortKey() const override { return 0; }
    bool IsSortAscending() const override { return true; }

private:
    TOrgPhotoList m_list;
};

class COrgAutoStripStandIn : public QWidget, public IOrgAutoStrip, public IOrgAutoStripWindow {
public:
    using QWidget::QWidget;
    // IOrgAutoStrip
    void MarkPageForLayout(int) override {}
    void RefreshPage(int) override {}
    void LayoutCells(int) override {}
    void ScrollInStep(int) override {}
    // IOrgAutoStripWindow
    QWidget* GetStripWidget() const override { return const_cast<COrgAutoStripStandIn*>(this); }
    bool IsScrollBarShown() const override { return false; }
    void RedrawScrollBar() override {}
    void ScrollPrevious() override {}
    void ScrollNext() override {}
    int GetCellCount() const override { return 0; }
    void MoveCell(int, int) override {}
    void RenameCellsByPosition() override {}
};

} // namespace

void CQVXOrganizerFrame::CreatePanes(TOrgWindowPanes& panes)
{
    auto* info = new COrgInfoPaneStandIn(m_base);
    m_infoPane = info;
    panes.infoPane = info;

    auto* area = new COrgPhotoAreaStandIn(m_base);
    m_photoAreaWindow = area;
    panes.photoAreaWindow = area;
    panes.photoArea = area;
    panes.photoList = area;

    m_pageWindow = new CQVXOrganizerPageWnd(m_base);
    panes.pageHost = m_pageWindow;
    panes.pageStrip = m_pageWindow->GetStrip();
    if (m_creationProject)
        m_pageWindow->InitialUpdate(&m_creationProject->bookSpec);

    m_autoPageWindow = new CQVXOrgAutoPageWnd(m_base);
    auto* strip = new COrgAutoStripStandIn(m_autoPageWindow);
    m_autoPageWindow->SetStrip(strip);
    panes.autoHost = m_autoPageWindow;
    panes.autoStrip = strip;
}

QWidget* CQVXOrganizerFrame::CreatePageBar()
{
    auto* bar = new QWidget;
    bar->setFixedHeight(kPageBarHeight);
    return bar;
}

void CQVXOrganizerFrame::OpenOptionsDialog() {}
