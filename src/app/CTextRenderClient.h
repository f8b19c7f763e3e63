#pragma once
// The editor's side of the text-render service: it starts the service program
// (beside the editor, detached, with no descriptor of the editor's but the
// standard ones, and told this process's id so that it ends when the editor
// ends, however the editor ends), asks the copy it started to close at exit,
// and sends text-render requests. A request connects to the service's
// channel, sends the record, and reads the reply on that same connection,
// taking only the reply that carries its own request id; the waiting thread
// reads it itself, so nothing else needs to pump events. Requests from
// several threads are sent one at a time.
//
// Message boxes go through ITextRenderMessages (not owned; it must outlive
// the client). Start and stop run on the GUI thread, requests on any thread.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>

class CQVX_LayerObject_Text;
class ITextRenderMessages;
struct TQVXTextRenderRequest;

// The request record for a text object rendered on a page of width x height
// pixels into the mask file at outputPath.
TQVXTextRenderRequest BuildTextRenderRequest(const QString& outputPath, int width, int height,
                                             const CQVX_LayerObject_Text& text);

// The service program for an editor in `editorFolder`: the one beside it (a
// build), else the one its install keeps in libexec/quentariszuzav2 of its
// prefix; the one beside it when neither exists.
QString TextRenderServicePath(const QString& editorFolder);

class CTextRenderClient {
public:
    explicit CTextRenderClient(ITextRenderMessages& messages);

    // Closes a running copy (any editor's), then starts a new one. False,
    // with message kMsgDefinitionStartFailed, when the old copy cannot be asked to close or the
    // program does not start.
    bool StartTextRenderService();
    // At exit: asks the copy this client started to close, without waiting;
    // nothing when this client started none.
    void StopTextRenderService();

    // The mask's rectangle within the page, or the empty rectangle. Without a
    // service it is restarted once (42412 and 42413 when that fails); no
    // answer, no reply in time or a service that goes away give 42410. A
    // reply that breaks the record's rules or whose file does not hold the
    // rectangle's bytes gives the empty rectangle.
    RECT RequestTextRender(const QString& outputPath, int width, int height, const CQVX_LayerObject_Text& text);
    RECT RequestTextRender(const TQVXTextRenderRequest& request);

    // 0 when this client has no running start.
    qint64 GetServiceProcessId() const { return m_processId.load(); }

    // For tests and odd installs: the program file (default:
    // TextRenderServicePath of the editor's folder), the wait for a reply (30000 ms) and the wait for
    // the channel after a restart (1000 ms).
    void SetProgramPath(const QString& path) { m_programPath = path; }
    void SetReplyTimeout(int ms) { m_replyTimeoutMs = ms; }
    void SetRestartWait(int ms) { m_restartWaitMs = ms; }

private:
    QString GetProgramPath() const;
    // The reply to a request: its rectangle when the record keeps the rules
    // and the mask file holds the rectangle's bytes, else the empty one.
    static RECT OnServiceReply(const QByteArray& reply, const TQVXTextRenderRequest& request);

    ITextRenderMessages& m_messages;
    QString m_programPath;
    int m_replyTimeoutMs = 30000;
    int m_restartWaitMs = 1000;
    std::atomic<qint64> m_processId{0};
    std::atomic<quint32> m_nextRequestId{1};
    std::mutex m_requestMutex;
};
