#pragma once
// The service's window in all but name: it takes copy-data on the channel
// "QVXService", queues each text-render request and renders them one after
// another on its own thread, replying on the request's own connection with
// the request's id. A close message ends the program. It shows nothing.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class CCopyDataServer;

class CQuentarisFilterDlg : public QObject {
public:
    explicit CQuentarisFilterDlg(QObject* parent = nullptr);
    ~CQuentarisFilterDlg() override;

    // Opens the channel; false when it cannot be opened.
    bool Start();

    // One request as taken in: who sent it and a copy of its bytes.
    struct SRenderRequest {
        quint64 sender = 0;
        quint32 requestId = 0;
        QByteArray data;
    };
    // Intake on the channel: queues a kind-106 request with data, asks the
    // program to end on a close; always answers 0.
    int OnCopyData(quint64 sender, quint32 kind, quint32 requestId, const QByteArray& data);
    // Renders one queued request and replies with the rectangle.
    void OnRenderRequest(const SRenderRequest& request);

private:
    std::unique_ptr<CCopyDataServer> m_channel;
};
