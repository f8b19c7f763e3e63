/*
 * Takes records that a second instance sends over the instance channel and turns them into
 * requests for the main window. Listen sets up the server, whose two callbacks lead to OnCopyData
 * for a record and to ComeForward for a connection. OnCopyData picks the request by kind, reads
 * the path, stores it with the application and posts.
 */
#include "app/CQVXInstanceReceiver.h"

#include "app/CQuentarisZuzav2App.h"
#include "app/InstanceHandOver.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/CopyData.h"

CQVXInstanceReceiver::CQVXInstanceReceiver(CQuentarisZuzav2App& app, QWidget* mainWindow)
    : m_app(app), m_window(mainWindow)
{
}

CQVXInstanceReceiver::~CQVXInstanceReceiver() = default;

bool CQVXInstanceReceiver::Listen()
{
    return Listen(CCopyDataChannel(GetInstanceName()));
}

bool CQVXInstanceReceiver::Listen(CCopyDataChannel prepared)
{
    m_server = std::make_unique<CCopyDataServer>(
        [this](quint64, quint32 kind, quint32, const QByteArray& bytes) { return OnCopyData(kind, bytes); });
    // Set before listening starts, so that the first connection already finds its handler.
    m_server->SetConnectionHandler([this](quint64) { ComeForward(); });
    return m_server->Listen(prepared.IsBound() ? std::move(prepared) : CCopyDataChannel(GetInstanceName()));
}

int CQVXInstanceReceiver::OnCopyData(quint32 kind, const QByteArray& record)
{
    UINT request = 0;
    switch (kind) {
    case QVXCD_COMMANDLINE:
        request = WM_QVX_OPENCOMMANDLINEFILE;
        break;
    case QVXCD_OPENSELVARO:
        request = WM_QVX_OPENSELVAROFILE;
        break;
    case QVXCD_PAGEDATAFILE:
        request = WM_QVX_PAGEDATAREFUSED;
        break;
    default:
        return 0;
    }
    QString path;
    if (!ReadHandOverPath(record, &path))
        return 0;
    // Stored before the post, so the path is in place when the window takes the request from its
    // queue. A page-data record's path is only read as a check and not stored.
    if (kind == QVXCD_COMMANDLINE)
        m_app.SetCommandLineBookPath(path);
    else if (kind == QVXCD_OPENSELVARO)
        m_app.SetSelvaroHandOverPath(path);
    return PostAppMessage(m_window, request) ? 1 : 0;
}

void CQVXInstanceReceiver::ComeForward()
{
    if (!m_window)
        return;
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    if (m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    // The display server may refuse to hand over the focus; raising is all
    // that can be asked then.
    m_window->activateWindow();
}
