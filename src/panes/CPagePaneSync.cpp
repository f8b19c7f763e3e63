// The page pane's commands of the online proof service: synchronise the book,
// synchronise the selected pages, open the book's page in the browser.

#include "foundation/ProgramMessages.h"
#include "panes/CPagePane.h"
#include "panes/IPagePaneDialogs.h"
#include "panes/IPagePaneFrame.h"
#include "panes/IPagePaneSync.h"
#include "panes/OwnerPageAddress.h"

#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "project/IBookQueueClient.h"
#include "project/IBookQueueState.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace {

// Reads a flag without lengthening the list: a page beyond its end counts as 0, not pending.
int FlagOf(const CProject& project, int page)
{
    return size_t(page) < project.proofUpdateFlags.size() ? project.proofUpdateFlags[size_t(page)] : 0;
}

// A page has moved when the number stored for it differs from its present index. With stored
// numbers 0, 2, 1, page 0 is in place and pages 1 and 2 have moved. A page without a stored number
// counts as not moved.
bool IsPageMoved(const CProject& project, int page)
{
    return size_t(page) < project.proofNumbers.size() && project.proofNumbers[size_t(page)] != page;
}

bool AnyPageMoved(const CProject& project)
{
    const int count = project.GetPageCount();
    for (int i = 0; i < count; ++i)
        if (IsPageMoved(project, i))
            return true;
    return false;
}

} // namespace

// One round of requests, shared by the worker and the queued call. The worker fills in proof and
// ok and only then posts the call that reads them, so no lock is needed.
struct TPagePaneSyncRun {
    UINT command = 0;
    CProject* project = nullptr;
    TPagePaneProofClient proof;
    bool ok = false;
    std::function<void(TPagePaneSyncRun&)> then;
};

// The worker holds the old pointer as a plain one, so it has to end before another object takes
// its place. This blocks until the requests in progress return.
void CPagePane::SetSync(IPagePaneSync* sync)
{
    if (sync != m_sync)
        JoinSyncThread();
    m_sync = sync;
}

// The command starts from the event loop after the present handler has returned, not inside it. Qt
// drops the call if the pane is destroyed first.
void CPagePane::PostCommand(UINT command)
{
    QMetaObject::invokeMethod(this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
}

bool CPagePane::CheckSignIn(UINT command)
{
    const TPagePaneSignIn signIn = m_sync->GetSignIn();
    if (!signIn.userId.isEmpty() && signIn.hasPassword)
        return true;
    if (m_settings)
        m_settings->ShowMessage(kMsgSignInMissing, QString(), MB_OK);
    // After OK the settings are applied; the command starts again afresh.
    if (m_sync->RunUserInfoOptions())
        PostCommand(command);
    return false;
}

// Runs requests on a worker thread and then, if the same book is still open, calls then on the
// application's thread. Windows and messages therefore belong in then, not in requests. While an
// earlier thread has not been joined, the call does nothing.
void CPagePane::StartSyncRequests(UINT command, CProject* project, std::function<bool(IBookQueueClient&)> requests,
                                  std::function<void(TPagePaneSyncRun&)> then)
{
    if (m_syncThread.joinable())
        return;
    auto run = std::make_shared<TPagePaneSyncRun>();
    run->command = command;
    run->project = project;
    run->then = std::move(then);
    IPagePaneSync* sync = m_sync;
    // The worker only carries this guarded pointer along; it is tested in the queued call, on the
    // application's thread, where the pane lives.
    QPointer<CPagePane> self(this);
    m_syncThread = std::thread([run, sync, requests = std::move(requests), self] {
        run->proof = sync->CreateProofClient(run->project);
        // Without a client ok stays false and the requests are not tried; ReportSyncFailure later
        // treats the null client as no reply.
        run->ok = run->proof.client && requests(*run->proof.client);
        // The result travels in the queued call; the pane may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [run, self] {
                if (self)
                    self->OnSyncRequestsDone(run);
            },
            Qt::QueuedConnection);
    });
}

void CPagePane::JoinSyncThread()
{
    if (m_syncThread.joinable())
        m_syncThread.join();
}

// The join comes before the test of the book, because a finished thread stays joinable and
// StartSyncRequests would refuse each later command, even after a dropped result.
void CPagePane::OnSyncRequestsDone(const std::shared_ptr<TPagePaneSyncRun>& run)
{
    JoinSyncThread();
    // The book changed meanwhile: its results no longer apply.
    if (!m_sync || !m_frame || m_frame->GetCurrentProject() != run->project)
        return;
    run->then(*run);
}

void CPagePane::ReportSyncFailure(const IBookQueueFailure* client)
{
    // A connection failure was shown as it happened, a refused reply asked the user.
    if (client && (!client->GetMessageText().isEmpty() || !client->GetErrorCode().isEmpty()))
        return;
    const bool notRead = !client || client->IsReplyNotRead();
    const QString text = FormatText(u"%s[%s]", {GetFoundationMessageText(kMsgConnectionError),
                                                GetFoundationMessageText(notRead ? kMsgNoReply
                                                                                 : kMsgConnectionFailed)});
    if (m_dialogs)
        m_dialogs->ShowText(text);
}

// Closes a run: reports a failure, releases the client and starts the command again if the client
// asked for it. The retry flag has to be read before the reset, and the caller must not touch the
// client afterwards.
void CPagePane::EndSync(TPagePaneSyncRun& run)
{
    if (!run.ok)
        ReportSyncFailure(run.proof.client.get());
    const bool retry = run.proof.client && run.proof.client->GetRetryFlag() == 1;
    run.proof.client.reset();
    if (retry)
        PostCommand(run.command);
}

// Synchronises the whole book. A book without a queue id only logs in; one with an id also fetches
// its queue, and the dialog then works on the state received.
void CPagePane::OnSyncBook()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project || !m_sync || IsSyncRunning() || !CheckSignIn(ID_QVX_PAGEPANE_SYNC))
        return;
    const QString queueId = project->GetBookQueueId();
    StartSyncRequests(
        ID_QVX_PAGEPANE_SYNC, project,
        [queueId](IBookQueueClient& client) {
            return client.LoginProof() && (queueId.isEmpty() || client.GetBookQueueInfo(queueId));
        },
        [this](TPagePaneSyncRun& run) {
            if (!SyncAnswered(run))
                return;
            TPagePaneProofChoice choice;
            if (m_sync->RunProofBookDialog(run.project, *run.proof.state, &choice)) {
                run.proof.client->SetClientName(choice.clientName);
                // A null page list stands for the whole book here, where OnSyncPages passes its
                // pages. The web page command is only queued, so this run can still be ended
                // properly.
                if (m_sync->RunProgressProof(run.project, *run.proof.client, nullptr, choice.areas))
                    PostCommand(ID_QVX_PAGEPANE_WEBPAGE);
            }
            UpdateSyncButtons();
            EndSync(run);
        });
}

void CPagePane::OnSyncPages()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project || !m_sync || IsSyncRunning() || !CheckSignIn(ID_QVX_PAGEPANE_SYNC_PAGES))
        return;
    std::vector<int> pages;
    for (int page : SelectedPages())
        if (IsPageSyncEnabled(*project, page))
            pages.push_back(page);
    const QString queueId = project->GetBookQueueId();
    // Pages alone go only to a queue that holds the book in its order.
    if (queueId.isEmpty() || AnyPageMoved(*project)) {
        if (m_settings)
            m_settings->ShowMessage(queueId.isEmpty() ? kMsgNotLinked : kMsgPagesMoved, QString(), MB_OK);
        PostCommand(ID_QVX_PAGEPANE_SYNC);
        return;
    }
    const bool pending = std::any_of(pages.begin(), pages.end(), [&](int page) { return FlagOf(*project, page) == 1; });
    if (!pending && (!m_settings || m_settings->ShowMessage(kMsgProofNothingChanged, QString(), MB_YESNO) != IDYES))
        return;
    StartSyncRequests(
        ID_QVX_PAGEPANE_SYNC_PAGES, project,
        [queueId](IBookQueueClient& client) { return client.LoginProof() && client.GetPageInfo(queueId); },
        [this, pages](TPagePaneSyncRun& run) {
            if (!SyncQueueKnown(run, kMsgPagesQueueUnknown))
                return;
            const std::vector<TQVXSelectProofArea> areas = m_sync->GetSelectedProofAreas(run.project, *run.proof.state);
            m_sync->RunProgressProof(run.project, *run.proof.client, &pages, areas);
            UpdateSyncButtons();
            EndSync(run);
        });
}

void CPagePane::OnOpenWebPage()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project || !m_sync || IsSyncRunning())
        return;
    const QString queueId = project->GetBookQueueId();
    if (queueId.isEmpty()) {
        PostCommand(ID_QVX_PAGEPANE_SYNC);
        return;
    }
    if (!CheckSignIn(ID_QVX_PAGEPANE_WEBPAGE))
        return;
    const int count = project->GetPageCount();
    bool pending = false;
    for (int i = 0; i < count && !pending; ++i)
        pending = FlagOf(*project, i) == 1 || IsPageMoved(*project, i);
    if (pending && m_settings && m_settings->ShowMessage(kMsgProofPendingBeforePage, QString(), MB_YESNO) == IDYES) {
        PostCommand(ID_QVX_PAGEPANE_SYNC);
        return;
    }
    StartSyncRequests(
        ID_QVX_PAGEPANE_WEBPAGE, project,
        [queueId](IBookQueueClient& client) {
            return client.LoginProof() && client.GetSystemInfo() && client.GetAccountInfo()
                && client.GetBookQueueInfo(queueId);
        },
        [this, queueId](TPagePaneSyncRun& run) {
            if (!SyncQueueKnown(run, kMsgPageQueueUnknown))
                return;
            const TPagePaneSignIn signIn = m_sync->GetSignIn();
            TOwnerPageValues values;
            values.sessionId = run.proof.client->GetSessionId();
            values.bookQueueId = queueId;
            values.bookQueueKey = run.proof.state->GetBookQueue().bookQueueKey;
            values.userId = signIn.userId;
            values.officeId = signIn.officeId;
            values.languageId = signIn.languageId;
            const QString address = FillOwnerPageAddress(run.proof.client->GetOwnerPageAddress(), values);
            if (!m_sync->OpenWebPage(address) && m_settings)
                m_settings->ShowMessage(kMsgProgramNotStarted, QString(), MB_OK);
            EndSync(run);
        });
}

// On false the run has already been ended, so callers just return. Clearing ok makes EndSync
// report a failure also when the requests succeeded but left no state.
bool CPagePane::SyncAnswered(TPagePaneSyncRun& run)
{
    if (run.ok && run.proof.state)
        return true;
    run.ok = false;
    EndSync(run);
    return false;
}

// Adds the test of the queue to SyncAnswered and follows the same rule: after false the run is
// closed. Here ok is still true, so EndSync adds no failure text to the message just shown.
bool CPagePane::SyncQueueKnown(TPagePaneSyncRun& run, int unknownMessage)
{
    if (!SyncAnswered(run))
        return false;
    if (run.proof.state->Get9301Flag() == 0)
        return true;
    if (m_settings)
        m_settings->ShowMessage(unknownMessage, QString(), MB_OK);
    EndSync(run);
    return false;
}
