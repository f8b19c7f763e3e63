// Synchronous HTTPS requests against the local scripted server.

#include "platform/Http.h"

#include "support/HttpsTestServer.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so the server's routes and recorded requests
// start empty. The certificate file and the cookies are set through free functions and outlive a
// fixture, which is why SetUp sets them again.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a missing certificate is not
        // mistaken for failing requests.
        ASSERT_FALSE(CHttpsTestServer::TrustedCaFile().isEmpty()) << "openssl could not make a certificate";
        SetHttpCaFile(CHttpsTestServer::TrustedCaFile());
        ClearHttpCookies();
    }

    THttpResponse Get(const QByteArray& path, QByteArray* body, int* bodyStatus)
    {
        THttpRequest request;
        request.url = server.Base().toUtf8() + path;
        return HttpRequest(request, [&](int status, const char* data, qint64 size) {
            *bodyStatus = status;
            // Appends because a reply may arrive in several pieces; the status is passed along
            // with each of them.
            body->append(data, size);
            return true;
        });
    }

    CHttpsTestServer server;
};

TEST_F(HttpTest, StatusLengthAndBodyComeWithEveryReply)
{
    THttpsRoute missing;
    missing.status = 404;
    missing.body = "nope";
    server.SetRoute("/m", missing);
    QByteArray body;
    int bodyStatus = 0;
    const THttpResponse response = Get("/m", &body, &bodyStatus);
    EXPECT_EQ(response.result, EHttpResult::Ok);
    EXPECT_EQ(response.status, 404);
    // The length of "nope"; an error status still delivers its length and body, and the result
    // stays Ok.
    EXPECT_EQ(response.contentLength, 4);
    EXPECT_EQ(body, QByteArray("nope"));
    EXPECT_EQ(bodyStatus, 404);

    // A dropped connection is a failure, not a reply.
    THttpsRoute dropped;
    dropped.drop = true;
    server.SetRoute("/d", dropped);
    body.clear();
    EXPECT_EQ(Get("/d", &body, &bodyStatus).result, EHttpResult::Failed);
}

TEST_F(HttpTest, CookiesAreKeptUntilCleared)
{
    THttpsRoute login;
    login.headers = {{"Set-Cookie", "k=v; Path=/"}};
    server.SetRoute("/login", login);
    server.SetBody("/next", "x");
    QByteArray body;
    int status = 0;
    Get("/login", &body, &status);
    Get("/next", &body, &status);
    ClearHttpCookies();
    Get("/next", &body, &status);
    const std::vector<THttpsRecord> requests = server.Requests();
    // Must hold before the indexing below: entry 0 is the login, entry 1 follows it with the
    // cookie, and entry 2 comes after the clearing.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].headers.value("cookie"), QByteArray("k=v"));
    EXPECT_FALSE(requests[2].headers.contains("cookie"));
}

} // namespace
