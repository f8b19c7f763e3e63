// The program and the maker's service: a local HTTPS service that the
// program trusts through its certificate setting answers the update check,
// the sign-in of the order page and the proof service; the service base is
// the program's own setting in the user's registry.

#include "AcceptanceTest.h"

#include "app/StoredPassword.h"
#include "foundation/UserSettingSection.h"
#include "frame/CMainFrame.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "web/CDialogUpdate.h"
#include "web/ServiceQuery.h"

#include "support/HttpsTestServer.h"
#include "support/TestWait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrlQuery>

namespace {

const QByteArray kToolPath = "/clienttool/s/qvx2if.cgi";

QByteArray CommandRoute(const char* command) { return kToolPath + "?CMD=" + command; }

QByteArray UpdateReply(const QByteArray& version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update><check office=\"ALL\" language=\"ALL\">"
           "<file os=\"W\" version=\"" + version + "\"><dl url=\"https://127.0.0.1:1/setup.bin\" checksum=\""
           + QByteArray(64, '0') + "\"/></file></check></update>";
}

// The commands the service was asked, in order.
QStringList Commands(const CHttpsTestServer& server)
{
    QStringList commands;
    for (const THttpsRecord& request : server.Requests())
        commands << QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("CMD"));
    return commands;
}

class ServiceScenario : public CAcceptanceTest {
protected:
    void SetUp() override
    {
        CAcceptanceTest::SetUp();
        ASSERT_FALSE(CHttpsTestServer::TrustedCaFile().isEmpty()) << "openssl could not make a certificate";
        ASSERT_TRUE(m_server.IsListening());
        SetHttpCaFile(CHttpsTestServer::TrustedCaFile());
    }
    void TearDown() override
    {
        CAcceptanceTest::TearDown();
        SetHttpCaFile(QString());
    }

    // A user who started once and now starts with `base` as the service base.
    void StartOnService(const QString& base)
    {
        StartFirstTime();
        Quit();
        SetServiceBase(base);
        m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
        Start();
    }
    static void SetServiceBase(const QString& base)
    {
        CRegistry(GetRegistryFilePath())
            .SetString(QStringLiteral("UserSetting\\Service"), QStringLiteral("ServiceBase"), base);
    }
    // The frame's update check (of the start or the menu) has ended.
    bool StartCheckEnded()
    {
        return WaitUntil([this] { return !Frame().IsUpdateCheckRunning() && !Frame().IsUpdateCheckBusy(); }, 30000);
    }

    // Answers the next message box by reading its text and pressing OK.
    void ExpectBox(QString* text)
    {
        m_answers.Expect(QStringLiteral("message box"), [text](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box)
                return false;
            *text = box->text();
            box->accept();
            return true;
        });
    }

    CHttpsTestServer m_server;
};

} // namespace

TEST_F(ServiceScenario, TheUpdateCheckOffersANewerProgramAndRunsNothing)
{
    StartOnService(QString());
    ASSERT_TRUE(StartCheckEnded());
    SetServiceBase(m_server.Base());
    m_server.SetBody(CommandRoute("PGUPD"), UpdateReply("99.0"));
    QString offer;
    bool updateOffered = false;
    m_answers.Expect(QStringLiteral("program update"), [&](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogUpdate*>(window);
        if (!dialog)
            return false;
        offer = CModalAnswers::WindowText(dialog);
        const auto* update = dialog->findChild<QPushButton*>(QStringLiteral("update"));
        updateOffered = update && update->isVisible() && update->isEnabled();
        window->close();
        return true;
    });
    ChooseMenuItem({QStringLiteral("Help"), QStringLiteral("Check for updates...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 30000)) << "no update was offered";
    ASSERT_TRUE(StartCheckEnded());
    EXPECT_TRUE(updateOffered) << offer.toStdString();
    EXPECT_TRUE(offer.contains(QStringLiteral("A new version is available."))) << offer.toStdString();
    // The installer's address was never asked for: nothing was downloaded or run.
    EXPECT_EQ(Commands(m_server), (QStringList{QStringLiteral("PGUPD"), QStringLiteral("XMLUPD")}));
    const QUrlQuery query(QString::fromUtf8(m_server.Requests().front().query));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("OFFICE")), QStringLiteral("T1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("LANG")), QStringLiteral("EN"));
}

TEST_F(ServiceScenario, AServiceThatFailsOrIsNotSetIsReportedAndAChangedBaseAppliesAtOnce)
{
    StartOnService(QString());
    ASSERT_TRUE(StartCheckEnded());
    const QStringList checkUpdates{QStringLiteral("Help"), QStringLiteral("Check for updates...")};

    // No service base: the unreachable service's message, without a request.
    QString text;
    ExpectBox(&text);
    ChooseMenuItem(checkUpdates);
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 30000));
    EXPECT_EQ(text, QStringLiteral("Connection error"));
    EXPECT_TRUE(m_server.Requests().empty());
    ASSERT_TRUE(StartCheckEnded());

    // The base set while the program runs is used by the next check; a
    // service that drops the connection is as unreachable.
    SetServiceBase(m_server.Base());
    THttpsRoute drop;
    drop.drop = true;
    m_server.SetRoute(kToolPath, drop);
    ExpectBox(&text);
    ChooseMenuItem(checkUpdates);
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 30000));
    EXPECT_EQ(text, QStringLiteral("Connection error"));
    EXPECT_EQ(Commands(m_server), (QStringList{QStringLiteral("PGUPD"), QStringLiteral("XMLUPD")}));
    ASSERT_TRUE(StartCheckEnded());

    // A service that answers with an error has nothing newer to offer.
    m_server.ClearRequests();
    THttpsRoute failing;
    failing.status = 500;
    m_server.SetRoute(kToolPath, failing);
    ExpectBox(&text);
    ChooseMenuItem(checkUpdates);
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 30000));
    EXPECT_EQ(text, QStringLiteral("The program is up to date."));
    EXPECT_EQ(Commands(m_server), (QStringList{QStringLiteral("PGUPD"), QStringLiteral("XMLUPD")}));
}

TEST_F(ServiceScenario, QuittingWhileTheServiceStallsEndsTheRequestAndExitsAtOnce)
{
    THttpsRoute stall;
    stall.silent = true;
    m_server.SetRoute(kToolPath, stall);
    StartOnService(m_server.Base());
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && !m_server.Requests().empty(); }, 30000))
        << "the start asked nothing";
    ASSERT_TRUE(Frame().IsUpdateCheckRunning());

    QElapsedTimer exit;
    exit.start();
    Quit();
    EXPECT_LT(exit.elapsed(), 5000) << "the exit waited for the stalled request";
    EXPECT_EQ(Commands(m_server), QStringList{QStringLiteral("PGUPD")});
}
