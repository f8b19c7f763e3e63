/*
 * Asks the service for its addresses, signs in with one of them, and finds and installs product
 * pictures. GetServerInfo has to run before Login, since its reply brings the sign-in address, and
 * GetImageList before a download, since it yields the picture's address and checksum. FetchAndRead
 * stores an XML reply in the download folder and lets a static reader copy its values into the
 * client. Pictures go through InstallPicture instead, which compares the checksum before the old
 * file is replaced. The public methods set the mode first, because the transfer settings depend on
 * it.
 */
#include "web/CQVXServerClient.h"

#include "web/ServiceQuery.h"
#include "web/ServiceTransport.h"
#include "web/WebServices.h"

#include "definitions/TQVXSystemSetting.h"
#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/StringFunctions.h"
#include "platform/XmlDom.h"
#include "shared/XmlLoaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Creates the folder when it is missing. An empty result means that there is no such folder, and
// the caller must not go on to build a path from it.
QString DownloadFolder()
{
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

TServiceQueryValues QueryValues(const TWebRoles& roles)
{
    IWebServices* services = roles.web;
    // Without services the values stay at their defaults.
    if (!services)
        return {};
    return MakeServiceQueryValues(services->GetServiceBase(), services->GetSystemSetting(), services->GetVersionAll());
}

// `ok` turns true only after the whole file has been hashed, so callers must test it before they
// use the text. The digest comes out as 64 hex digits in lower case, the form InstallPicture
// compares with.
QString FileSha256Hex(const QString& path, bool* ok)
{
    *ok = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    Sha256Context context;
    while (!file.atEnd()) {
        // Pieces of 65536 bytes keep a large picture out of memory as a whole.
        const QByteArray piece = file.read(1 << 16);
        // After a read error the end may never be reached, so an empty piece ends the loop; the
        // error test below then tells a failure from a complete read.
        if (piece.isEmpty())
            break;
        context.Update(piece.constData(), int(piece.size()));
    }
    if (file.error() != QFileDevice::NoError)
        return QString();
    BYTE digest[32];
    context.Final(digest);
    *ok = true;
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), 32).toHex());
}

// The check of a reply below a root of the given name that matches the
// user's office and language: E_FAIL for another root; S_OK with a null check
// when none matches or the services are gone.
HRESULT FindReplyCheck(CXmlDocument& document, QStringView rootName, IWebServices* services, CXmlElement* check)
{
    const CXmlElement root = document.Root();
    if (root.IsNull() || root.Name() != rootName)
        return E_FAIL;
    // `check` is left untouched here, so the caller has to pass a null element to be able to
    // recognize this case.
    if (!services)
        return S_OK;
    const TQVXSystemSetting setting = services->GetSystemSetting();
    *check = FindServiceCheck(root, setting.office.id, setting.language.id);
    return S_OK;
}

} // namespace

CQVXServerClient::CQVXServerClient(const TWebRoles& roles) : m_roles(roles) {}

CQVXServerClient::~CQVXServerClient() = default;

// True means that the exchange took place, not that a picture arrived: the status is not looked
// at, so the caller has to check for the file. The last parameter is ignored.
bool CQVXServerClient::DownloadToFile(const QString& address, const QString& path, bool)
{
    TServiceTransfer transfer;
    transfer.address = address;
    transfer.replyPath = path;
    transfer.stop = m_stop;
    transfer.silent = IsImageMode();
    transfer.roles = m_roles;
    return ServiceTransfer(transfer, &messageText).exchanged;
}

// Tells three outcomes apart. False means no exchange; true with `replyRead` false means an answer
// without a stored reply, such as a status other than 200; with `replyRead` true, `status` holds
// the reader's verdict. Both outputs are set to failure first, so they are defined on an early
// return too. `mode` must be set before the call.
bool CQVXServerClient::FetchAndRead(const QString& address, const QString& replyName,
                                    HRESULT (*read)(CXmlDocument&, CQVXServerClient*), bool* replyRead,
                                    HRESULT* status)
{
    *replyRead = false;
    *status = E_FAIL;
    const QString folder = DownloadFolder();
    if (folder.isEmpty())
        return false;
    TServiceTransfer transfer;
    transfer.address = address;
    transfer.replyPath = QDir(folder).filePath(replyName);
    transfer.stop = m_stop;
    transfer.silent = IsImageMode();
    transfer.secret = mode == SRVMODE_SIGNIN; // the session id and the access key
    transfer.roles = m_roles;
    transfer.read = [this, read, path = transfer.replyPath] {
        return HRESULT(LoadXmlDomFile(path, [this, read](CXmlDocument& document) { return read(document, this); }));
    };
    const TServiceTransferResult result = ServiceTransfer(transfer, &messageText);
    *replyRead = result.replyRead;
    *status = result.readStatus;
    return result.exchanged;
}

bool CQVXServerClient::GetServerInfo()
{
    // Set before FetchAndRead, which derives the silent and secret settings of the transfer from
    // it.
    mode = SRVMODE_SERVERINFO;
    const QString address = BuildServiceCommandUrl(QStringLiteral("SERVERINFO"), QueryValues(m_roles));
    // Without a service base nothing is asked: the user learns that the
    // service cannot be reached.
    if (address.isEmpty()) {
        messageText = ShowConnectionFailure(m_roles);
        return false;
    }
    bool replyRead = false;
    HRESULT status = E_FAIL;
    if (!FetchAndRead(address, QStringLiteral("ConnectURL.xml"), &CQVXServerClient::ReadServerInfo, &replyRead,
                      &status))
        return false;
    // No reply file (a status other than 200): nothing read, yet no failure.
    return !replyRead || status == S_OK;
}

// signinUrl comes from GetServerInfo and holds the placeholders {userid} and {password}. They are
// filled in a copy, so the pattern can be used again for the next sign-in.
bool CQVXServerClient::Login()
{
    mode = SRVMODE_SIGNIN;
    IWebServices* services = m_roles.web;
    if (!services)
        return false;
    const TQVXSystemSetting setting = services->GetSystemSetting();
    // The service expects the digest in the address; the password itself never goes there.
    QString address = signinUrl;
    // The id is encoded because it may hold characters that have a meaning in an address.
    address.replace(QLatin1String("{userid}"), EncodeServiceValue(ServiceUserId(setting)));
    address.replace(QLatin1String("{password}"), GetSha256Hex(setting.password));
    bool replyRead = false;
    HRESULT status = E_FAIL;
    if (!FetchAndRead(address, QStringLiteral("LoginAPI.xml"), &CQVXServerClient::ReadLoginResponse, &replyRead,
                      &status))
        return false;
    // Unlike in GetServerInfo, a missing reply is a failure here: without it there is no access
    // key.
    return replyRead && status == S_OK;
}

// True means that the list was read, not that the product is in it; `found` tells that.
bool CQVXServerClient::GetImageList(const QString& code)
{
    mode = SRVMODE_IMAGELIST;
    // Kept for two later steps: ReadImageItem compares the items with it, and DownloadProductImage
    // names the file after it.
    productCode = code;
    const QString address = BuildServiceCommandUrl(QStringLiteral("GETIMAGE"), QueryValues(m_roles), code);
    bool replyRead = false;
    HRESULT status = E_FAIL;
    if (!FetchAndRead(address, QStringLiteral("ImageURL.xml"), &CQVXServerClient::ReadImageList, &replyRead, &status))
        return false;
    return replyRead && status == S_OK;
}

// Uses the code of the last GetImageList call, so that call has to come first: after the code
// "A12" the picture is installed as "A12.jpg".
bool CQVXServerClient::DownloadProductImage(TQVXProductImageEntry entry)
{
    mode = SRVMODE_IMAGEDOWNLOAD;
    // The file is named after the code asked for, never after what the reply says.
    if (!IsValidFileName(productCode, VALIDNAME_WITHOUT_EXTENSION))
        return false;
    const QString folder = GetAppFolderPath(APPFOLDER_PRODUCTIMAGE);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    return InstallPicture(entry, QDir(folder).filePath(productCode + QStringLiteral(".jpg")));
}

bool CQVXServerClient::GetImageList(const QString& code, TQVXProductImageEntry* entry,
                                    const std::atomic<int>& stopState)
{
    // The flag is borrowed for this call alone. m_stop goes back to null before the return, so it
    // cannot point to a caller's object that is gone.
    m_stop = &stopState;
    // Both conditions are needed, because a list that was read without naming the product also
    // gives true.
    const bool listed = GetImageList(code) && found == 1;
    m_stop = nullptr;
    // `entry` may be null when just the answer matters; it is left unchanged when the product is
    // not listed.
    if (listed && entry)
        *entry = imageEntry;
    return listed;
}

// The caller chooses the full path here, and this overload does not create its folder, as the
// other one does.
bool CQVXServerClient::DownloadProductImage(const TQVXProductImageEntry& entry, const QString& path,
                                            const std::atomic<int>& stopState)
{
    mode = SRVMODE_IMAGEDOWNLOAD;
    if (!IsValidFileName(GetFileNameFromPath(path), VALIDNAME_WITHOUT_EXTENSION))
        return false;
    m_stop = &stopState;
    const bool installed = InstallPicture(entry, path);
    m_stop = nullptr;
    return installed;
}

bool CQVXServerClient::InstallPicture(const TQVXProductImageEntry& entry, const QString& finalPath)
{
    // "A12.jpg" is first loaded as "A12_Temp.jpg" beside it. Staying in the same folder matters
    // for the rename at the end, which can fail between file systems.
    const QString temporaryPath = RemoveFileExtension(finalPath) + QStringLiteral("_Temp.jpg");
    // The second test is needed because DownloadToFile also returns true for an answer that left
    // no file.
    if (!DownloadToFile(entry.url, temporaryPath, true) || !QFileInfo::exists(temporaryPath))
        return false;
    bool read = false;
    const QString digest = FileSha256Hex(temporaryPath, &read);
    if (!read)
        return false;
    // Exactly as listed: a checksum in upper case does not match.
    if (digest != entry.checksum) {
        // The rejected download is removed, and the installed picture has not been touched up to
        // this point.
        QFile::remove(temporaryPath);
        return false;
    }
    // One step: the old picture stays whole until the new one replaces it,
    // whatever its mode.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        // After a failed rename the temporary file would stay behind next to the old picture.
        QFile::remove(temporaryPath);
        return false;
    }
    return true;
}

HRESULT CQVXServerClient::ReadServerInfo(CXmlDocument& document, CQVXServerClient* client)
{
    client->replyNotRead = 0;
    CXmlElement check;
    const HRESULT status = FindReplyCheck(document, u"server-info", client->m_roles.web, &check);
    // A null check with S_OK is passed on as success: the reply was well formed but has no entry
    // for this office and language, and the addresses keep their earlier values.
    return status != S_OK || check.IsNull() ? status : ReadServerTargets(check, client);
}

HRESULT CQVXServerClient::ReadServerTargets(const CXmlElement& check, CQVXServerClient* client)
{
    for (const CXmlElement& item : check.Children("item")) {
        const std::optional<QString> target = item.Attribute("target");
        const std::optional<QString> url = item.Attribute("url");
        // An item needs both attributes; an incomplete one is skipped and the rest are still read.
        if (!target || !url)
            continue;
        // Targets are compared without regard to case and unknown ones are ignored. If a target
        // comes twice, the later address stays.
        if (target->compare(QLatin1String("signin"), Qt::CaseInsensitive) == 0)
            client->signinUrl = *url;
        else if (target->compare(QLatin1String("upload"), Qt::CaseInsensitive) == 0)
            client->uploadUrl = *url;
        else if (target->compare(QLatin1String("upload_jpg"), Qt::CaseInsensitive) == 0)
            client->uploadJpgUrl = *url;
        else if (target->compare(QLatin1String("proof"), Qt::CaseInsensitive) == 0)
            client->proofUrl = *url;
    }
    return S_OK;
}

HRESULT CQVXServerClient::ReadLoginResponse(CXmlDocument& document, CQVXServerClient* client)
{
    client->replyNotRead = 0;
    const CXmlElement root = document.Root();
    if (root.IsNull() || root.Name() != u"response")
        return E_FAIL;
    const std::optional<QString> value = root.Attribute("value");
    if (!value)
        return E_FAIL;
    if (*value != u"0") {
        // Set only when the service gives a code; a malformed reply fails without changing it.
        client->signinErrorCode = *value;
        return E_FAIL;
    }
    return ReadLoginKeys(root, client);
}

HRESULT CQVXServerClient::ReadLoginKeys(const CXmlElement& response, CQVXServerClient* client)
{
    // The session id is optional: a reply without it can still succeed, as the result depends on
    // the access key alone.
    const CXmlElement session = response.FirstChild("session_id");
    if (!session.IsNull())
        client->sessionId = session.Text();
    const CXmlElement key = response.FirstChild("access_key");
    if (!key.IsNull())
        client->accessKey = key.Text();
    // The element is tested as well as the member, because accessKey may still hold the key of an
    // earlier sign-in.
    return key.IsNull() || client->accessKey.isEmpty() ? E_FAIL : S_OK;
}

HRESULT CQVXServerClient::ReadImageList(CXmlDocument& document, CQVXServerClient* client)
{
    client->replyNotRead = 0;
    CXmlElement check;
    const HRESULT status = FindReplyCheck(document, u"images", client->m_roles.web, &check);
    // No matching check is success without a find: `found` and imageEntry are not touched.
    return status != S_OK || check.IsNull() ? status : ReadImageItem(check, client);
}

HRESULT CQVXServerClient::ReadImageItem(const CXmlElement& check, CQVXServerClient* client)
{
    // Every item naming the product is taken in turn: the last one wins.
    for (const CXmlElement& item : check.Children("item")) {
        const std::optional<QString> value = item.Attribute("val");
        if (!value || value->compare(client->productCode, Qt::CaseInsensitive) != 0)
            continue;
        // Takes the spelling of the list: a search for "ab1" that meets "AB1" stores "AB1", while
        // productCode keeps "ab1".
        client->imageEntry.code = *value;
        if (const std::optional<QString> url = item.Attribute("url"))
            client->imageEntry.url = *url;
        if (const std::optional<QString> checksum = item.Attribute("checksum"))
            client->imageEntry.checksum = *checksum;
        client->found = 1;
    }
    return S_OK;
}
