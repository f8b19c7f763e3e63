#include "service/CQuentarisFilterDlg.h"

#include "service/TextRenderJob.h"

#include "platform/CopyData.h"
#include "shared/TQVXTextRenderRequest.h"
#include "shared/WorkFolder.h"

#include <QCoreApplication>
#include <QMetaObject>

CQuentarisFilterDlg::CQuentarisFilterDlg(QObject* parent)
    : QObject(parent),
      m_channel(std::make_unique<CCopyDataServer>(
          [this](quint64 sender, quint32 kind, quint32 id, const QByteArray& data) {
              return OnCopyData(sender, kind, id, data);
          }))
{
}

CQuentarisFilterDlg::~CQuentarisFilterDlg() = default;

bool CQuentarisFilterDlg::Start() { return m_channel->Listen(QStringLiteral("QVXService")); }

int CQuentarisFilterDlg::OnCopyData(quint64 sender, quint32 kind, quint32 requestId, const QByteArray& data)
{
    if (kind == QVXCD_CLOSE) {
        // Requests still queued are neither rendered nor answered.
        QCoreApplication::exit(0);
        return 0;
    }
    if (kind != QVXCD_SERVICE || data.isEmpty())
        return 0;
    // The intake only copies and queues, so the sender's answer comes before
    // the render starts.
    SRenderRequest request{sender, requestId, data};
    QMetaObject::invokeMethod(
        this, [this, request] { OnRenderRequest(request); }, Qt::QueuedConnection);
    return 0;
}

void CQuentarisFilterDlg::OnRenderRequest(const SRenderRequest& request)
{
    const RECT crop = RenderTextRequest(request.data, GetWorkFolderPath());
    // A sender that went away gets nothing: its wait has ended.
    m_channel->Reply(request.sender, QVXCD_SERVICE, request.requestId, EncodeTextRenderReply(crop));
}
