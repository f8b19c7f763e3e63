// The Help menu's update check and its two service links.
#include "frame/CMainFrame.h"

#include "frame/IFrameUpdateHost.h"
#include "frame/IFrameWebLinkSettings.h"
#include "frame/UpdateCheck.h"
#include "frame/WebLinks.h"
#include "web/ServiceWebPage.h"
#include "platform/AppMessageNumbers.h"
#include "ui/UiServices.h"


namespace {

constexpr int kMsgBookOpen = 19996;

} // namespace

void CMainFrame::OnCheckUpdate()
{
    if (IsBookOpen()) {
        if (IUiServices* ui = GetUiServices())
            ui->ShowMessage(kMsgBookOpen, MB_OK);
        return;
    }
    // A check still under way keeps the command disabled; a late request
    // starts nothing beside it.
    if (IsUpdateCheckRunning() || !m_updateHost)
        return;
    m_manualUpdateCheck = 1;
    m_updateBusy = 1;
    StartUpdateCheck(true, true);
}

void CMainFrame::RunStartUpdateCheck()
{
    if (IsUpdateCheckRunning() || !m_updateHost)
        return;
    m_updateBusy = 1;
    StartUpdateCheck(m_manualUpdateCheck != 0, false);
}

void CMainFrame::StartUpdateCheck(bool manual, [[maybe_unused]] bool onWorker)
{
    // The start-up check's requests run on a worker as well: a box a request
    // shows is waited for on the GUI thread, which must stay free for it.
    // Every end of the check clears the busy flag through the frame's queue.
    auto ended = [this] {
        PostAppMessage(this, WM_QVX_UPDATECHECKDONE);
        if (m_updateRun)
            m_updateRun->deleteLater();
    };
    auto* run = new CUpdateCheckRun(
        *m_updateHost, MakeWorkerRequestRunner(), manual,
        [](const QString& text) {
            if (IUiServices* ui = GetUiServices())
                ui->ShowMessageText(text, MB_OK);
        },
        [this](int number) { return GetMessageText(number); }, ended);
    run->setParent(this);
    m_updateRun = run;
    run->Start();
}

bool CMainFrame::IsUpdateCheckRunning() const
{
    const auto* run = static_cast<const CUpdateCheckRun*>(m_updateRun.data());
    return run && !run->IsEnded();
}

void CMainFrame::OpenWebLink(const QString& param)
{
    if (!m_webLinks)
        return;
    // Only an https service base is opened; the browser's answer is not asked.
    OpenServiceWebPage(WebLinkAddress(m_webLinks->GetWebLinkValues(), param));
}

void CMainFrame::OnOnlineHelp()
{
    OpenWebLink(QStringLiteral("0000"));
}

void CMainFrame::OnGlobalSite()
{
    OpenWebLink(QStringLiteral("0001"));
}
