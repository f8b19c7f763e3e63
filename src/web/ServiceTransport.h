#pragma once
// The one exchange with the maker's service that both clients use: a GET
// (DownloadToFile) or a POST (Post) of an https address whose reply is
// stored as a file.
//
// The reply file is deleted before the request; a complete reply of status
// 200 is written beside it and renamed into place, its bytes unchanged, so a
// failed, stopped or non-200 request never leaves a reply to read. Requests
// naming the same reply file run one after the other. An address that is
// not https (a redirect to one included) fails without a connection. A
// network failure (no connection, TLS, timeout) puts the text of message
// kMsgConnectionError into the message text and shows it in an OK box on the GUI thread,
// unless the transfer is silent.

#include "platform/WinTypes.h"
#include "web/WebServices.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

struct TServiceTransfer {
    QString address;
    QString replyPath;
    bool post = false;
    QByteArray contentType;
    QByteArray body;
    // A raised stop (value 1) ends the transfer at once.
    const std::atomic<int>* stop = nullptr;
    bool silent = false;
    // Reads the stored 200 reply before another request of the same reply
    // name may replace it; its result is the read status.
    std::function<HRESULT()> read;
    // The reply carries a secret (a session or access key): its file is
    // readable by the user alone and removed as soon as it was read, so the
    // key lives only in memory.
    bool secret = false;
    // The message text and box of a network failure.
    TWebRoles roles;
};

struct TServiceTransferResult {
    bool exchanged = false; // a whole reply came and, for status 200, is stored
    int status = 0;
    bool networkFailure = false; // the kind of failure that message kMsgConnectionError reports
    bool replyRead = false;      // `read` ran on a stored reply
    HRESULT readStatus = E_FAIL;
};

// The message text is set (and shown) only for a network failure of a
// transfer that is not silent.
TServiceTransferResult ServiceTransfer(const TServiceTransfer& transfer, QString* messageText);

// Message kMsgConnectionError in an OK box on the GUI thread; its text, empty without web services.
QString ShowConnectionFailure(const TWebRoles& roles);

// The program's stop of every service request (not owned; null for none).
// Once it is raised (any value but 0), the transfers under way end at once,
// new ones fail without a connection and no box of theirs is shown.
void SetServiceCancelFlag(const std::atomic<int>* flag);
const std::atomic<int>* GetServiceCancelFlag();
bool IsServiceCancelled();
