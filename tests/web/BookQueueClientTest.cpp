// The book-queue client: its request bodies, the common reply reader with its
// questions, and a whole proof synchronisation against the local server.

#include "web/CQVXBookQueueClient.h"

#include "WebTestFixture.h"

#include "model/CPageWhiteBase.h"
#include "project/ProofSyncThread.h"

#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <functional>
#include <thread>

namespace {

// Wraps the given children in a response element. Its value attribute carries the result code: the
// tests below treat "0" as accepted and a code such as "E5" as refused.
QByteArray Reply(const QByteArray& value, const QByteArray& children = QByteArray())
{
    return "<response value=\"" + value + "\">" + children + "</response>";
}

// A complete queue entry. Its approved count 2 differs from its page count 4, so a test that reads
// 2 cannot have picked up the wrong element.
const QByteArray kQueue = "<bookqueue><bqid>5</bqid><page_count>4</page_count><bqkey>K</bqkey>"
                          "<opt><client_name>Ann</client_name><page_count_approved>2</page_count_approved></opt></bookqueue>";

class BookQueueClientTest : public CWebTest {
protected:
    // The base set-up has to come first, because the client's address is built from the server's.
    // With this base a request for page/sort.xml reaches the server as /proof/page/sort.xml.
    void SetUp() override
    {
        CWebTest::SetUp();
        client.baseUrl = server.Base() + QStringLiteral("/proof/");
    }
    // Finds the first recorded request to the path. An empty result can mean an empty body or no
    // request at all, and a second request to the same path is not seen here; the synchronisation
    // test takes repeated uploads by index instead.
    QByteArray BodyOf(const QByteArray& path) const
    {
        for (const THttpsRecord& record : server.Requests())
            if (record.path == path)
                return record.body;
        return QByteArray();
    }

    // Made without a project, which these tests do not need. The synchronisation test below makes
    // its own client with the book's project.
    CQVXBookQueueClient client{roles, nullptr};
};

TEST_F(BookQueueClientTest, FormBodiesCarryTheirKeysInOrder)
{
    web.setting.userId = QStringLiteral("a b");
    server.SetBody("/proof/session/auth_user2.xml", Reply("0", "<session_id>S</session_id>"));
    server.SetBody("/proof/page/sort.xml", Reply("0"));
    // 2147483647 is the largest signed 32-bit value and is still accepted; the next test shows
    // that one more is refused.
    server.SetBody("/proof/bookqueue/new.xml", Reply("0", "<bqid>2147483647</bqid>"));
    server.SetBody("/proof/account/show.xml", Reply("0", "<opt/>"));
    EXPECT_TRUE(client.LoginProof());
    EXPECT_FALSE(QFileInfo::exists(ReplyPath(QStringLiteral("LoginProof.xml")))) << "the session id stays in memory";
    // The list gives the new order: the page number goes into the key and its position into the
    // value. So {2, 0, 1} is sent as page_no[2]=0, page_no[0]=1, page_no[1]=2.
    EXPECT_TRUE(client.SortPages(QStringLiteral("7"), {2, 0, 1}));
    // The ampersand would end the field early if it were sent raw. It has to arrive as %26, with
    // the spaces around it as %20.
    client.clientName = QStringLiteral("Ann & Bob");
    QString id;
    EXPECT_TRUE(client.NewBookQueue(id));
    EXPECT_EQ(id, QStringLiteral("2147483647"));
    EXPECT_TRUE(client.GetAccountInfo());

    EXPECT_EQ(BodyOf("/proof/session/auth_user2.xml"), QByteArray("user_id=a%20b&password=secret&office=JP"));
    EXPECT_EQ(BodyOf("/proof/page/sort.xml"), QByteArray("bqid=7&page_no%5B2%5D=0&page_no%5B0%5D=1&page_no%5B1%5D=2"));
    // Keys without a value are sent as well, so the queue id, book type and book name appear with
    // nothing after the equals sign.
    EXPECT_EQ(BodyOf("/proof/bookqueue/new.xml"),
              QByteArray("bqid=&opt%5Bclient_name%5D=Ann%20%26%20Bob&opt%5Bbook_type%5D=&opt%5Bapp%5D=QVX2.30.1.0"
                         "&opt%5Bos%5D=W&opt%5Blast_sync_at%5D=now&opt%5Bbook_name%5D="));
    const std::vector<THttpsRecord> requests = server.Requests();
    // The account request was the last one made, so back() is its record. It has no fields, yet it
    // still declares the form content type.
    EXPECT_EQ(requests.back().body, QByteArray());
    EXPECT_EQ(requests.back().headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
}

TEST_F(BookQueueClientTest, RepliesAreReadByRequestKind)
{
    struct Case {
        const char* name;
        QByteArray path;
        QByteArray reply;
        std::function<bool(CQVXBookQueueClient&)> request;
        bool ok;
    };
    auto show = [](CQVXBookQueueClient& c) { return c.GetBookQueueInfo(QStringLiteral("5")); };
    auto newQueue = [](CQVXBookQueueClient& c) { return c.NewBookQueue(); };
    auto login = [](CQVXBookQueueClient& c) { return c.LoginProof(); };
    auto account = [](CQVXBookQueueClient& c) { return c.GetAccountInfo(); };
    // The rows with a value of "0" that fail do so because an element the request needs is
    // missing, empty or out of range. The list's type attribute does not decide anything: "Array",
    // "array" and "hash" are all read. 2147483648 is one above the signed 32-bit range.
    const Case cases[] = {
        {"two queues", "/proof/bookqueue/show.xml",
         Reply("0", "<bookqueue_list type=\"Array\"><bookqueue><bqid>1</bqid><opt/></bookqueue>" + kQueue
                        + "</bookqueue_list>"),
         show, true},
        {"a queue without opt", "/proof/bookqueue/show.xml",
         Reply("0", "<bookqueue_list type=\"array\"><bookqueue><bqid>1</bqid></bookqueue></bookqueue_list>"), show,
         false},
        {"no list", "/proof/bookqueue/show.xml", Reply("0"), show, false},
        {"a list of another type", "/proof/bookqueue/show.xml",
         Reply("0", "<bookqueue_list type=\"hash\">" + kQueue + "</bookqueue_list>"), show, true},
        {"no session id", "/proof/session/auth_user2.xml", Reply("0"), login, false},
        {"an empty session id", "/proof/session/auth_user2.xml", Reply("0", "<session_id/>"), login, false},
        {"no new id", "/proof/bookqueue/new.xml", Reply("0"), newQueue, false},
        {"a new id the book cannot keep", "/proof/bookqueue/new.xml", Reply("0", "<bqid>2147483648</bqid>"), newQueue,
         false},
        {"a new id that is no number", "/proof/bookqueue/new.xml", Reply("0", "<bqid>12a</bqid>"), newQueue, false},
        {"no account opt", "/proof/account/show.xml", Reply("0"), account, false},
        {"no response element", "/proof/account/show.xml", "<answer value=\"0\"/>", account, false},
    };
    for (const Case& c : cases) {
        // A new client for each row keeps values read from one reply from making the next row
        // pass.
        CQVXBookQueueClient fresh(roles, nullptr);
        fresh.baseUrl = client.baseUrl;
        server.SetBody(c.path, c.reply);
        EXPECT_EQ(c.request(fresh), c.ok) << c.name;
        // Holds for the failing rows too: their replies did arrive and were looked at, which is
        // different from the status 500 case below, where the count is 1.
        EXPECT_EQ(fresh.replyNotRead, 0) << c.name;
        // With several queues in the list the last one is kept: id 5 follows id 1. The name is
        // turned into a QByteArray because comparing two char pointers would compare addresses.
        if (QByteArray(c.name) == "two queues") {
            EXPECT_EQ(fresh.GetBookQueue().bookQueueId, QStringLiteral("5"));
            EXPECT_EQ(fresh.GetBookQueue().approvedPageCount, 2);
            EXPECT_EQ(fresh.GetBookQueue().clientName, QStringLiteral("Ann"));
        }
    }
    // Incomplete replies fail quietly; the question to the user belongs to refusal codes, as the
    // next test shows.
    EXPECT_TRUE(ui.m_texts.isEmpty());

    // A status other than 200 is a failure that reads nothing.
    THttpsRoute failing;
    failing.status = 500;
    // This body would be accepted with status 200, so the failure can come only from the status.
    failing.body = Reply("0", "<opt/>");
    server.SetRoute("/proof/account/show.xml", failing);
    EXPECT_FALSE(client.GetAccountInfo());
    EXPECT_EQ(client.replyNotRead, 1);
    EXPECT_TRUE(client.messageText.isEmpty());

    // No base address: no request at all.
    server.ClearRequests();
    // The record was emptied just before, so the empty list below speaks for this call alone.
    client.baseUrl.clear();
    EXPECT_FALSE(client.GetSystemInfo());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(BookQueueClientTest, ARefusedReplyAsksTheUser)
{
    struct Case {
        const char* name;
        bool pageShow; // else account/show
        QByteArray code;
        bool mainWindow;
        QList<int> answers;
        int options;
        bool ok;
        int flag9301;
        int boxes;
        int retry;
    };
    // Code 9301 counts as success on page/show and sets the flag, but on account/show it is an
    // ordinary refusal. Without a main window nothing is asked, even though a Yes lies ready. The
    // retry flag needs both the Yes and a confirmed options dialog, and even then the call itself
    // returns false.
    const Case cases[] = {
        {"9301 on page/show", true, "9301", true, {}, IDOK, true, 1, 0, 0},
        {"9301 on account/show", false, "9301", true, {IDNO}, IDOK, false, 0, 1, 0},
        {"no main window", false, "E5", false, {IDYES}, IDOK, false, 0, 0, 0},
        {"yes, options cancelled", false, "E5", true, {IDYES}, IDCANCEL, false, 0, 1, 0},
        {"yes, options confirmed", false, "E5", true, {IDYES}, IDOK, false, 0, 1, 1},
    };
    // This route stays the same for the whole loop; the account route is set again for each row.
    server.SetBody("/proof/page/show.xml", Reply("9301"));
    for (const Case& c : cases) {
        server.SetBody("/proof/account/show.xml", Reply(c.code));
        web.mainWindow = c.mainWindow;
        web.optionsAnswer = c.options;
        ui.m_answers = c.answers;
        // Emptied per row, so that the number of boxes below is that of this row.
        ui.m_texts.clear();
        CQVXBookQueueClient fresh(roles, nullptr);
        fresh.baseUrl = client.baseUrl;
        EXPECT_EQ(c.pageShow ? fresh.GetPageInfo() : fresh.GetAccountInfo(), c.ok) << c.name;
        EXPECT_EQ(fresh.flag9301, c.flag9301) << c.name;
        EXPECT_EQ(fresh.errorCode, QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(ui.m_texts.size(), c.boxes) << c.name;
        EXPECT_EQ(fresh.retryFlag, c.retry) << c.name;
        if (c.boxes == 1) {
            // The box text joins two messages and the code, for example M40011[M40019][E5].
            EXPECT_EQ(ui.m_texts.first(), QStringLiteral("M40011[M40019][") + QString::fromLatin1(c.code) + u']');
            EXPECT_EQ(ui.m_textTypes.last(), MB_YESNO);
        }
    }

    // From a worker the question and the options dialog run on the GUI thread.
    server.SetBody("/proof/account/show.xml", Reply("E5"));
    web.mainWindow = true;
    web.optionsAnswer = IDOK;
    // Rows of the loop have already run the dialog, so the count starts again at zero.
    web.optionsRuns = 0;
    ui.m_answers = {IDYES};
    std::atomic<int> result{-1};
    std::thread worker([&] { result = client.GetAccountInfo() ? 1 : 0; });
    // The wait comes before the join because the worker needs this thread to answer its question.
    // Joining at once would leave each thread waiting for the other.
    EXPECT_TRUE(WaitUntil([&] { return result != -1; }));
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(client.retryFlag, 1);
    EXPECT_EQ(web.optionsRuns, 1);
    EXPECT_TRUE(web.optionsOnGuiThread);
}

// ----- The whole synchronisation ---------------------------------------------------------

class ProofSyncEndToEnd : public BookQueueClientTest, public CProjectFixture {
protected:
    void SetUp() override
    {
        BookQueueClientTest::SetUp();
        ASSERT_TRUE(CreateBook());
        CPageWhiteBase* inner = project->bookSpec.GetPageWhiteBase(2);
        ASSERT_NE(inner, nullptr);
        // Page 2 gets a proof area of its own; it is also one of the two pages flagged for upload
        // in the test below.
        inner->proofAreas.push_back(TQVXProofArea{CKD_RectW(0, 0, 1240, 1754), QStringLiteral("top")});
    }
};

// The value of the named part, found through the boundary the request's content type names.
QByteArray MultipartPart(const THttpsRecord& request, const QByteArray& name)
{
    const QByteArray type = request.headers.value("content-type");
    const QByteArray prefix = "multipart/form-data; boundary=";
    if (!type.startsWith(prefix))
        return QByteArray();
    const QByteArray& body = request.body;
    // The closing quote keeps one name from matching the start of a longer one.
    const QByteArray head = "name=\"" + name + "\"";
    qsizetype start = body.indexOf(head);
    if (start < 0)
        return QByteArray();
    // The value begins after the blank line that ends the part's headers; the 4 skips its two line
    // breaks.
    start = body.indexOf("\r\n\r\n", start) + 4;
    // The end is searched for with the full boundary, so line breaks inside the picture's bytes do
    // not cut the value short.
    const qsizetype end = body.indexOf("\r\n--" + type.mid(prefix.size()), start);
    return body.mid(start, end - start);
}

TEST_F(ProofSyncEndToEnd, ANeverSynchronisedBookGetsItsQueueAndItsFlaggedPages)
{
    server.SetBody("/proof/system/show.xml",
                   Reply("0", "<app_url_owner>https://o</app_url_owner><upload_image_width>100</upload_image_width>"
                              "<upload_image_height>5000</upload_image_height>"));
    server.SetBody("/proof/account/show.xml",
                   Reply("0", "<user_id>u</user_id><opt><upload_image_width>0</upload_image_width>"
                              "<upload_image_height>1200</upload_image_height></opt>"));
    server.SetBody("/proof/bookqueue/new.xml", Reply("0", "<bqid>4711</bqid>"));
    server.SetBody("/proof/page/update.xml", Reply("0"));
    server.SetBody("/proof/bookqueue/update.xml", Reply("0"));
    // The queue shown at the end has id 5 while the new one has 4711. The two ids let the checks
    // below tell the project's stored id from the client's last read queue.
    server.SetBody("/proof/bookqueue/show.xml",
                   Reply("0", "<bookqueue_list type=\"array\">" + kQueue + "</bookqueue_list>"));

    CQVXBookQueueClient proof(roles, project.get());
    proof.baseUrl = client.baseUrl;
    // Pages 0 and 2 are flagged, which accounts for the two page uploads expected below.
    project->proofUpdateFlags = {1, 0, 1, 0};
    project->proofRunning = 1;
    auto job = std::make_shared<TProofSyncJob>();
    job->project = project.get();
    // The job holds a plain pointer to a local client, so the worker must be joined before this
    // test returns.
    job->client = &proof;
    job->pauseMilliseconds = 0;
    job->areas = {TQVXSelectProofArea{QStringLiteral("COVER"), CKD_RectW(2600, 0, 5200, 3508)}};
    std::atomic<int> result{-1};
    std::thread worker([&] { result = ProofSyncThread(job); });
    EXPECT_TRUE(WaitUntil([&] { return result != -1; }, 120000));
    worker.join();

    EXPECT_EQ(result, 0);
    // The order matters: the picture limits are read before any page is rendered for upload, and
    // the new queue must exist before the uploads, which carry its id.
    EXPECT_EQ(server.Paths(),
              (QStringList{"/proof/system/show.xml", "/proof/account/show.xml", "/proof/bookqueue/new.xml",
                           "/proof/page/update.xml", "/proof/page/update.xml", "/proof/bookqueue/update.xml",
                           "/proof/bookqueue/show.xml"}));
    EXPECT_EQ(project->GetBookQueueId(), QStringLiteral("4711"));
    EXPECT_EQ(proof.GetBookQueue().bookQueueId, QStringLiteral("5"));
    EXPECT_TRUE(BodyOf("/proof/bookqueue/new.xml").startsWith("bqid=&"));
    EXPECT_TRUE(BodyOf("/proof/bookqueue/update.xml").startsWith("bqid=4711&"));

    const std::vector<THttpsRecord> requests = server.Requests();
    // Requests are taken by their place in the path list above: index 3 is the first page upload
    // and index 4 the second.
    const THttpsRecord& upload = requests[3];
    EXPECT_EQ(MultipartPart(upload, "bqid"), QByteArray("4711"));
    EXPECT_EQ(MultipartPart(upload, "page_no"), QByteArray("0"));
    EXPECT_EQ(MultipartPart(upload, "opt[pageid]"), project->bookSpec.GetPageWhiteBase(0)->name.toUtf8());
    EXPECT_EQ(MultipartPart(requests[4], "page_no"), QByteArray("2"));
    // The account gives no width: the service's 100 holds, the account's height 1200.
    QImage picture;
    // The name passed here runs on into the file name, so the search text becomes name="file";
    // filename="cover.jpg" and finds the picture's part.
    ASSERT_TRUE(picture.loadFromData(MultipartPart(upload, "file\"; filename=\"cover.jpg"), "JPEG"));
    EXPECT_EQ(picture.width(), 100);
    EXPECT_LE(picture.height(), 1200);
    // The flags of pages 0 and 2 are cleared once their uploads are accepted, so another run would
    // not see them as changed.
    EXPECT_EQ(project->proofUpdateFlags, (std::vector<int>{0, 0, 0, 0}));
}

} // namespace
