#pragma once
// The service side of the order page button: the service client's server
// information, sign-in and state, and the addresses of its pages. The web
// layer implements it over its client; tests use a fake. Called on a worker
// thread for the sign-in and on the GUI thread otherwise, never both at once.

#include <QString>

struct TOrderSignIn {
    QString sessionId;
    QString accessKey;
};

class IOrderPageService {
public:
    virtual ~IOrderPageService() = default;
    // The page address of the client tool for the query ("CMD=LINK&..."); empty
    // when the service has no base address, with the message text set when
    // the client told the user so.
    virtual QString BuildLinkAddress(const QString& query) = 0;
    // Reads the server information; false when it could not be read.
    virtual bool ReadServerInfo() = 0;
    // Signs in with the stored user; true with the keys when accepted.
    virtual bool SignIn(TOrderSignIn* keys) = 0;
    // The message the client has shown already (a connection error); empty when none.
    virtual QString GetMessageText() const = 0;
    // The error code of the sign-in reply; empty when it carried none.
    virtual QString GetErrorCode() const = 0;
    // True when no reply of the service was read at all.
    virtual bool IsReplyNotRead() const = 0;
    // The target address the service gave for that name ("upload", "upload_jpg").
    virtual QString GetTargetUrl(const QString& name) const = 0;
    // Opens a page of the service in the browser; false when it did not start.
    virtual bool OpenServicePage(const QString& url) = 0;
};
