#pragma once
// The program's one connection to the maker's service, made by the
// application at its start and kept until its exit: the stop of every
// service request, the opener of the service's pages in the user's browser
// and the order page's service. Windows that talk to the service are lent it
// (not owned by them).
//
// The stop is installed for every service transfer of the process while the
// connection lives; raised at the exit, the requests under way end at once,
// so no worker holds the exit up, and no box of theirs appears any more.

#include <atomic>
#include <functional>
#include <memory>

#include <QString>

#include "web/WebServices.h"

class COrderPageService;
class IOrderPageService;

class CServiceConnection {
public:
    // Opens an https page of the service; false when it did not start.
    using Opener = std::function<bool(const QString& address)>;

    // Without an opener, the desktop's browser (OpenServiceWebPage).
    explicit CServiceConnection(Opener opener = nullptr);
    ~CServiceConnection();
    CServiceConnection(const CServiceConnection&) = delete;
    CServiceConnection& operator=(const CServiceConnection&) = delete;

    // Ends every request under way and refuses new ones, for good.
    void CancelRequests();

    bool OpenPage(const QString& address);
    IOrderPageService& OrderPage();
    // What makes the order page's requests and shows its boxes, given once
    // the program has them (the connection is made before); until then the
    // order page makes no request.
    void SetWebRoles(const TWebRoles& roles) { m_roles = roles; }

private:
    std::atomic<int> m_cancel{0};
    Opener m_opener;
    TWebRoles m_roles;
    std::unique_ptr<COrderPageService> m_orderPage;
};
