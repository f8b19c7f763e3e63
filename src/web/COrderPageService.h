#pragma once
// The order page's service over the service client: every job (a link page
// or a sign-in) gets a client of its own, which answers the dialog's
// questions until the next job begins. Pages open through the opener it was
// given: the desktop's browser in the program.
//
// The sign-in runs on the dialog's worker while the GUI thread waits for it;
// every other call comes from the GUI thread.

#include "dialogs/project/IOrderPageService.h"
#include "web/WebServices.h"

#include <functional>
#include <memory>

class CQVXServerClient;

class COrderPageService : public IOrderPageService {
public:
    using Opener = std::function<bool(const QString& address)>;

    // The roles make the requests and show the boxes; read at each request,
    // they outlive the service.
    COrderPageService(const TWebRoles& roles, Opener opener);
    ~COrderPageService() override;

    // Without a service base: empty, after message kMsgConnectionError was shown (the
    // message text then holds it).
    QString BuildLinkAddress(const QString& query) override;
    // Begins a sign-in job.
    bool ReadServerInfo() override;
    bool SignIn(TOrderSignIn* keys) override;
    QString GetMessageText() const override;
    QString GetErrorCode() const override;
    bool IsReplyNotRead() const override;
    // "signin", "proof", "upload" or "upload_jpg"; empty for any other name.
    QString GetTargetUrl(const QString& name) const override;
    bool OpenServicePage(const QString& url) override;

private:
    CQVXServerClient& Client();

    const TWebRoles& m_roles;
    Opener m_opener;
    std::unique_ptr<CQVXServerClient> m_client;
};
