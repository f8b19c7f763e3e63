#pragma once
// The first instance's side of the hand-over: once the main window stands it
// listens on the instance channel. A connection brings the main window to
// the front (restored when minimised); a book, Selvaro list or page-data
// record is stored with the application and becomes the matching request
// posted to the main window, which carries it out from its queue, so the
// second instance is answered at once. Records of other kinds, without a NUL
// or over the size limit change nothing. Only peers of the same user get
// through (the channel checks). GUI thread only.

#include "platform/CopyData.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class CQuentarisZuzav2App;

class CQVXInstanceReceiver {
public:
    // Neither is owned; the window may go first.
    CQVXInstanceReceiver(CQuentarisZuzav2App& app, QWidget* mainWindow);
    ~CQVXInstanceReceiver();

    // On the instance channel (GetInstanceName): one made now, or one made
    // beforehand (on a worker) unless that one is unbound.
    bool Listen();
    bool Listen(CCopyDataChannel prepared);
    // The answer the sender gets: 1 when a request was posted, else 0.
    int OnCopyData(quint32 kind, const QByteArray& record);
    void ComeForward();

private:
    CQuentarisZuzav2App& m_app;
    QPointer<QWidget> m_window;
    std::unique_ptr<CCopyDataServer> m_server;
};
