#pragma once
// The client of the service's client-tool program: the server information
// (the sign-in, proof, upload and JPEG-upload addresses for the user's office
// and language), the sign-in, and the product pictures of the product-choosing
// dialogs. A plain object made for one job and used by one thread; the
// callers read its results from the members after a call.
//
// Every reply is stored in the download folder under a fixed name and read
// from there. The identity is read from the web services at each request. In
// the two image modes, which run on the picture jobs' threads, nothing is
// shown; a stop flag given to the client ends its transfer at once.

#include "web/WebServices.h"
#include "dialogs/project/IProductImageClient.h"

#include "platform/WinTypes.h"

#include <QString>

#include <atomic>

class CXmlDocument;
class CXmlElement;

enum EServerClientMode : int {
    SRVMODE_NONE = -1,
    SRVMODE_SERVERINFO = 0,
    SRVMODE_SIGNIN = 1,
    SRVMODE_IMAGELIST = 2,
    SRVMODE_IMAGEDOWNLOAD = 3,
};

class CQVXServerClient : public IProductImageClient {
public:
    // The roles make the requests and show the boxes.
    explicit CQVXServerClient(const TWebRoles& roles);
    ~CQVXServerClient() override;
    CQVXServerClient(const CQVXServerClient&) = delete;
    CQVXServerClient& operator=(const CQVXServerClient&) = delete;

    // Raised (value 1), every later transfer ends at once with false. Not owned.
    void SetStopFlag(const std::atomic<int>* stop) { m_stop = stop; }

    // One GET whose body becomes the file. true for any whole reply, also
    // one whose status is not 200, which leaves no file; false without one.
    // The bytes are stored as they came (`binary` kept for the callers' sake).
    bool DownloadToFile(const QString& address, const QString& path, bool binary);
    // "ConnectURL.xml": the four addresses of the first matching check. true
    // also when no reply came (nothing read). Without a service base no
    // request is made: message kMsgConnectionError is shown and kept, and the result is false.
    bool GetServerInfo();
    // "LoginAPI.xml" from the sign-in address with "{userid}" (escaped) and
    // "{password}" (SHA-256 of the stored password) filled in. The reply
    // file is removed once read: its keys stay in memory only.
    bool Login();
    // "ImageURL.xml": true when the list was read; `found` tells whether it
    // named the product.
    bool GetImageList(const QString& productCode);
    // The picture of the requested product code, verified and installed in
    // the product-picture folder as "<code>.jpg".
    bool DownloadProductImage(TQVXProductImageEntry entry);

    // IProductImageClient
    bool GetImageList(const QString& code, TQVXProductImageEntry* entry, const std::atomic<int>& stopState) override;
    bool DownloadProductImage(const TQVXProductImageEntry& entry, const QString& path,
                              const std::atomic<int>& stopState) override;

    // Read functions for LoadXmlDomFile; 0 for success.
    static HRESULT ReadServerInfo(CXmlDocument& document, CQVXServerClient* client);
    static HRESULT ReadServerTargets(const CXmlElement& check, CQVXServerClient* client);
    static HRESULT ReadLoginResponse(CXmlDocument& document, CQVXServerClient* client);
    static HRESULT ReadLoginKeys(const CXmlElement& response, CQVXServerClient* client);
    static HRESULT ReadImageList(CXmlDocument& document, CQVXServerClient* client);
    static HRESULT ReadImageItem(const CXmlElement& check, CQVXServerClient* client);

    // Empty, or the text of message kMsgConnectionError after a connection failure that was shown.
    QString messageText;
    QString signinUrl;
    QString proofUrl;
    QString uploadUrl;
    QString uploadJpgUrl;
    QString sessionId;
    QString accessKey;
    TQVXProductImageEntry imageEntry;
    QString productCode;
    int found = 0;
    EServerClientMode mode = SRVMODE_NONE;
    QString signinErrorCode;
    // 1 until a reply was read.
    int replyNotRead = 1;

private:
    bool IsImageMode() const { return mode == SRVMODE_IMAGELIST || mode == SRVMODE_IMAGEDOWNLOAD; }
    // A GET into the download folder's reply file, read with the read
    // function when a 200 reply was stored: false when the exchange failed,
    // `replyRead` and `status` tell the rest.
    bool FetchAndRead(const QString& address, const QString& replyName,
                      HRESULT (*read)(CXmlDocument&, CQVXServerClient*), bool* replyRead, HRESULT* status);
    bool InstallPicture(const TQVXProductImageEntry& entry, const QString& finalPath);

    const TWebRoles m_roles;
    const std::atomic<int>* m_stop = nullptr;
};
