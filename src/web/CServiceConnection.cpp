/*
 * Keeps the cancel flag shared by the service transfers, and opens pages for itself and the order
 * page through one opener.
 */
#include "web/CServiceConnection.h"

#include "web/COrderPageService.h"
#include "web/ServiceTransport.h"
#include "web/ServiceWebPage.h"

CServiceConnection::CServiceConnection(Opener opener)
    : m_opener(opener ? std::move(opener) : Opener(OpenServiceWebPage)),
      m_orderPage(std::make_unique<COrderPageService>(
          m_roles, [this](const QString& address) { return OpenPage(address); }))
{
    SetServiceCancelFlag(&m_cancel);
}

CServiceConnection::~CServiceConnection()
{
    // Removes only its own flag, so a flag installed since stays, and no pointer to the destroyed
    // member remains.
    if (GetServiceCancelFlag() == &m_cancel)
        SetServiceCancelFlag(nullptr);
}

void CServiceConnection::CancelRequests() { m_cancel = 1; }

bool CServiceConnection::OpenPage(const QString& address) { return m_opener(address); }

IOrderPageService& CServiceConnection::OrderPage() { return *m_orderPage; }
