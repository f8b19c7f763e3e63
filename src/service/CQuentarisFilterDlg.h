#pragma once
// The service's window in all but name: it takes copy-data on the channel
// "QVXService", queues each text-render request and renders them one after
// another on its own worker thread, replying on the request's own connection
// with the request's id. The channel stays answered while a render runs, so a
// close message ends the program at once. It shows nothing.
//
// Memory stays bounded whatever the same-user senders do: a message may be no
// larger than a request of the largest text, the number of connections is
// capped, and a request beyond the queue's capacity is answered at once with
// the empty rectangle. The editor that started the service gets through
// whatever other senders do: a few connections are kept for its process, a
// connection is closed at its first message that is neither a request nor a
// close, and one is closed once idle, counted from its last answered request.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class CCopyDataServer;

class CQuentarisFilterDlg : public QObject {
public:
    // Requests waiting for the worker, the one being rendered not counted.
    static constexpr int kMaxQueuedRequests = 32;
    static constexpr int kMaxConnections = 64;
    // Of those, kept for the editor's process: one request at a time and a
    // close, with room for a connection whose end is still on its way in.
    static constexpr int kEditorConnections = 4;
    // A connection with no request waiting for its reply is closed this
    // long after it came or after its last reply.
    static constexpr int kIdleTimeoutMs = 5000;

    // `editorProcessId`: the editor that started the service, 0 for none.
    explicit CQuentarisFilterDlg(qint64 editorProcessId = 0, QObject* parent = nullptr);
    // Stops the worker and waits for it.
    ~CQuentarisFilterDlg() override;

    // Opens the channel and starts the worker; false when the channel cannot
    // be opened.
    bool Start();
    // Asks the worker to drop its queue and abandon the render under way, and
    // waits up to `waitMs` for it to end; false when it is still busy then
    // (the caller ends the process without waiting longer).
    bool Stop(int waitMs);

    // One request as taken in: who sent it and a copy of its bytes.
    struct SRenderRequest {
        quint64 sender = 0;
        quint32 requestId = 0;
        QByteArray data;
    };
    // Intake on the channel: queues a kind-106 request with data, asks the
    // program to end on a close, and closes the connection of any other
    // message; always answers 0.
    int OnCopyData(quint64 sender, quint32 kind, quint32 requestId, const QByteArray& data);
    // Replies to one rendered request with its rectangle (GUI thread).
    void OnRenderRequest(const SRenderRequest& request, const RECT& crop);

private:
    void RunWorker();

    std::unique_ptr<CCopyDataServer> m_channel;
    // Read once on the GUI thread; the worker only reads the copy.
    QString m_workFolder;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<SRenderRequest> m_queue;
    bool m_stopping = false;
    bool m_workerDone = false;
    std::atomic<bool> m_abandon{false};
    std::thread m_worker;
};
