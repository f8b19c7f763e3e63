/*
 * Gives the page pane's online commands their sign-in values, service clients and proof dialogs.
 * The web roles are read at the time of each call, and missing web services give an empty sign-in
 * or a refusal. The two proof-book methods run the same dialog class, one shown and one hidden,
 * over a small view that fixes the project. Both share m_autoSync, which the dialog can change
 * through that view.
 */
#include "frame/CFramePagePaneSync.h"

#include "dialogs/project/CDialogProgressProof.h"
#include "dialogs/project/CDialogProofBook.h"
#include "definitions/TQVXSystemSetting.h"
#include "frame/CFrameActiveBook.h"
#include "frame/CMainFrame.h"
#include "ui/UiServices.h"
#include "web/CQVXBookQueueClient.h"
#include "web/CQVXServerClient.h"
#include "web/ServiceQuery.h"
#include "web/ServiceWebPage.h"
#include "web/WebServices.h"

namespace {

// The proof-book dialog's view of the frame: the book of the command.
class CSyncBookView : public CFrameActiveBook {
public:
    CSyncBookView(CMainFrame& frame, CProject* project, int& autoSync)
        : CFrameActiveBook(&frame), m_project(project), m_autoSync(autoSync)
    {
    }
    // The dialog gets the project the command was started for, whatever book the frame holds as
    // active.
    CProject* GetActiveProject() override { return m_project; }
    // Writes through the reference into the owner's m_autoSync, so the value outlasts this
    // short-lived view.
    void SetAutoSyncFlag(int flag) override { m_autoSync = flag; }

private:
    CProject* m_project;
    int& m_autoSync;
};

} // namespace

TPagePaneSignIn CFramePagePaneSync::GetSignIn() const
{
    TPagePaneSignIn signIn;
    IWebServices* services = m_web.web;
    if (!services)
        return signIn;
    // The values below come from one reading of the settings and so belong together.
    const TQVXSystemSetting setting = services->GetSystemSetting();
    signIn.userId = ServiceUserId(setting);
    signIn.hasPassword = !setting.password.isEmpty();
    signIn.officeId = setting.office.id;
    signIn.languageId = setting.language.id;
    return signIn;
}

bool CFramePagePaneSync::RunUserInfoOptions()
{
    IWebServices* services = m_web.web;
    // Missing services count the same as a cancelled dialog.
    return services && services->RunUserInfoOptions() == IDOK;
}

TPagePaneProofClient CFramePagePaneSync::CreateProofClient(CProject* project)
{
    CQVXServerClient server(m_web);
    // This fills proofUrl and messageText, so it has to run before they are copied into the
    // client.
    server.GetServerInfo();
    auto client = std::make_unique<CQVXBookQueueClient>(m_web, project);
    client->baseUrl = server.proofUrl;
    // A connection failure of the server information was shown already.
    client->messageText = server.messageText;
    TPagePaneProofClient proof;
    // state points at the object that client owns. It is taken before the move, which leaves the
    // local pointer empty.
    proof.state = client.get();
    proof.client = std::move(client);
    return proof;
}

bool CFramePagePaneSync::RunProofBookDialog(CProject* project, const IBookQueueState& state,
                                            TPagePaneProofChoice* choice)
{
    CSyncBookView view(m_frame, project, m_autoSync);
    CDialogProofBook dialog(view, m_frame.GetEditUi(), &m_frame);
    dialog.SetClient(&state);
    if (dialog.DoModal() != IDOK)
        return false;
    // Reached after OK; a cancelled dialog leaves the caller's choice untouched.
    m_autoSync = dialog.GetAutoSync();
    choice->clientName = dialog.GetClientName();
    choice->areas = dialog.GetProofAreas();
    return true;
}

std::vector<TQVXSelectProofArea> CFramePagePaneSync::GetSelectedProofAreas(CProject* project,
                                                                           const IBookQueueState& state)
{
    CSyncBookView view(m_frame, project, m_autoSync);
    CDialogProofBook dialog(view, m_frame.GetEditUi(), &m_frame);
    dialog.SetClient(&state);
    // The dialog is not shown: OnInitDialog is called by hand in place of DoModal, and the client
    // and the hidden mark must be set before it. If the setup fails, the result is an empty list.
    dialog.SetHiddenUse(1);
    if (!dialog.OnInitDialog())
        return {};
    dialog.BuildSelectedProofAreas();
    return dialog.GetProofAreas();
}

bool CFramePagePaneSync::RunProgressProof(CProject* project, IBookQueueClient& client, const std::vector<int>* pages,
                                          const std::vector<TQVXSelectProofArea>& areas)
{
    CDialogProgressProof dialog(m_frame.GetEditUi(), &m_frame);
    dialog.SetProject(project);
    dialog.SetClient(&client);
    // A null list means that no page choice is handed to the dialog, which is different from
    // passing an empty one.
    if (pages)
        dialog.SetPages(*pages);
    dialog.AddSelectProofAreas(areas);
    return dialog.DoModal() == IDOK;
}

bool CFramePagePaneSync::OpenWebPage(const QString& address) { return OpenServiceWebPage(address); }
