/*
 * Answers the order dialog from one service client per job. BuildLinkAddress and ReadServerInfo
 * replace the client, while SignIn and the getters use the one that is there. ReadServerInfo
 * therefore has to precede SignIn, which would otherwise run on the client of the job before.
 */
#include "web/COrderPageService.h"

#include "web/CQVXServerClient.h"
#include "web/ServiceQuery.h"
#include "web/ServiceTransport.h"
#include "web/WebServices.h"

COrderPageService::COrderPageService(const TWebRoles& roles, Opener opener)
    : m_roles(roles), m_opener(std::move(opener))
{
}

COrderPageService::~COrderPageService() = default;

// Makes a client only when no job has begun yet, so SignIn never meets a null pointer.
CQVXServerClient& COrderPageService::Client()
{
    if (!m_client)
        m_client = std::make_unique<CQVXServerClient>(m_roles);
    return *m_client;
}

QString COrderPageService::BuildLinkAddress(const QString& query)
{
    // A new client drops the message, error code and addresses of the last job.
    m_client = std::make_unique<CQVXServerClient>(m_roles);
    IWebServices* services = m_roles.web;
    const QString address = BuildServiceToolUrl(services ? services->GetServiceBase() : QString(), query);
    if (address.isEmpty())
        m_client->messageText = ShowConnectionFailure(m_roles);
    return address;
}

bool COrderPageService::ReadServerInfo()
{
    m_client = std::make_unique<CQVXServerClient>(m_roles);
    return m_client->GetServerInfo();
}

bool COrderPageService::SignIn(TOrderSignIn* keys)
{
    CQVXServerClient& client = Client();
    if (!client.Login())
        return false;
    // `keys` may be null; after a failed login it is left untouched.
    if (keys) {
        keys->sessionId = client.sessionId;
        keys->accessKey = client.accessKey;
    }
    return true;
}

QString COrderPageService::GetMessageText() const { return m_client ? m_client->messageText : QString(); }

QString COrderPageService::GetErrorCode() const { return m_client ? m_client->signinErrorCode : QString(); }

// Before the first job this is true, as no reply was read.
bool COrderPageService::IsReplyNotRead() const { return !m_client || m_client->replyNotRead != 0; }

QString COrderPageService::GetTargetUrl(const QString& name) const
{
    if (!m_client)
        return QString();
    if (name == u"signin")
        return m_client->signinUrl;
    if (name == u"proof")
        return m_client->proofUrl;
    if (name == u"upload")
        return m_client->uploadUrl;
    if (name == u"upload_jpg")
        return m_client->uploadJpgUrl;
    return QString();
}

// An empty opener gives false, where calling it would throw.
bool COrderPageService::OpenServicePage(const QString& url) { return m_opener && m_opener(url); }
