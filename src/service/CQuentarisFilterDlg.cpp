#include "service/CQuentarisFilterDlg.h"

#include "service/TextRenderJob.h"

#include "platform/CopyData.h"
#include "shared/TQVXTextRenderRequest.h"
#include "shared/WorkFolder.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>

namespace {

// A request of the longest text the service renders with a mask path of the
// longest file path; a larger message breaks its connection.
constexpr quint32 kMaxMessageBytes = quint32(kTextRenderHeaderSize + 2 * (kMaxRequestTextLength + 1) + 2 * (4096 + 1));

} // namespace

CQuentarisFilterDlg::CQuentarisFilterDlg(qint64 editorProcessId, QObject* parent)
    : QObject(parent),
      m_channel(std::make_unique<CCopyDataServer>(
          [this](quint64 sender, quint32 kind, quint32 id, const QByteArray& data) {
              return OnCopyData(sender, kind, id, data);
          }))
{
    m_channel->SetLimits(kMaxMessageBytes, kMaxConnections);
    m_channel->KeepConnectionsFor(editorProcessId, kEditorConnections);
    m_channel->SetIdleTimeout(kIdleTimeoutMs);
}

CQuentarisFilterDlg::~CQuentarisFilterDlg()
{
    Stop(-1);
    if (m_worker.joinable())
        m_worker.join();
}

bool CQuentarisFilterDlg::Start()
{
    m_workFolder = GetWorkFolderPath();
    if (!m_channel->Listen(QStringLiteral("QVXService")))
        return false;
    m_worker = std::thread([this] { RunWorker(); });
    return true;
}

bool CQuentarisFilterDlg::Stop(int waitMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_worker.joinable())
        return true;
    m_stopping = true;
    m_queue.clear();
    m_abandon = true;
    m_wake.notify_all();
    if (waitMs < 0)
        m_idle.wait(lock, [this] { return m_workerDone; });
    else if (!m_idle.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_workerDone; }))
        return false;
    lock.unlock();
    m_worker.join();
    return true;
}

int CQuentarisFilterDlg::OnCopyData(quint64 sender, quint32 kind, quint32 requestId, const QByteArray& data)
{
    if (kind == QVXCD_CLOSE) {
        // Requests still queued are neither rendered nor answered.
        QCoreApplication::exit(0);
        return 0;
    }
    if (kind != QVXCD_SERVICE || data.isEmpty()) {
        // No sender of the service's own sends it: the connection is not a
        // client's, and it gives its place up.
        m_channel->Close(sender);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The connection waits for its reply: it is not idle meanwhile.
        m_channel->HoldConnection(sender);
        if (!m_stopping && int(m_queue.size()) < kMaxQueuedRequests) {
            m_queue.push_back(SRenderRequest{sender, requestId, data});
            m_wake.notify_one();
            return 0;
        }
    }
    // A full queue answers like a refused request; queued, so that the
    // sender's answer comes first.
    SRenderRequest refused{sender, requestId, QByteArray()};
    QMetaObject::invokeMethod(
        this, [this, refused] { OnRenderRequest(refused, RECT{}); }, Qt::QueuedConnection);
    return 0;
}

void CQuentarisFilterDlg::OnRenderRequest(const SRenderRequest& request, const RECT& crop)
{
    // A sender that went away gets nothing: its wait has ended.
    m_channel->Reply(request.sender, QVXCD_SERVICE, request.requestId, EncodeTextRenderReply(crop));
}

void CQuentarisFilterDlg::RunWorker()
{
    for (;;) {
        SRenderRequest request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                break;
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const RECT crop = RenderTextRequest(request.data, m_workFolder, nullptr, &m_abandon);
        if (m_abandon)
            break;
        request.data.clear();
        // The reply goes out on the GUI thread, which owns the channel; the
        // call is dropped if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, request, crop] { OnRenderRequest(request, crop); }, Qt::QueuedConnection);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_workerDone = true;
    m_idle.notify_all();
}
