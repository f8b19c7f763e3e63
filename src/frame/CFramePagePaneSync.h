#pragma once
// The program as the page pane's online commands see it: the sign-in values
// and the options dialog of the web services, the service client and the
// book-queue client of the web layer, the two proof dialogs over the frame,
// and the browser.
#include "panes/IPagePaneSync.h"
#include "web/WebServices.h"

class CMainFrame;

class CFramePagePaneSync : public IPagePaneSync {
public:
    // The roles are read at each call (given to the frame after it is made);
    // they outlive this object.
    CFramePagePaneSync(CMainFrame& frame, const TWebRoles& web) : m_frame(frame), m_web(web) {}

    TPagePaneSignIn GetSignIn() const override;
    bool RunUserInfoOptions() override;
    TPagePaneProofClient CreateProofClient(CProject* project) override;
    bool RunProofBookDialog(CProject* project, const IBookQueueState& state, TPagePaneProofChoice* choice) override;
    std::vector<TQVXSelectProofArea> GetSelectedProofAreas(CProject* project, const IBookQueueState& state) override;
    bool RunProgressProof(CProject* project, IBookQueueClient& client, const std::vector<int>* pages,
                          const std::vector<TQVXSelectProofArea>& areas) override;
    bool OpenWebPage(const QString& address) override;

private:
    CMainFrame& m_frame;
    const TWebRoles& m_web;
    int m_autoSync = 0;
};
