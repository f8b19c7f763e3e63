// The client-tool client (server information, sign-in, product pictures) and
// the transport under it, against the local HTTPS server.

#include "web/CQVXBookQueueClient.h"
#include "web/CQVXServerClient.h"
#include "web/CServiceConnection.h"

#include "WebTestFixture.h"

#include "support/TestWait.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUrlQuery>

#include <atomic>
#include <functional>
#include <thread>

#include <sys/stat.h>

namespace {

// Server information and image lists share this path, so a test sets the route to the kind of
// reply its call expects.
constexpr char kToolPath[] = "/clienttool/s/qvx2if.cgi";

// toHex writes lower-case digits. The picture test relies on this when it turns a digest to upper
// case to make it fail.
QByteArray Sha256Hex(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

class ServerClientTest : public CWebTest {
protected:
    // Puts a check for office US in front, which must be passed over because the fixture's office
    // is another. If it were taken, the proof address would read "wrong".
    QByteArray ServerInfo(const QByteArray& items) const
    {
        return "<server-info><check office=\"US\" language=\"ja\"><item target=\"proof\" url=\"wrong\"/></check>"
               "<check office=\"ALL\" language=\"ja\">"
               + items + "</check></server-info>";
    }
    QString PicturePath(const QString& code) const
    {
        return QDir(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE)).filePath(code + QStringLiteral(".jpg"));
    }
    // Hidden files are listed too, so that a leftover partial download shows up and not only the
    // finished picture.
    QStringList PictureFolder() const
    {
        return QDir(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE)).entryList(QDir::Files | QDir::Hidden);
    }
};

// ----- Transport ------------------------------------------------------------------

TEST_F(ServerClientTest, OnlyHttpsIsSpokenAndOnlyTrustedPeersAnswer)
{
    CQVXServerClient client(roles);
    const QString path = ReplyPath(QStringLiteral("x.xml"));
    // The folder is made beforehand, so that a download cannot fail merely because its target
    // folder is missing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString http = server.Base();
    // Only the scheme changes; host and port are still those of the running server, and its empty
    // record shows that the address was refused before anything was sent.
    http.replace(QStringLiteral("https:"), QStringLiteral("http:"));
    EXPECT_FALSE(client.DownloadToFile(http + QStringLiteral("/a"), path, false));
    EXPECT_TRUE(server.Requests().empty());

    // The redirect leads from HTTPS to plain HTTP. /a has a body ready, yet the record must show
    // /r alone, so the client did not follow.
    THttpsRoute redirect;
    redirect.status = 302;
    redirect.headers = {{"Location", (http + QStringLiteral("/a")).toUtf8()}};
    server.SetRoute("/r", redirect);
    server.SetBody("/a", "<a/>");
    EXPECT_FALSE(client.DownloadToFile(server.Base() + QStringLiteral("/r"), path, false));
    EXPECT_EQ(server.Paths(), QStringList{QStringLiteral("/r")});
    EXPECT_FALSE(QFileInfo::exists(path));

    CHttpsTestServer untrusted(false);
    untrusted.SetBody("/a", "<a/>");
    EXPECT_FALSE(client.DownloadToFile(untrusted.Base() + QStringLiteral("/a"), path, false));
    EXPECT_FALSE(QFileInfo::exists(path));
    // The certificate is rejected during the TLS handshake, before a request is sent, so this
    // server records none.
    EXPECT_TRUE(untrusted.Requests().empty());

    // A trusted peer: the bytes are stored as they came.
    server.SetBody("/a", "<a>\n\r\n</a>");
    EXPECT_TRUE(client.DownloadToFile(server.Base() + QStringLiteral("/a"), path, false));
    EXPECT_EQ(ReadFile(path), QByteArray("<a>\n\r\n</a>"));
}

TEST_F(ServerClientTest, ASilentServerFailsAfterTheStallLimitWithOneMessage)
{
    // Short limits, so that the test does not have to sit through the usual stall time.
    SetHttpLimits(5000, 1000);
    THttpsRoute silent;
    silent.silent = true;
    server.SetRoute(kToolPath, silent);
    CQVXServerClient client(roles);
    EXPECT_FALSE(client.GetServerInfo());
    EXPECT_EQ(ui.m_texts, QStringList{QStringLiteral("M19014")});
    // The same text is shown once and also kept on the client, where a caller can read it later.
    EXPECT_EQ(client.messageText, QStringLiteral("M19014"));
    EXPECT_FALSE(QFileInfo::exists(ReplyPath(QStringLiteral("ConnectURL.xml"))));

    // The image modes show nothing.
    ui.m_texts.clear();
    // The route is still silent, so this call fails in the same way, but without a box.
    EXPECT_FALSE(client.GetImageList(QStringLiteral("P1")));
    EXPECT_TRUE(ui.m_texts.isEmpty());
    EXPECT_TRUE(client.messageText == QStringLiteral("M19014")); // unchanged from before
}

TEST_F(ServerClientTest, AStopEndsASlowBodyAtOnce)
{
    THttpsRoute slow;
    slow.body = QByteArray(200000, 'x');
    // The body stops half-way, which keeps the download under way until it is stopped.
    slow.halfBody = true;
    server.SetRoute("/big", slow);
    CQVXServerClient client(roles);
    std::atomic<int> stop{0};
    client.SetStopFlag(&stop);
    const QString path = ReplyPath(QStringLiteral("big.bin"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::atomic<int> result{-1};
    std::thread worker([&] { result = client.DownloadToFile(server.Base() + QStringLiteral("/big"), path, true); });
    // Waits until the request has reached the server. Otherwise the flag could be set before the
    // transfer began, and the test would not show that a running one ends.
    EXPECT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
    stop = 1;
    // Far sooner than the 30 s stall limit.
    EXPECT_TRUE(WaitUntil([&] { return result != -1; }, 5000));
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    // Looks for any file with "big" in its name, hidden ones included, so a partial file under a
    // temporary name would be found as well.
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter("big").isEmpty());
    // A stop is the user's own wish and is not reported as a connection error.
    EXPECT_TRUE(ui.m_texts.isEmpty());
}

TEST_F(ServerClientTest, TheSignInCookieGoesWithRequestsOfOtherThreads)
{
    THttpsRoute login;
    login.headers = {{"Set-Cookie", "qvxsession=abc123; Path=/"}};
    login.body = "<response value=\"0\"><session_id>S1</session_id></response>";
    server.SetRoute("/proof/session/auth_user2.xml", login);
    server.SetBody("/proof/system/show.xml", "<response value=\"0\"/>");
    CQVXBookQueueClient client(roles, nullptr);
    // No slash at the end here, unlike in the book-queue tests; the requests must still arrive
    // under /proof/.
    client.baseUrl = server.Base() + QStringLiteral("/proof");
    ASSERT_TRUE(client.LoginProof());
    EXPECT_EQ(client.sessionId, QStringLiteral("S1"));
    bool sent = false;
    // The sign-in ran on the test's thread and this request runs on another, so the cookie has to
    // be kept where both threads can reach it.
    std::thread worker([&] { sent = client.GetSystemInfo(); });
    worker.join();
    EXPECT_TRUE(sent);
    const std::vector<THttpsRecord> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].headers.contains("cookie"));
    // Just the name and value go back; the Path attribute is an instruction to the client and is
    // not sent.
    EXPECT_EQ(requests[1].headers.value("cookie"), QByteArray("qvxsession=abc123"));
}

// ----- Server information and sign-in ---------------------------------------------------------

TEST_F(ServerClientTest, ServerInformationTakesTheFirstMatchingCheckAndTheLastItemOfATarget)
{
    server.SetBody(kToolPath, ServerInfo("<item target=\"proof\" url=\"https://p/1\"/><item target=\"SignIn\" url=\"https://s\"/>"
                                         "<item url=\"https://none\"/><item target=\"PROOF\" url=\"https://p/2\"/>"
                                         "<item target=\"upload_jpg\" url=\"https://j\"/>"));
    CQVXServerClient client(roles);
    EXPECT_TRUE(client.GetServerInfo());
    EXPECT_EQ(client.proofUrl, QStringLiteral("https://p/2"));
    EXPECT_EQ(client.signinUrl, QStringLiteral("https://s"));
    EXPECT_EQ(client.uploadJpgUrl, QStringLiteral("https://j"));
    // "upload_jpg" is a target of its own and must not fill the plain upload address.
    EXPECT_TRUE(client.uploadUrl.isEmpty());
    EXPECT_EQ(client.replyNotRead, 0);
    const QUrlQuery query(QString::fromUtf8(server.Requests().at(0).query));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("CMD")), QStringLiteral("SERVERINFO"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("USERID")), QStringLiteral("user1"));

    // A later failure leaves no reply behind to be read as fresh.
    THttpsRoute failing;
    failing.status = 500;
    failing.body = "<server-info/>";
    server.SetRoute(kToolPath, failing);
    CQVXServerClient next(roles);
    // A server that answers with status 500 still gives true here, in contrast to the silent
    // server above, which gives false. A caller therefore has to look at replyNotRead as well
    // before it uses the addresses.
    EXPECT_TRUE(next.GetServerInfo());
    EXPECT_EQ(next.replyNotRead, 1);
    EXPECT_TRUE(next.proofUrl.isEmpty());
    // The first call succeeded and the second one failed; whatever the first had stored must not
    // remain for a later reader.
    EXPECT_FALSE(QFileInfo::exists(ReplyPath(QStringLiteral("ConnectURL.xml"))));
}

TEST_F(ServerClientTest, SignInSendsTheEscapedIdAndThePasswordDigest)
{
    // Holds three characters with a meaning in a query. The plus must become %2B, since a raw one
    // is commonly read as a space.
    web.setting.userId = QStringLiteral("a&b c+");
    // The umlaut makes the encoding count: the digest is taken over the UTF-8 bytes, and another
    // encoding would give another digest.
    web.setting.password = QStringLiteral("p\u00e4ss");
    CQVXServerClient client(roles);
    client.signinUrl = server.Base() + QStringLiteral("/login?u={userid}&p={password}");
    server.SetBody("/login", "<response value=\"0\"><session_id>S9</session_id><access_key>K9</access_key></response>");
    EXPECT_TRUE(client.Login());
    EXPECT_EQ(client.sessionId, QStringLiteral("S9"));
    EXPECT_EQ(client.accessKey, QStringLiteral("K9"));
    EXPECT_EQ(server.Requests().at(0).query,
              "u=a%26b%20c%2B&p=" + Sha256Hex(QStringLiteral("p\u00e4ss").toUtf8()));
    // The keys are kept in memory only: no reply file holds them.
    EXPECT_FALSE(QFileInfo::exists(ReplyPath(QStringLiteral("LoginAPI.xml"))));

    struct Case {
        const char* reply;
        const char* code;
    };
    // A sign-in needs value "0" and an access key that is not empty; a session id alone is not
    // enough. The code is reported when the reply names a refusal, as E17 does, and stays empty
    // when the reply is incomplete or cannot be read.
    const Case refused[] = {
        {"<response value=\"0\"><session_id>S</session_id></response>", ""},
        {"<response value=\"0\"><access_key></access_key></response>", ""},
        {"<response value=\"E17\"><access_key>K</access_key></response>", "E17"},
        {"<response/>", ""},
        {"not xml", ""},
    };
    for (const Case& c : refused) {
        // Each reply meets a new client, so keys from the accepted sign-in cannot hide a refusal.
        CQVXServerClient other(roles);
        other.signinUrl = client.signinUrl;
        server.SetBody("/login", c.reply);
        EXPECT_FALSE(other.Login()) << c.reply;
        EXPECT_EQ(other.signinErrorCode, QLatin1String(c.code)) << c.reply;
        EXPECT_FALSE(QFileInfo::exists(ReplyPath(QStringLiteral("LoginAPI.xml")))) << c.reply;
    }
}

// A sign-in reply holds the session id (and the access key): while it comes
// in, and in the moment it is read, its file is the user's alone, whatever
// the user's file-creation mask lets others read. Each reply here stops
// half-way, so that its file is looked at while it exists.
TEST_F(ServerClientTest, SignInRepliesAreReadableByTheUserAlone)
{
    struct Case {
        const char* name;
        QString replyName;
        std::function<bool()> signIn;
    };
    CQVXServerClient tool(roles);
    tool.signinUrl = server.Base() + QStringLiteral("/login?u={userid}&p={password}");
    CQVXBookQueueClient proof(roles, nullptr);
    proof.baseUrl = server.Base() + QStringLiteral("/proof/");
    const Case cases[] = {
        {"order page", QStringLiteral("LoginAPI.xml"), [&] { return tool.Login(); }},
        {"proof pages", QStringLiteral("LoginProof.xml"), [&] { return proof.LoginProof(); }},
    };
    THttpsRoute half;
    // One body serves both clients: it carries the session id and also the access key that the
    // order page's sign-in asks for.
    half.body = "<response value=\"0\"><session_id>S9</session_id><access_key>K9</access_key></response>";
    half.halfBody = true;
    server.SetRoute("/login", half);
    server.SetRoute("/proof/session/auth_user2.xml", half);
    // Others may read what the user makes, as is common.
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CServiceConnection connection;
        std::atomic<bool> done{false};
        // Runs on its own thread because the sign-in blocks on the half-sent reply while this
        // thread inspects the file. The done flag ends the wait early if the sign-in returns
        // before a file was seen.
        std::thread worker([&] {
            c.signIn();
            done = true;
        });
        const QDir folder(GetAppFolderPath(APPFOLDER_DLCACHE));
        QString arriving;
        EXPECT_TRUE(WaitUntil([&] {
            // While a reply comes in, its file is hidden and has a further ending after the
            // reply's name, for example .LoginAPI.xml.something. A size above zero means that part
            // of the secret has already been written.
            for (const QFileInfo& file : folder.entryInfoList({QLatin1Char('.') + c.replyName + QStringLiteral(".*")},
                                                              QDir::Files | QDir::Hidden))
                if (file.size() > 0)
                    arriving = file.filePath();
            return !arriving.isEmpty() || done;
        }, 30000));
        struct stat info {};
        ASSERT_FALSE(arriving.isEmpty()) << "no reply was on its way";
        ASSERT_EQ(::stat(QFile::encodeName(arriving).constData(), &info), 0);
        // The lower nine bits are the permissions: read and write for the owner, nothing for the
        // group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // Has to come before the join; the reply never completes, so the worker would otherwise
        // hold the test up until the stall limit.
        connection.CancelRequests();
        worker.join();
        // The pattern covers both the temporary and the final name, so the cancelled sign-in has
        // left neither behind.
        EXPECT_TRUE(folder.entryList({QStringLiteral("*") + c.replyName + QStringLiteral("*")},
                                     QDir::Files | QDir::Hidden).isEmpty());
    }
    ::umask(mask);
    // Replies without a secret keep the usual mode.
    CQVXServerClient info(roles);
    THttpsRoute plain;
    plain.body = ServerInfo("");
    server.SetRoute(kToolPath, plain);
    const QString path = ReplyPath(QStringLiteral("ConnectURL.xml"));
    EXPECT_TRUE(info.DownloadToFile(server.Base() + QString::fromLatin1(kToolPath), path, false));
    struct stat kept {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &kept), 0);
    // A new file's usual mode is 0666 without the bits of the mask. With a mask of 022 that is
    // 0644, so the narrow mode is kept for the sign-in replies.
    EXPECT_EQ(kept.st_mode & 0777, 0666u & ~mask);
}

// ----- Product pictures -----------------------------------------------------------------

TEST_F(ServerClientTest, TheImageListTakesTheLastItemNamingTheProduct)
{
    server.SetBody(kToolPath, "<images><check office=\"jp\" language=\"ALL\">"
                              "<item val=\"P1\" url=\"https://a\" checksum=\"1\"/><item val=\"P2\" url=\"https://b\"/>"
                              "<item val=\"p1\" url=\"https://c\" checksum=\"3\"/></check></images>");
    CQVXServerClient client(roles);
    EXPECT_TRUE(client.GetImageList(QStringLiteral("P1")));
    EXPECT_EQ(client.found, 1);
    EXPECT_EQ(client.imageEntry.url, QStringLiteral("https://c"));
    EXPECT_EQ(client.imageEntry.checksum, QStringLiteral("3"));
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(server.Requests().at(0).query)).queryItemValue(QStringLiteral("PARAM")),
              QStringLiteral("P1"));

    CQVXServerClient other(roles);
    // A list that does not name the product is still a list that was read, so this form returns
    // true and reports the miss through found. The form below, which fills an entry, returns false
    // for the same miss.
    EXPECT_TRUE(other.GetImageList(QStringLiteral("P9")));
    EXPECT_EQ(other.found, 0);
    std::atomic<int> running{0};
    TQVXProductImageEntry entry;
    EXPECT_FALSE(other.GetImageList(QStringLiteral("P9"), &entry, running));
}

TEST_F(ServerClientTest, AVerifiedPictureReplacesTheOldOneAndNothingElseDoes)
{
    const QByteArray jpeg("\xFF\xD8 new picture \xFF\xD9");
    server.SetBody("/pic.jpg", jpeg);
    const QString path = PicturePath(QStringLiteral("P1"));
    // The old content marks whether the picture was replaced: a failed download must leave exactly
    // these bytes.
    ASSERT_TRUE(WriteFile(path, "old"));
    // Builds an entry for P1 from a digest and, if wanted, another path on the server.
    auto entry = [&](const QByteArray& checksum, const char* file = "/pic.jpg") {
        return TQVXProductImageEntry{QStringLiteral("P1"), QString::fromLatin1(checksum),
                                     server.Base() + QLatin1String(file)};
    };

    struct Case {
        const char* name;
        TQVXProductImageEntry entry;
    };
    // The digest comparison minds the case: the right digest in upper-case digits is refused. The
    // last row has the right digest, but its path has no route on the server.
    const Case failing[] = {
        {"another digest", entry(Sha256Hex("other"))},
        {"digest in upper case", entry(Sha256Hex(jpeg).toUpper())},
        {"not found", entry(Sha256Hex(jpeg), "/missing.jpg")},
    };
    for (const Case& c : failing) {
        CQVXServerClient client(roles);
        client.productCode = QStringLiteral("P1");
        EXPECT_FALSE(client.DownloadProductImage(c.entry)) << c.name;
        EXPECT_EQ(ReadFile(path), QByteArray("old")) << c.name;
        // The old picture must be the sole file, so the rejected download has also been removed
        // under whatever name it was stored.
        EXPECT_EQ(PictureFolder(), QStringList{QStringLiteral("P1.jpg")}) << c.name;
    }

    // A code that would leave the folder fetches nothing.
    server.ClearRequests();
    CQVXServerClient outside(roles);
    // The code becomes part of a file name, so "../x" would point above the picture folder. The
    // entry itself is valid, which leaves the code as the reason for the refusal.
    outside.productCode = QStringLiteral("../x");
    EXPECT_FALSE(outside.DownloadProductImage(entry(Sha256Hex(jpeg))));
    EXPECT_TRUE(server.Requests().empty());

    // A match replaces even a read-only picture.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    CQVXServerClient client(roles);
    client.productCode = QStringLiteral("P1");
    EXPECT_TRUE(client.DownloadProductImage(entry(Sha256Hex(jpeg))));
    EXPECT_EQ(ReadFile(path), jpeg);
    EXPECT_EQ(PictureFolder(), QStringList{QStringLiteral("P1.jpg")});

    // The picture jobs' form installs at the path they give.
    std::atomic<int> running{0};
    const QString other = PicturePath(QStringLiteral("P2"));
    // This client has no product code set, and the entry still names P1. The path alone decides
    // that the picture is stored as P2.jpg.
    EXPECT_TRUE(CQVXServerClient(roles).DownloadProductImage(entry(Sha256Hex(jpeg)), other, running));
    EXPECT_EQ(ReadFile(other), jpeg);
}

} // namespace
