#pragma once
// The main frame as its output commands see it: the book and page windows
// it holds, its window, tool bar and panes. Owned by the frame; it holds the
// frame by reference and is destroyed before it.

#include "frame/IFrameOutputBook.h"
#include "frame/IFrameOutputWindow.h"

class CFrameTemplatePanes;
class CMainFrame;
class IFrameAppServices;

class CFrameOutputHost : public IFrameOutputBook, public IFrameOutputWindow {
public:
    explicit CFrameOutputHost(CMainFrame& frame) : m_frame(frame) {}
    // Given by the frame as it gets them (not owned; null until then).
    void SetTemplatePanes(CFrameTemplatePanes* panes) { m_templatePanes = panes; }
    void SetAppServices(IFrameAppServices* app) { m_app = app; }

    // IFrameOutputBook
    CProject* GetProject() const override;
    CQVXImageWnd* GetActiveEditView() const override;
    bool IsPageWindowActive() const override;
    CQVXImageWnd* FindPageView(int page) const override;
    QString GetLastPageDataFolder() const override;
    void SetLastPageDataFolder(const QString& folder) override;
    void ClearOrganizerRequest() override;

    // IFrameOutputWindow
    QWidget* GetProgressParent() const override;
    void ReleaseToolButtons() override;
    void RefreshBoxPane() override;
    void RefreshGuideLinePanes() override;
    QStringList GetPageTemplatePaths() const override;
    void OnPageTemplateSaved(const QString& path) override;
    void PostPageStateReplaced(int page) override;
    bool IsWorkingSetWithinLimit() const override;

private:
    CMainFrame& m_frame;
    CFrameTemplatePanes* m_templatePanes = nullptr; // a child of the frame
    IFrameAppServices* m_app = nullptr;             // not owned
};
