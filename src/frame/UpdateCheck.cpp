#include "frame/UpdateCheck.h"

#include "foundation/ProgramMessages.h"
#include "frame/IFrameUpdateChecker.h"
#include "frame/IFrameUpdateHost.h"

#include <QThread>

#include <thread>

namespace {

bool IsIdOf(const STXMLUpdate& entry, const char* id)
{
    return entry.id.compare(QLatin1String(id), Qt::CaseInsensitive) == 0;
}

bool IsOfficeOrLanguage(const STXMLUpdate& entry)
{
    return IsIdOf(entry, "office") || IsIdOf(entry, "language");
}

const QString kSoftwareReply = QStringLiteral("SoftwareUpdateCheck.xml");
const QString kSettingReply = QStringLiteral("SettingFileUpdateCheck.xml");

class CDirectRunner : public IUpdateRequestRunner {
public:
    void Run(QObject*, std::function<bool()> request, std::function<void(bool)> then) override
    {
        // The context is not used: the answer is handed over before Run returns, so Start can go
        // through the whole check, dialogs included, in a single call.
        then(request());
    }
};

class CWorkerRunner : public IUpdateRequestRunner {
public:
    // The context owns this runner: a request still under way is waited for
    // before the context goes, so its answer never reaches a dead object.
    ~CWorkerRunner() override
    {
        for (std::thread& worker : m_workers)
            if (worker.joinable())
                worker.join();
    }

    void Run(QObject* context, std::function<bool()> request, std::function<void(bool)> then) override
    {
        // The lambda is mutable so that `then` can be moved into the queued call. Only the request
        // runs on the worker; the queued connection brings the answer to the context's thread,
        // whose event loop must be running.
        m_workers.emplace_back([context, request = std::move(request), then = std::move(then)]() mutable {
            const bool answer = request();
            QMetaObject::invokeMethod(
                context, [then = std::move(then), answer] { then(answer); }, Qt::QueuedConnection);
        });
    }

private:
    std::vector<std::thread> m_workers;
};

} // namespace

int SelectDefinitionUpdates(int kind, const std::vector<STXMLUpdate>& offered, std::vector<STXMLUpdate>& out)
{
    // Counts only what this call appends; out is not cleared first. For offered office, language
    // and one other entry, kind 0 takes 1 (office), kind 2 takes 2 (office and language) and kind
    // 3 takes 1 (the other).
    int taken = 0;
    for (const STXMLUpdate& entry : offered) {
        bool take = false;
        switch (kind) {
        case 0: take = taken == 0 && IsIdOf(entry, "office"); break;
        case 1: take = taken == 0 && IsIdOf(entry, "language"); break;
        case 2: take = taken < 2 && IsOfficeOrLanguage(entry); break;
        default: take = !IsOfficeOrLanguage(entry); break;
        }
        if (take) {
            out.push_back(entry);
            ++taken;
        }
    }
    return taken;
}

std::unique_ptr<IUpdateRequestRunner> MakeDirectRequestRunner()
{
    return std::make_unique<CDirectRunner>();
}

std::unique_ptr<IUpdateRequestRunner> MakeWorkerRequestRunner()
{
    return std::make_unique<CWorkerRunner>();
}

CUpdateCheckRun::CUpdateCheckRun(IFrameUpdateHost& host, std::unique_ptr<IUpdateRequestRunner> runner, bool manual,
                                 std::function<void(const QString&)> messageBox,
                                 std::function<QString(int)> messageText, std::function<void()> ended)
    : m_host(host), m_runner(std::move(runner)), m_manual(manual), m_messageBox(std::move(messageBox)),
      m_messageText(std::move(messageText)), m_endedCallback(std::move(ended))
{
}

CUpdateCheckRun::~CUpdateCheckRun() = default;

void CUpdateCheckRun::Start()
{
    if (!m_host.HasLanguageAndOffice()) {
        Finish();
        return;
    }
    m_checker = m_host.CreateUpdateChecker();
    if (!m_checker) {
        Finish();
        return;
    }
    // The worker holds its own reference: the checker outlives this run
    // when the frame goes while a request is under way.
    std::shared_ptr<IFrameUpdateChecker> checker = m_checker;
    m_runner->Run(
        this, [checker] { return checker->CheckProgramUpdate(); }, [this](bool newer) { OnProgramChecked(newer); });
}

void CUpdateCheckRun::OnProgramChecked(bool newer)
{
    // Kept for the end of the run: a newer program that was offered but not installed must not be
    // followed by the message that nothing newer exists.
    m_programFound = newer;
    if (newer) {
        // The installer is to run: no definition files now.
        if (m_host.RunProgramUpdateDialog(*m_checker)) {
            Finish();
            return;
        }
    } else {
        m_host.DeleteDownloadFile(kSoftwareReply);
    }
    // A separate reference is needed here too: m_checker is declared after m_runner and so
    // destroyed before it, while the runner's destructor may still be waiting for this request.
    std::shared_ptr<IFrameUpdateChecker> checker = m_checker;
    m_runner->Run(
        this, [checker] { return checker->CheckDefinitionUpdate(); },
        [this](bool found) { OnDefinitionChecked(found); });
}

void CUpdateCheckRun::OnDefinitionChecked(bool found)
{
    const std::vector<STXMLUpdate> offered = found ? m_checker->GetOfferedEntries() : std::vector<STXMLUpdate>();
    if (found && !offered.empty()) {
        const int kind = m_checker->GetUpdateKind();
        std::vector<STXMLUpdate> selected;
        SelectDefinitionUpdates(kind, offered, selected);
        const int offeredCount = int(offered.size());
        if (kind >= 0 && kind <= 2) {
            if (m_host.RunDefinitionUpdateDialog(selected, m_host.GetInstalledVersions(), kind, offeredCount)) {
                if (!m_host.AskUserSettings()) {
                    Finish();
                    return;
                }
                if (offeredCount > int(selected.size())) {
                    std::vector<STXMLUpdate> others;
                    for (const STXMLUpdate& entry : offered)
                        if (!IsOfficeOrLanguage(entry))
                            others.push_back(entry);
                    m_host.RunDefinitionUpdateDialog(others, m_host.GetInstalledVersions(), kind,
                                                     offeredCount - int(others.size()));
                }
            }
        } else {
            m_host.RunDefinitionUpdateDialog(selected, m_host.GetInstalledVersions(), kind, offeredCount);
            if (!m_host.AskUserSettings()) {
                Finish();
                return;
            }
        }
        m_host.ReloadInstalledVersions();
    }
    if (m_manual && !m_programFound && !found) {
        const QString error = m_checker->GetErrorText();
        m_messageBox(error.isEmpty() ? m_messageText(kMsgUpdateNothingNewer) : error);
    }
    m_host.DeleteDownloadFile(kSettingReply);
    Finish();
}

void CUpdateCheckRun::Finish()
{
    if (m_ended)
        return;
    // Set before the callback, so IsEnded is already true inside it and a nested Finish does not
    // call it again.
    m_ended = true;
    if (m_endedCallback)
        m_endedCallback();
}
