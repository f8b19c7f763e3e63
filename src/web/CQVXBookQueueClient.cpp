/*
 * Talks to the book queue service: each public call stores its arguments in members and goes
 * through Request, which builds the form, posts it and has the XML reply read. The kind kept in
 * requestKind steers both ends, the fields BuildBody sends and the reader ReadServiceResponse
 * chooses. The readers are static and put their results into the client they are given, where the
 * caller finds them after a true result. One client therefore serves one request at a time. For a
 * queue the service does not have, a true result comes with flag9301 set, so callers must look at
 * that too.
 */
#include "web/CQVXBookQueueClient.h"

#include "foundation/ProgramMessages.h"
#include "web/FormEncoding.h"
#include "web/ServiceQuery.h"
#include "web/ServiceTransport.h"
#include "web/WebServices.h"

#include "definitions/TQVXSystemSetting.h"
#include "foundation/AppFolders.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "platform/XmlDom.h"
#include "project/CProject.h"
#include "shared/XmlLoaders.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>

namespace {

// The service's answer for a book queue or page list it does not have.
const QString kNoSuchQueue = QStringLiteral("9301");

QString AppName(const IWebServices* services)
{
    // With version "1.2" this gives "QVX1.2"; without services just "QVX".
    return QStringLiteral("QVX") + (services ? services->GetVersionAll() : QString());
}

// The first child's text into `target` when there is such a child.
void TakeText(const CXmlElement& parent, QByteArrayView name, QString& target)
{
    // A missing child leaves the target's earlier value, while an empty one overwrites it with
    // empty text. The readers rely on this for optional fields.
    const CXmlElement child = parent.FirstChild(name);
    if (!child.IsNull())
        target = child.Text();
}

void TakeInt(const CXmlElement& parent, QByteArrayView name, int& target)
{
    // As in TakeText, a missing child keeps the earlier number. White space around the digits is
    // cut off before the conversion.
    const CXmlElement child = parent.FirstChild(name);
    if (!child.IsNull())
        target = Wtoi(child.Text().trimmed());
}

void TakeDouble(const CXmlElement& parent, QByteArrayView name, double& target)
{
    const CXmlElement child = parent.FirstChild(name);
    if (!child.IsNull())
        target = Wtof(child.Text().trimmed());
}

// What the book file can keep: a decimal 0 to 2147483647.
bool IsStorableQueueId(const QString& id)
{
    // Ten characters are enough for 2147483647 and keep the conversion below far inside 64 bits.
    // So 2147483647 passes, 2147483648 fails on its value and 00000000001 on its length.
    if (!IsDecimalNumberText(id) || id.size() > 10)
        return false;
    return id.toLongLong() <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

CQVXBookQueueClient::CQVXBookQueueClient(const TWebRoles& roles, CProject* project)
    : m_roles(roles), m_project(project)
{
}

CQVXBookQueueClient::~CQVXBookQueueClient() = default;

// The common path of all requests. True only when the exchange took place with status 200 and the
// reply was read with S_OK; a missing folder or a body that cannot be built ends it before
// anything is sent.
bool CQVXBookQueueClient::Request(EBookQueueRequest kind, const char* path, const char* replyName)
{
    // Must be set first, because BuildBody and, later, ReadServiceResponse choose by it.
    requestKind = kind;
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QString replyPath = QDir(folder).filePath(QString::fromLatin1(replyName));

    QByteArray body;
    QByteArray contentType;
    if (!BuildBody(&body, &contentType))
        return false;
    QString base = baseUrl;
    // The paths begin with a slash, so all slashes at the end of the base are dropped to avoid a
    // double one.
    while (base.endsWith(u'/'))
        base.chop(1);
    TServiceTransfer transfer;
    // Without a base the address stays empty instead of becoming a bare path.
    transfer.address = base.isEmpty() ? QString() : base + QLatin1String(path);
    transfer.replyPath = replyPath;
    transfer.post = true;
    transfer.contentType = contentType;
    transfer.body = body;
    transfer.stop = m_stop;
    // Marks the sign-in alone, whose reply carries the id of the session.
    transfer.secret = kind == BQREQ_SESSION; // the session id
    transfer.roles = m_roles;
    // Runs inside ServiceTransfer below, so the captured client is alive throughout. The reply is
    // read back from the file at replyPath.
    transfer.read = [this, replyPath] {
        return HRESULT(LoadXmlDomFile(replyPath, [this](CXmlDocument& document) {
            return ReadServiceResponse(document, this);
        }));
    };
    const TServiceTransferResult result = ServiceTransfer(transfer, &messageText);
    return result.exchanged && result.status == 200 && result.replyRead && result.readStatus == S_OK;
}

// Fills in the body for requestKind. The content type is the plain form's unless the page upload
// replaces it. False means that something needed is missing, and Request then sends nothing.
bool CQVXBookQueueClient::BuildBody(QByteArray* body, QByteArray* contentType) const
{
    *contentType = kFormContentType;
    const QString os = QStringLiteral("W");
    const QString now = QStringLiteral("now");
    switch (requestKind) {
    case BQREQ_SESSION: {
        IWebServices* services = m_roles.web;
        // The user's name, password and office come from the settings, so there is no sign-in
        // without the services.
        if (!services)
            return false;
        const TQVXSystemSetting setting = services->GetSystemSetting();
        // The service signs in with the password itself, over the verified connection.
        *body = BuildFormBody({{"user_id", ServiceUserId(setting)},
                               {"password", setting.password},
                               {"office", setting.office.id}});
        return true;
    }
    case BQREQ_ACCOUNT_SHOW:
    case BQREQ_SYSTEM_SHOW:
        // These two requests need no fields; an empty body is valid here and not a failure.
        body->clear();
        return true;
    case BQREQ_BOOKQUEUE_SHOW:
    case BQREQ_PAGE_SHOW:
        *body = BuildFormBody({{"bqid", m_requestQueueId}});
        return true;
    case BQREQ_BOOKQUEUE_NEW: {
        QString bookType;
        QString bookName;
        if (m_project) {
            bookType = m_project->bookType.value;
            bookName = GetFileTitleFromPath(m_project->projectFilePath);
            // A project that was never saved has no file to take a name from, so the program's
            // text for untitled books stands in.
            if (m_project->projectFilePath.isEmpty()) {
                IWebServices* services = m_roles.web;
                bookName = services ? services->GetMessageText(kMsgUntitled) : QString();
            }
        }
        *body = BuildFormBody({{"bqid", QString()},
                               {"opt[client_name]", clientName},
                               {"opt[book_type]", bookType},
                               {"opt[app]", AppName(m_roles.web)},
                               {"opt[os]", os},
                               {"opt[last_sync_at]", now},
                               {"opt[book_name]", bookName}});
        return true;
    }
    case BQREQ_BOOKQUEUE_UPDATE:
        *body = BuildFormBody({{"bqid", m_requestQueueId},
                               {"opt[app]", AppName(m_roles.web)},
                               {"opt[os]", os},
                               {"opt[last_sync_at]", now}});
        return true;
    case BQREQ_PAGE_SORT: {
        // The key holds the page number and the value its new place, counted from 0. For the
        // numbers 3, 1, 2 the fields are page_no[3]=0, page_no[1]=1 and page_no[2]=2.
        TFormFields fields{{"bqid", m_requestQueueId}};
        for (size_t i = 0; i < m_sortNumbers.size(); ++i)
            fields.emplace_back("page_no[" + QByteArray::number(m_sortNumbers[i]) + ']', QString::number(i));
        *body = BuildFormBody(fields);
        return true;
    }
    case BQREQ_PAGE_UPDATE: {
        QFile file(pageJpegPath);
        if (pageJpegPath.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray jpeg = file.readAll();
        // readAll returns what it got even after an error, so only this test keeps a cut-off
        // picture from being sent.
        if (file.error() != QFileDevice::NoError)
            return false;
        QString pageId;
        if (m_project) {
            // The page's id stays empty without a project or when the book has no such page; the
            // upload goes ahead all the same.
            if (const CPageWhiteBase* base = m_project->bookSpec.GetPageWhiteBase(pageIndex))
                pageId = base->name;
        }
        TMultipartBody multipart = BuildMultipartBody({{"bqid", m_requestQueueId, 99},
                                                       {"page_no", QString::number(pageIndex), 99},
                                                       {"opt[page_title]", pageTitle, 99},
                                                       {"opt[app]", AppName(m_roles.web), 99},
                                                       {"opt[os]", os, 99},
                                                       {"opt[last_sync_at]", now, 99},
                                                       {"opt[pageid]", pageId, 1023}},
                                                      pageJpegFileName, jpeg);
        *contentType = multipart.contentType;
        *body = std::move(multipart.body);
        // The content type had to change along with the body, because it names the boundary
        // between the parts.
        return true;
    }
    default:
        // An unknown kind must not reach the service with an empty form.
        return false;
    }
}

// ----- The requests ----------------------------------------------------------

bool CQVXBookQueueClient::LoginProof() { return Request(BQREQ_SESSION, "/session/auth_user2.xml", "LoginProof.xml"); }

bool CQVXBookQueueClient::GetAccountInfo()
{
    return Request(BQREQ_ACCOUNT_SHOW, "/account/show.xml", "GetAccountInfo.xml");
}

// The queue's data is in bookQueue after a true result, unless flag9301 reports that the service
// has no such queue.
bool CQVXBookQueueClient::GetBookQueueInfo(const QString& bookQueueId)
{
    m_requestQueueId = bookQueueId;
    return Request(BQREQ_BOOKQUEUE_SHOW, "/bookqueue/show.xml", "GetBookQueueInfo.xml");
}

// Asks for a queue without giving an id; the service's new id arrives in newBookQueueId.
bool CQVXBookQueueClient::NewBookQueue()
{
    m_requestQueueId.clear();
    return Request(BQREQ_BOOKQUEUE_NEW, "/bookqueue/new.xml", "NewBookQueueInfo.xml");
}

// `bookQueueId` is written only on success, so the caller keeps its old id when the request fails.
bool CQVXBookQueueClient::NewBookQueue(QString& bookQueueId)
{
    if (!NewBookQueue())
        return false;
    bookQueueId = newBookQueueId;
    return true;
}

// Sends the program's name and the time of the last synchronisation as "now", which leaves the
// clock to the service. Nothing but the refusal code is read from the reply.
bool CQVXBookQueueClient::UpdateBookQueue(const QString& bookQueueId)
{
    m_requestQueueId = bookQueueId;
    return Request(BQREQ_BOOKQUEUE_UPDATE, "/bookqueue/update.xml", "UpdateBookQueueInfo.xml");
}

// Asks for the pages of the project's own queue; without a project the id sent is empty.
bool CQVXBookQueueClient::GetPageInfo()
{
    return GetPageInfo(m_project ? m_project->GetBookQueueId() : QString());
}

bool CQVXBookQueueClient::GetPageInfo(const QString& bookQueueId)
{
    m_requestQueueId = bookQueueId;
    return Request(BQREQ_PAGE_SHOW, "/page/show.xml", "GetPageInfo.xml");
}

// The page's values are copied into members because BuildBody takes no arguments but its outputs.
// The picture itself is read from imagePath only when the body is built, so the file must exist
// until then.
bool CQVXBookQueueClient::UpdatePage(const TBookQueuePage& page)
{
    pageIndex = page.pageNumber;
    pageTitle = page.pageTitle;
    pageJpegPath = page.imagePath;
    pageJpegFileName = page.fileName;
    m_requestQueueId = page.bookQueueId;
    return Request(BQREQ_PAGE_UPDATE, "/page/update.xml", "UpdatePageInfo.xml");
}

// `pageNumbers` lists the present page numbers in their new order.
bool CQVXBookQueueClient::SortPages(const QString& bookQueueId, const std::vector<int>& pageNumbers)
{
    m_requestQueueId = bookQueueId;
    m_sortNumbers = pageNumbers;
    return Request(BQREQ_PAGE_SORT, "/page/sort.xml", "SortPageInfo.xml");
}

bool CQVXBookQueueClient::GetSystemInfo()
{
    return Request(BQREQ_SYSTEM_SHOW, "/system/show.xml", "GetSystemInfo.xml");
}

// Each side is chosen on its own: with 0 x 1200 for the account and 800 x 600 for the service, the
// result is 800 x 1200.
void CQVXBookQueueClient::GetUploadImageSize(double& width, double& height) const
{
    // A value this close to 0 means that the account sets no size. A tolerance is used because the
    // numbers are floating point.
    auto pick = [](double account, double service) { return std::fabs(account) < 0.00001 ? service : account; };
    width = pick(accountUploadWidth, serviceUploadWidth);
    height = pick(accountUploadHeight, serviceUploadHeight);
}

// ----- The replies -----------------------------------------------------------

HRESULT CQVXBookQueueClient::ReadServiceResponse(CXmlDocument& document, CQVXBookQueueClient* client)
{
    // Cleared as soon as there is a document to look at, so a refused reply also counts as read.
    client->replyNotRead = 0;
    const CXmlElement response = document.Root();
    if (response.IsNull() || response.Name() != u"response")
        return E_FAIL;
    const std::optional<QString> value = response.Attribute("value");
    if (!value)
        return E_FAIL;
    if (*value != u"0")
        return RefusedReply(*value, client);
    switch (client->requestKind) {
    case BQREQ_SESSION:
        return ReadSession(response, client);
    case BQREQ_ACCOUNT_SHOW:
        return ReadAccountInfo(response, client);
    case BQREQ_BOOKQUEUE_SHOW:
        return ReadList(response, "bookqueue_list", "bookqueue", &CQVXBookQueueClient::ReadBookQueueList, client);
    case BQREQ_BOOKQUEUE_NEW:
        return ReadNewBookQueue(response, client);
    case BQREQ_PAGE_SHOW:
        return ReadList(response, "page_list", "page", &CQVXBookQueueClient::ReadPageList, client);
    case BQREQ_SYSTEM_SHOW:
        return ReadSystemInfo(response, client);
    case BQREQ_BOOKQUEUE_UPDATE:
    case BQREQ_PAGE_UPDATE:
    case BQREQ_PAGE_SORT:
        // The value "0" already says all there is to know about these three.
        return S_OK;
    default:
        return E_FAIL;
    }
}

// Keeps the refusal code and, except for a missing queue, asks the user whether to change the
// sign-in settings. It never repeats the request; retryFlag only tells the caller that a new try
// makes sense.
HRESULT CQVXBookQueueClient::RefusedReply(const QString& value, CQVXBookQueueClient* client)
{
    // Stored before anything can return, so the caller finds the code even when no box can be
    // shown.
    client->errorCode = value;
    IWebServices* services = client->m_roles.web;
    if (!services)
        return E_FAIL;
    const EBookQueueRequest kind = client->requestKind;
    // Boxes belong to the GUI thread, while the request may run on another. The lambda refers to
    // local variables, which is possible because the answer is waited for.
    const int answer = RunOnGuiThread([&]() -> int {
        // Without a main window there is nothing to ask over, so the refusal simply fails.
        if (!services->HasMainWindow())
            return E_FAIL;
        // The caller decides what a missing queue means.
        if ((kind == BQREQ_BOOKQUEUE_SHOW || kind == BQREQ_PAGE_SHOW) && value == kNoSuchQueue) {
            // S_OK lets Request succeed although no data was filled in; flag9301 is the only sign
            // of the difference.
            client->flag9301 = 1;
            return S_OK;
        }
        // Gives the question followed by the label and the code in brackets, such as
        // question[label][9302].
        const QString text = FormatText(u"%s[%s][%s]", {services->GetMessageText(kMsgRefusedQuestion),
                                                         services->GetMessageText(kMsgErrorCode), value});
        IUiServices* ui = client->m_roles.ui;
        // Set only when the user answered Yes and then confirmed the options. This request has
        // failed either way.
        if (ui && ui->ShowMessageText(text, MB_YESNO) == IDYES && services->RunUserInfoOptions() == IDOK)
            client->retryFlag = 1;
        return E_FAIL;
    });
    return HRESULT(answer);
}

// Hands each matching item of the named list to `read`. The list and its type attribute must be
// there.
HRESULT CQVXBookQueueClient::ReadList(const CXmlElement& response, const char* listName, const char* itemName,
                                      HRESULT (*read)(const CXmlElement&, CQVXBookQueueClient*),
                                      CQVXBookQueueClient* client)
{
    const CXmlElement list = response.FirstChild(listName);
    if (list.IsNull())
        return E_FAIL;
    const std::optional<QString> type = list.Attribute("type");
    if (!type)
        return E_FAIL;
    // A list of another type holds no items to read, which is a valid reply and leaves the
    // client's data unchanged.
    if (type->compare(QLatin1String("array"), Qt::CaseInsensitive) != 0)
        return S_OK;
    // An array without items is a success too.
    HRESULT status = S_OK;
    for (const CXmlElement& item : list.Children(itemName))
        status = read(item, client);
    return status;
}

HRESULT CQVXBookQueueClient::ReadSession(const CXmlElement& response, CQVXBookQueueClient* client)
{
    TakeText(response, "session_id", client->sessionId);
    // Both tests are needed: without the child, TakeText leaves an older session id in place, and
    // that must not pass for a new sign-in.
    return response.FirstChild("session_id").IsNull() || client->sessionId.isEmpty() ? E_FAIL : S_OK;
}

// The sizes are optional within opt: one that is missing keeps its value, and a value of 0 makes
// GetUploadImageSize use the service's.
HRESULT CQVXBookQueueClient::ReadAccountInfo(const CXmlElement& response, CQVXBookQueueClient* client)
{
    const CXmlElement options = response.FirstChild("opt");
    if (options.IsNull())
        return E_FAIL;
    TakeDouble(options, "upload_image_width", client->accountUploadWidth);
    TakeDouble(options, "upload_image_height", client->accountUploadHeight);
    return S_OK;
}

HRESULT CQVXBookQueueClient::ReadBookQueueList(const CXmlElement& element, CQVXBookQueueClient* client)
{
    // Collected in a local object first, so a reply without opt fails without leaving bookQueue
    // half changed.
    TQVXBookQueueInfo info;
    TakeText(element, "bqid", info.bookQueueId);
    TakeInt(element, "page_count", info.pageCount);
    TakeText(element, "bqkey", info.bookQueueKey);
    TakeText(element, "limit_date", info.limitDate);
    TakeText(element, "created_at", info.createdAt);
    TakeText(element, "updated_at", info.updatedAt);
    const CXmlElement options = element.FirstChild("opt");
    if (options.IsNull())
        return E_FAIL;
    TakeText(options, "client_name", info.clientName);
    TakeText(options, "last_sync_at", info.lastSyncAt);
    TakeInt(options, "page_count_approved", info.approvedPageCount);
    // Replaces the whole entry; when the list holds several queues, the last one read remains.
    client->bookQueue = info;
    return S_OK;
}

HRESULT CQVXBookQueueClient::ReadNewBookQueue(const CXmlElement& response, CQVXBookQueueClient* client)
{
    const CXmlElement id = response.FirstChild("bqid");
    if (id.IsNull())
        return E_FAIL;
    // White space around the number is formatting of the XML and would make the digit test fail.
    const QString text = id.Text().trimmed();
    // An id the book file could not keep would be lost at the next save.
    if (!IsStorableQueueId(text))
        return E_FAIL;
    client->newBookQueueId = text;
    return S_OK;
}

// Adds one entry to the end of pageList, in the order of the reply; entries already there stay.
HRESULT CQVXBookQueueClient::ReadPageList(const CXmlElement& element, CQVXBookQueueClient* client)
{
    auto page = std::make_unique<TQVXPageInfo>();
    TakeInt(element, "page_no", page->pageNo);
    TakeInt(element, "comment_count", page->commentCount);
    TakeText(element, "created_at", page->createdAt);
    TakeText(element, "updated_at", page->updatedAt);
    client->pageList.push_back(std::move(page));
    return S_OK;
}

// Every value is optional: a missing one keeps what the client had, so this reader cannot fail.
// The two sizes are the fallback for accounts without their own.
HRESULT CQVXBookQueueClient::ReadSystemInfo(const CXmlElement& response, CQVXBookQueueClient* client)
{
    TakeText(response, "app_url_owner", client->ownerPageUrl);
    TakeText(response, "app_url_guest", client->guestPageUrl);
    TakeText(response, "app_url_public", client->publicPageUrl);
    TakeText(response, "term_of_validity", client->termOfValidity);
    TakeDouble(response, "upload_image_width", client->serviceUploadWidth);
    TakeDouble(response, "upload_image_height", client->serviceUploadHeight);
    return S_OK;
}
