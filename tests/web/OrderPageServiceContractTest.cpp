// The order page's service as the progress dialog relies on it, the same
// cases on the dialog tests' fake and on the real service client over the
// local HTTPS service.

#include "web/COrderPageService.h"

#include "WebTestFixture.h"

#include "support/FakeOrderPageService.h"

#include <QStringList>

#include <memory>

namespace {

// One side of the contract: the service and a way to script what the
// maker's service answers.
class COrderWorld {
public:
    // Virtual because the fixture owns its world through a pointer to this base.
    virtual ~COrderWorld() = default;
    virtual IOrderPageService& Service() = 0;
    // The server information names the upload page "<https>/up?s={session_id}";
    // the sign-in answers with `code` ("0": accepted with S1 and K1).
    virtual void AnswerSignIn(const QByteArray& code) = 0;
    // Nothing answers the server information or the sign-in.
    virtual void AnswerNothing() = 0;
    virtual void RemoveBase() = 0;
    virtual QStringList Opened() const = 0;
};

// Scripts the fake by setting its fields directly, so no request reaches the local server on this
// side.
class CFakeWorld : public COrderWorld {
public:
    IOrderPageService& Service() override { return m_fake; }
    void AnswerSignIn(const QByteArray& code) override
    {
        // Code "0" is turned into an accepted sign-in with an empty error code; any other code
        // becomes a refusal that reports it. So "4711" gives false and the error code 4711.
        m_fake.signInAnswers = {code == "0"};
        m_fake.errorCode = code == "0" ? QString() : QString::fromLatin1(code);
        m_fake.replyNotRead = false;
        // The host differs from the real side's, but the path and placeholder are the same, so the
        // test compares only the end of the address.
        m_fake.targets.insert(QStringLiteral("upload"), QStringLiteral("https://service.test/up?s={session_id}"));
    }
    void AnswerNothing() override
    {
        // No error code and replyNotRead set: this pair is how a missing answer differs from a
        // refusal.
        m_fake.signInAnswers = {false};
        m_fake.errorCode.clear();
        m_fake.replyNotRead = true;
    }
    void RemoveBase() override { m_fake.base.clear(); }
    QStringList Opened() const override { return m_fake.opened; }

private:
    CFakeOrderPageService m_fake;
};

// Drives the real client by setting routes on the local server. The server and the web settings
// are held by reference, so a change made here reaches the service under test.
class CRealWorld : public COrderWorld {
public:
    CRealWorld(CHttpsTestServer& server, CFakeWebServices& web, const TWebRoles& roles)
        : m_server(server), m_web(web), m_roles(roles)
    {
    }

    IOrderPageService& Service() override { return m_service; }
    void AnswerSignIn(const QByteArray& code) override
    {
        const QByteArray base = m_server.Base().toUtf8();
        // A check for office ALL and language ALL applies whatever the fixture's own settings are.
        m_server.SetBody("/clienttool/s/qvx2if.cgi",
                         "<server-info><check office=\"ALL\" language=\"ALL\">"
                         "<item target=\"signin\" url=\"" + base + "/signin?u={userid}\"/>"
                         "<item target=\"upload\" url=\"" + base + "/up?s={session_id}\"/>"
                         "</check></server-info>");
        // The keys are sent with a refusal as well, so a rejected sign-in can rest only on the
        // code and not on missing keys.
        m_server.SetBody("/signin", "<response value=\"" + code +
                                        "\"><session_id>S1</session_id><access_key>K1</access_key></response>");
    }
    // Empty because the test itself makes the server information answer 404 before it calls this.
    void AnswerNothing() override {}
    void RemoveBase() override { m_web.serviceBase.clear(); }
    QStringList Opened() const override { return m_opened; }

private:
    CHttpsTestServer& m_server;
    CFakeWebServices& m_web;
    TWebRoles m_roles;
    QStringList m_opened;
    // Declared after the roles and the list of opened pages, since members are initialised in that
    // order and the service uses both. The opener notes the address and reports success instead of
    // starting a browser.
    COrderPageService m_service{m_roles, [this](const QString& address) {
        m_opened << address;
        return true;
    }};
};

class OrderPageServiceContract : public CWebTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CWebTest::SetUp();
        // Gives the real side the same readable text that the fake reports, so that one
        // expectation fits both.
        web.messages.insert(19014, QStringLiteral("Connection error"));
        if (GetParam())
            world = std::make_unique<CRealWorld>(server, web, roles);
        else
            world = std::make_unique<CFakeWorld>();
    }
    // The upload page of a sign-in, as the dialog builds it.
    QString UploadPage()
    {
        TOrderSignIn keys;
        // The result is not looked at here: when the information cannot be read, the sign-in that
        // follows fails and the page stays empty.
        world->Service().ReadServerInfo();
        if (!world->Service().SignIn(&keys))
            return QString();
        return world->Service().GetTargetUrl(QStringLiteral("upload")).replace(QStringLiteral("{session_id}"),
                                                                               keys.sessionId);
    }

    std::unique_ptr<COrderWorld> world;
};

TEST_P(OrderPageServiceContract, TheLinkPageIsAnHttpsPageOfTheQueryAndOpens)
{
    const QString address = world->Service().BuildLinkAddress(QStringLiteral("CMD=LINK&PARAM=0002"));
    EXPECT_TRUE(address.startsWith(QStringLiteral("https://"))) << address.toStdString();
    EXPECT_TRUE(address.endsWith(QStringLiteral("?CMD=LINK&PARAM=0002"))) << address.toStdString();
    EXPECT_TRUE(world->Service().GetMessageText().isEmpty());
    EXPECT_TRUE(world->Service().OpenServicePage(address));
    EXPECT_EQ(world->Opened(), QStringList{address});
}

TEST_P(OrderPageServiceContract, WithoutABaseThereIsNoAddressAndTheUserWasTold)
{
    world->RemoveBase();
    EXPECT_TRUE(world->Service().BuildLinkAddress(QStringLiteral("CMD=LINK")).isEmpty());
    EXPECT_EQ(world->Service().GetMessageText(), QStringLiteral("Connection error"));
    // Means something on the real side, where a request could have been sent; the missing base
    // must be noticed before that.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_P(OrderPageServiceContract, SignInResultsAsTheDialogReadsThem)
{
    struct Case {
        QByteArray code; // "" for no answer at all
        bool signedIn;
        const char* errorCode;
        bool replyNotRead;
    };
    // Accepted, refused with a code, and not answered. The last case follows the refusal on the
    // same world, and on the real side /signin would still answer 4711. The empty error code
    // expected there shows that neither the old code nor the old address was used.
    const Case cases[] = {{"0", true, "", false}, {"4711", false, "4711", false}, {"", false, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.constData());
        server.ClearRequests();
        if (c.code.isEmpty()) {
            server.SetRoute("/clienttool/s/qvx2if.cgi", THttpsRoute{404});
            world->AnswerNothing();
        } else {
            world->AnswerSignIn(c.code);
        }
        const QString page = UploadPage();
        EXPECT_EQ(!page.isEmpty(), c.signedIn);
        if (c.signedIn) {
            EXPECT_TRUE(page.endsWith(QStringLiteral("/up?s=S1"))) << page.toStdString();
        }
        EXPECT_EQ(world->Service().GetErrorCode(), QLatin1String(c.errorCode));
        EXPECT_EQ(world->Service().IsReplyNotRead(), c.replyNotRead);
        // Neither failure leaves a message text here, unlike the missing base above.
        EXPECT_TRUE(world->Service().GetMessageText().isEmpty());
    }
}

// The parameter picks the world in SetUp: false gives the fake, true the real client, and the
// generated test names say which one failed.
INSTANTIATE_TEST_SUITE_P(FakeAndReal, OrderPageServiceContract, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Real" : "Fake"; });

} // namespace
