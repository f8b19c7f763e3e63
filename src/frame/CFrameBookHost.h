#pragma once
// CFrameBookHost: what the page-window bookkeeping and the book session do
// to the main frame's windows and panes, and the book as the page windows
// see it. It works on the frame's MDI area and panes, and reaches the
// frame's own parts through the functions it is given; it lives as long as
// the frame's book parts.

#include "editor/IQVXDocumentFrame.h"
#include "frame/IPageWindowHost.h"
#include "frame/IPageWindowPanes.h"
#include "frame/IProjectSessionHost.h"

#include <functional>
#include <memory>

class CDocumentWnd;
class CFrameInputHost;
class CFramePlacingHosts;
class CMainFrame;
class CMenuExtention;
class QMdiSubWindow;

class CFrameBookHost : public IPageWindowHost,
                       public IPageWindowPanes,
                       public IProjectSessionHost,
                       public IQVXDocumentBook {
public:
    // The frame's parts the page windows are made with.
    struct SFrameParts {
        // The placing, drop and material answers of every page view, made
        // with the first page window.
        std::function<CFramePlacingHosts&()> placingHosts;
        std::function<CMenuExtention*()> propertyBar;
        // True while the frame fills every page, when the page template list
        // is not refreshed.
        std::function<bool()> fillingPages;
    };
    CFrameBookHost(CMainFrame& frame, SFrameParts parts);
    ~CFrameBookHost();

    static CDocumentWnd* DocumentOf(QObject* window);
    static QMdiSubWindow* SubWindowOf(QObject* window);

    // IPageWindowHost
    QObject* CreatePageWindow(int page) override;
    void ActivatePageWindow(QObject* window) override;
    void ClosePageWindow(QObject* window) override;
    void DestroyPageWindow(QObject* window) override;
    void RebindPageWindow(QObject* window, int page) override;
    bool IsPageListed(int page) const override;

    // IPageWindowPanes
    void SelectPageInPagePane(int page) override;
    void ShowTemplatePanes(int page) override;
    void ShowOrganizerPage(int page) override;
    void RefreshPageTemplateList() override;
    void ReloadPageTemplateCategories() override;
    void ClearPageTemplateList() override;
    void ClearBoxPane() override;

    // IProjectSessionHost
    bool CloseAllPageWindows(bool writeWorkCopies) override;
    void ShowBookInPanes(CProject& book) override;
    void EmptyBookPanes() override;
    void ClearHiddenFolderPanes() override;
    void RefreshFrameTitle() override;
    int GetOrganizerModified() const override;
    void ClearOrganizerModified() override;
    bool CloseOrganizerWindow() override;
    bool CloseAutoLayoutWindow() override;

    // IQVXDocumentBook (the frame's open book)
    int GetPageCount() const override;
    int CountLinkedImages() const override;
    QStringList GetProductNames() const override;
    bool SavePageWorkCopy(int pageIndex) override;
    bool SaveMaterialsWorkCopy() override;

private:
    void BindPage(CDocumentWnd* window, int page, bool reattach) const;
    void RedrawFolderPanes();

    CMainFrame& m_frame;
    SFrameParts m_parts;
    // The frame's side of the tools, shared by the page views made here.
    std::unique_ptr<CFrameInputHost> m_inputHost;
};
