/*
 * Serves as the frame, its windows and its settings in one object, so a test can pass the same
 * instance for all three and find the calls together. Calls are logged or counted but do not alter
 * later answers: clearing or reloading a page leaves windows as it was, and SetBookModified only
 * raises a counter.
 */
#pragma once
// The main frame and its prompts as the page pane sees them: requests and
// calls recorded, answers and settings scripted.
#include "panes/IPagePaneFrame.h"
#include "panes/IPagePaneWindows.h"

#include "ui/UiServices.h"

#include <QString>

#include <functional>
#include <set>
#include <utility>
#include <vector>

class CFakePagePaneFrame : public IPagePaneFrame, public IPagePaneWindows, public IPagePaneSettings {
public:
    struct SRequest {
        UINT message;
        WPARAM wParam;
        std::vector<DWORD> pages;
    };

    CProject* GetCurrentProject() const override { return project; }
    void SendPageRequest(UINT message, WPARAM wParam, const std::vector<DWORD>& pages) override
    {
        // The page list is copied, so the entry stays valid after the caller's vector is gone.
        requests.push_back({message, wParam, pages});
    }
    bool HasPageWindow(int page) const override { return windows.count(page) != 0; }
    bool IsPageWindowActive() const override { return windowActive; }
    void ReloadPageWindow(int page) override { reloaded.push_back(page); }
    void ClearPageInWindow(int page) override { clearedInWindow.push_back(page); }
    void PostPageChanged(int page) override { changedPosted.push_back(page); }
    void SetBookModified() override { ++modified; }
    void PagesChanged() override
    {
        ++pagesChanged;
        // Runs inside the pane's own call, with pagesChanged already raised to include it.
        if (onPagesChanged)
            onPagesChanged();
    }

    int ShowMessage(int message, const QString& argument, UINT type) override
    {
        messages.emplace_back(message, argument);
        (void)type;
        // Every message gets the same answer, so a test that needs two different ones must change
        // the field between them.
        return answer;
    }
    bool IsConnectServerOn() const override { return connectServer; }
    bool IsTestMode() const override { return testMode; }
    bool IsJpegExportOn() const override { return jpegExport; }
    bool IsJpegReplaceOn() const override { return jpegReplace; }

    CProject* project = nullptr;
    // Pages that count as having a window; only the test adds or removes them.
    std::set<int> windows;
    bool windowActive = false;
    bool connectServer = false;
    bool testMode = false;
    bool jpegExport = true;
    bool jpegReplace = true;
    int answer = IDOK;

    std::vector<SRequest> requests;
    std::vector<int> reloaded;
    std::vector<int> clearedInWindow;
    std::vector<int> changedPosted;
    std::vector<std::pair<int, QString>> messages;
    int modified = 0;
    int pagesChanged = 0;
    std::function<void()> onPagesChanged;
};
