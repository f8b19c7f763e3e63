// The Help menu's update check and its two service links.
#include "frame/CFrameHelpCommands.h"

#include "foundation/ProgramMessages.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameWebLinkSettings.h"
#include "frame/UpdateCheck.h"
#include "frame/WebLinks.h"
#include "platform/AppMessageNumbers.h"
#include "ui/ProgramCommands.h"
#include "ui/UiServices.h"
#include "web/ServiceWebPage.h"

CFrameHelpCommands::CFrameHelpCommands(IFrameUpdateHost& update, IFrameWebLinkSettings& links,
                                       const IFrameMessages& messages, IUiServices* ui,
                                       std::function<bool()> isBookOpen)
    : m_update(update), m_links(links), m_messages(messages), m_ui(ui), m_isBookOpen(std::move(isBookOpen))
{
}

// A check under way is a child: its end waits for a request on its worker.
CFrameHelpCommands::~CFrameHelpCommands() = default;

void CFrameHelpCommands::Register(CFrameCommandTable& table)
{
    table.insert(ID_QVX_CHECK_UPDATE, [this] { OnCheckUpdate(); });
    table.insert(WEBLINK_ONLINE_HELP, [this] { OnOnlineHelp(); });
    table.insert(WEBLINK_GLOBAL_SITE, [this] { OnGlobalSite(); });
}

void CFrameHelpCommands::OnCheckUpdate()
{
    if (m_isBookOpen && m_isBookOpen()) {
        if (m_ui)
            m_ui->ShowMessage(kMsgUpdateBookOpen, MB_OK);
        return;
    }
    // A check still under way keeps the command disabled; a late request
    // starts nothing beside it.
    if (IsUpdateCheckRunning())
        return;
    m_manualUpdateCheck = 1;
    m_updateBusy = 1;
    StartUpdateCheck(true);
}

void CFrameHelpCommands::RunStartUpdateCheck()
{
    if (IsUpdateCheckRunning())
        return;
    m_updateBusy = 1;
    StartUpdateCheck(m_manualUpdateCheck != 0);
}

void CFrameHelpCommands::StartUpdateCheck(bool manual)
{
    // The start-up check's requests run on a worker as well: a box a request
    // shows is waited for on the GUI thread, which must stay free for it.
    // Every end of the check clears the busy flag through the group's queue.
    auto ended = [this] {
        PostAppMessage(this, WM_QVX_UPDATECHECKDONE);
        if (m_updateRun)
            m_updateRun->deleteLater();
    };
    auto* run = new CUpdateCheckRun(
        m_update, MakeWorkerRequestRunner(), manual,
        [ui = m_ui](const QString& text) {
            if (ui)
                ui->ShowMessageText(text, MB_OK);
        },
        [this](int number) { return FrameMessageText(m_messages, number); }, ended);
    run->setParent(this);
    m_updateRun = run;
    run->Start();
}

bool CFrameHelpCommands::IsUpdateCheckRunning() const
{
    const auto* run = static_cast<const CUpdateCheckRun*>(m_updateRun.data());
    return run && !run->IsEnded();
}

void CFrameHelpCommands::OpenWebLink(const QString& param)
{
    // Only an https service base is opened. Without one the service cannot
    // be reached, and a page the desktop did not open is said as well: a
    // menu command that shows nothing leaves the user guessing.
    const TWebLinkValues values = m_links.GetWebLinkValues();
    IUiServices* ui = m_ui;
    if (!WebLinkUrl(values, param).isValid()) {
        if (ui)
            ui->ShowMessage(kMsgConnectionError, MB_OK);
        return;
    }
    if (!OpenServiceWebPage(WebLinkAddress(values, param)) && ui)
        ui->ShowMessage(kMsgProgramNotStarted, MB_OK);
}

void CFrameHelpCommands::OnOnlineHelp()
{
    OpenWebLink(QStringLiteral("0000"));
}

void CFrameHelpCommands::OnGlobalSite()
{
    OpenWebLink(QStringLiteral("0001"));
}

LRESULT CFrameHelpCommands::OnAppMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_QVX_UPDATECHECKDONE)
        m_updateBusy = 0;
    return 0;
}

bool CFrameHelpCommands::event(QEvent* event)
{
    return HandleAppMessageEvent(event, this) || QObject::event(event);
}
