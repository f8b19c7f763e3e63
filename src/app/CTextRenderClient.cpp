/*
 * Turns a text object into a request record, has a separate service process draw it into a mask
 * file, and returns the rectangle that the mask covers. The service is reached over a named
 * channel; a request that finds no listener there starts the program and tries again until a
 * deadline. The process id is the state that starting, stopping and requesting share: it is
 * nonzero only after a successful start, and stopping does nothing while it is zero. Failures to
 * start, reach or get an answer from the service are posted as messages, while a reply that fails
 * its checks just yields the empty rectangle.
 */
#include "app/CTextRenderClient.h"

#include "app/ITextRenderMessages.h"

#include "foundation/ProgramMessages.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/CopyData.h"
#include "platform/DetachedProcess.h"
#include "shared/TQVXTextRenderRequest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#ifndef QVX_INSTALLED_SERVICE_FROM_BIN
// Relative to the folder of the editor's program file, not to the working folder; a build may
// define another value.
#define QVX_INSTALLED_SERVICE_FROM_BIN "../libexec/quentariszuzav2"
#endif

namespace {

const QString kChannelName = QStringLiteral("QVXService");
constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 10000;

} // namespace

TQVXTextRenderRequest BuildTextRenderRequest(const QString& outputPath, int width, int height,
                                             const CQVX_LayerObject_Text& text)
{
    TQVXTextRenderRequest r;
    r.renderWidth = width;
    r.renderHeight = height;
    r.left = text.rect.left;
    r.top = text.rect.top;
    r.right = text.rect.right;
    r.bottom = text.rect.bottom;
    r.font = text.font;
    r.fillColor1 = text.textFill.startColor;
    r.fillColor2 = text.textFill.endColor;
    r.fillKind = text.textFill.kind;
    r.fillStrength = text.textFill.strength;
    r.fillAngle = text.textFill.angle;
    r.fillFade = text.textFill.coverage;
    r.alignment = text.alignment;
    r.vertical = text.vertical;
    r.textColor = text.textColor;
    r.kerning = text.kerning;
    r.fontSize = text.fontSize;
    // The record's second size carries the kerning length; the font size travels separately.
    r.secondSize = text.kerningLength;
    r.rotation = text.GetRotation();
    r.equalSpacing = text.equalSpacing;
    r.text = text.text;
    r.outputPath = outputPath;
    return r;
}

QString TextRenderServicePath(const QString& editorFolder)
{
    // A build keeps the service beside the editor; an install keeps it with
    // the prefix's helper programs, off the users' PATH.
    const QString beside = editorFolder + QStringLiteral("/QVXService");
    if (QFileInfo::exists(beside))
        return beside;
    // With the default setting, an editor in /usr/bin gives
    // /usr/libexec/quentariszuzav2/QVXService, as cleanPath resolves the ".." in the text of the
    // path.
    const QString installed = QDir::cleanPath(editorFolder + QLatin1Char('/') +
                                              QLatin1String(QVX_INSTALLED_SERVICE_FROM_BIN) +
                                              QStringLiteral("/QVXService"));
    return QFileInfo::exists(installed) ? installed : beside;
}

CTextRenderClient::CTextRenderClient(ITextRenderMessages& messages) : m_messages(messages) {}

QString CTextRenderClient::GetProgramPath() const
{
    if (!m_programPath.isEmpty())
        return m_programPath;
    return TextRenderServicePath(QCoreApplication::applicationDirPath());
}

bool CTextRenderClient::StartTextRenderService()
{
    CCopyDataClient running;
    // A failed connection counts as no running copy, and the start goes on. Only a copy that is
    // reached but cannot be sent the close request ends the start here, with the stored process id
    // unchanged.
    if (running.Connect(kChannelName, kConnectTimeoutMs) && !running.Post(QVXCD_CLOSE, 0, QByteArray())) {
        m_messages.PostServiceMessage(kMsgDefinitionStartFailed);
        return false;
    }
    // Cleared before the attempt, so a start that fails below leaves nothing for the stop to act
    // on.
    m_processId = 0;
    qint64 pid = 0;
    const QString program = GetProgramPath();
    // The service watches this process and ends with it, however it ends.
    const QStringList arguments{QStringLiteral("--editor"), QString::number(QCoreApplication::applicationPid())};
    if (!QFileInfo(program).isExecutable() || !StartDetachedProcess(program, arguments, &pid) || pid <= 0) {
        m_messages.PostServiceMessage(kMsgDefinitionStartFailed);
        return false;
    }
    m_processId = pid;
    return true;
}

void CTextRenderClient::StopTextRenderService()
{
    // Reads and clears the id in one step, so a second call returns here.
    if (m_processId.exchange(0) == 0)
        return;
    CCopyDataClient running;
    if (running.Connect(kChannelName, kConnectTimeoutMs))
        running.Post(QVXCD_CLOSE, 0, QByteArray());
}

RECT CTextRenderClient::RequestTextRender(const QString& outputPath, int width, int height,
                                          const CQVX_LayerObject_Text& text)
{
    return RequestTextRender(BuildTextRenderRequest(outputPath, width, height, text));
}

RECT CTextRenderClient::RequestTextRender(const TQVXTextRenderRequest& request)
{
    // Held until the reply is checked, so other callers wait through a restart too, and two
    // requests never start the service at the same time.
    const std::lock_guard<std::mutex> oneAtATime(m_requestMutex);
    CCopyDataClient channel;
    if (!channel.Connect(kChannelName, kConnectTimeoutMs)) {
        m_processId = 0;
        StartTextRenderService();
        // The result of the start is not looked at: after a failed one the loop still runs to its
        // deadline, and the user gets a second message. The connection is tried before the
        // deadline is checked, so even a wait of 0 ms makes one attempt.
        const QDeadlineTimer deadline(m_restartWaitMs);
        // The new copy needs a moment before its channel exists.
        while (!channel.Connect(kChannelName, kConnectTimeoutMs) && !deadline.hasExpired())
            QThread::msleep(20);
        if (!channel.IsConnected()) {
            m_messages.PostServiceMessage(kMsgDefinitionNoService);
            return RECT{};
        }
    }

    const quint32 id = m_nextRequestId++;
    int answer = -1;
    // Two stages: the answer only tells whether the record was accepted, 0 meaning yes, and the
    // rectangle follows as a message of its own. The initial -1 keeps an unset answer from passing
    // as accepted.
    if (!channel.Send(QVXCD_SERVICE, id, EncodeTextRenderRequest(request), &answer, kAnswerTimeoutMs) || answer != 0) {
        m_messages.PostServiceMessage(kMsgTextsNotDrawn);
        return RECT{};
    }
    QByteArray reply;
    if (channel.WaitForMessage(QVXCD_SERVICE, id, m_replyTimeoutMs, &reply) != CCopyDataClient::Received) {
        m_messages.PostServiceMessage(kMsgTextsNotDrawn);
        return RECT{};
    }
    return OnServiceReply(reply, request);
}

RECT CTextRenderClient::OnServiceReply(const QByteArray& reply, const TQVXTextRenderRequest& request)
{
    RECT rect{};
    if (!DecodeTextRenderReply(reply, request.renderWidth, request.renderHeight, &rect))
        return RECT{};
    // A rectangle without width, such as left 10 and right 10, is returned without looking at the
    // file. For others a missing file has size 0 and so fails against any nonzero mask size.
    if (rect.right > rect.left && QFileInfo(request.outputPath).size() != GetMaskFileSize(rect))
        return RECT{};
    return rect;
}
