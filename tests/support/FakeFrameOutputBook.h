#pragma once
// The frame's book and window as the output commands see them, without a
// frame: a book the test holds, page windows opened on it with fakes of the
// page windows' own roles, the last one opened active, the shared folder, and
// a template list that keeps each saved path once. What
// answers nothing is counted.

#include "editor/CDocumentWnd.h"
#include "frame/IFrameOutputBook.h"
#include "frame/IFrameOutputWindow.h"
#include "model/TQVXGuideLineSet.h"
#include "project/CProject.h"

#include "support/FakeDocumentFrame.h"
#include "support/FakePageViewSettings.h"
#include "support/FakeViewFrame.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CFakeFrameOutputBook : public IFrameOutputBook, public IFrameOutputWindow {
public:
    // Opens the page's window on the book (once) and makes it the active one.
    CQVXImageWnd* OpenPage(int page)
    {
        std::unique_ptr<CDocumentWnd>& window = m_windows[page];
        if (!window) {
            window = std::make_unique<CDocumentWnd>(m_documentFrame, m_viewFrame, m_viewSettings);
            window->resize(640, 480);
            window->show();
            window->AttachPage(book->GetPageHistory(page), &m_guides, page, book->bookSpec.GetPageName(page),
                               QString(), false);
        }
        m_active = window.get();
        return window->GetView();
    }

    // IFrameOutputBook
    CProject* GetProject() const override { return book; }
    CQVXImageWnd* GetActiveEditView() const override { return m_active ? m_active->GetView() : nullptr; }
    bool IsPageWindowActive() const override { return m_active != nullptr; }
    CQVXImageWnd* FindPageView(int page) const override
    {
        const auto it = m_windows.find(page);
        return it != m_windows.end() ? it->second->GetView() : nullptr;
    }
    QString GetLastPageDataFolder() const override { return lastFolder; }
    void SetLastPageDataFolder(const QString& folder) override { lastFolder = folder; }
    void ClearOrganizerRequest() override { organizerRequest = 0; }

    // IFrameOutputWindow
    QWidget* GetProgressParent() const override { return &m_window; }
    void ReleaseToolButtons() override { ++toolButtonReleases; }
    void RefreshBoxPane() override { ++boxPaneRefreshes; }
    void RefreshGuideLinePanes() override { ++guideLinePaneRefreshes; }
    QStringList GetPageTemplatePaths() const override { return templates; }
    void OnPageTemplateSaved(const QString& path) override
    {
        templates.removeAll(path);
        templates.append(path);
    }
    void PostPageStateReplaced(int page) override { replacedPages.push_back(page); }
    bool IsWorkingSetWithinLimit() const override { return true; }

    CProject* book = nullptr; // not owned
    QString lastFolder;
    // The organizer's request to save a page template; the clear sets it 0.
    int organizerRequest = 0;
    QStringList templates;
    int toolButtonReleases = 0;
    int boxPaneRefreshes = 0;
    int guideLinePaneRefreshes = 0;
    // The pages whose replaced state was announced, in order.
    std::vector<int> replacedPages;

private:
    CFakeDocumentFrame m_documentFrame;
    CFakeViewFrame m_viewFrame;
    CFakePageViewSettings m_viewSettings;
    TQVXGuideLineSet m_guides;
    mutable QWidget m_window;
    std::map<int, std::unique_ptr<CDocumentWnd>> m_windows;
    CDocumentWnd* m_active = nullptr;
};
