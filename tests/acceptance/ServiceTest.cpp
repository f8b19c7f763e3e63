// The program and the maker's service: a local HTTPS service, whose
// certificate the process trusts through the HTTPS layer's authority file,
// answers the update check, the sign-in of the order page and the proof
// service; the service base is the program's own setting in the user's
// registry.

#include "AcceptanceTest.h"
#include "ui/ProgramCommands.h"
#include "ProductChoice.h"

#include "app/StoredPassword.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogOptionUserInfoA.h"
#include "dialogs/CDialogUserInfoA.h"
#include "foundation/AppFolders.h"
#include "foundation/UserSettingSection.h"
#include "frame/CFrameHelpCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "panes/CDockablePainToolBar.h"
#include "panes/CPagePane.h"
#include "dialogs/CDialogOptionBase.h"
#include "dialogs/project/CDialogOutPutPDFGuide.h"
#include "dialogs/project/CDialogProgressPdf.h"
#include "dialogs/project/CDialogProgressProof.h"
#include "dialogs/project/CDialogProofBook.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "project/CProject.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "web/CDialogUpdate.h"

#include "support/HttpsTestServer.h"
#include "support/TestWait.h"
#include "support/UrlOpenProbe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

namespace {

// The update check, the SERVERINFO lookup and the help links go through this one path and differ
// in their CMD item. A test sets a route on the bare path when the commands are to fail alike, and
// on CommandRoute when one command needs its own answer.
const QByteArray kToolPath = "/clienttool/s/qvx2if.cgi";

// CommandRoute("PGUPD") gives the tool path followed by ?CMD=PGUPD. The command goes in unescaped,
// so it has to be a plain word.
QByteArray CommandRoute(const char* command) { return kToolPath + "?CMD=" + command; }

// Only the version varies. The entry is marked ALL for office and language, so it also applies to
// the T1 and EN that the check sends along. The version is what makes the offer: 99.0 is meant to
// be above whatever the program calls itself.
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
    // One entry for each recorded request, in the order of arrival. A request without a CMD item,
    // such as one to /signin, adds an empty string, so a comparison with a whole list also fails
    // on a request nobody expected, while count() passes over it.
    for (const THttpsRecord& request : server.Requests())
        commands << QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("CMD"));
    return commands;
}

// The words in braces are left for the program to fill in, and &amp; becomes a plain & once the
// XML is read. With the S9 and K9 of SignInReply the upload item ends in /order?session=S9&key=K9,
// which is what the order tests expect the browser to get.
QByteArray ServerInfo(const QString& base)
{
    const QByteArray b = base.toUtf8();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<server-info><check office=\"ALL\" language=\"ALL\">"
           "<item target=\"signin\" url=\"" + b + "/signin?user={userid}&amp;pass={password}\"/>"
           "<item target=\"upload\" url=\"" + b + "/order?session={session_id}&amp;key={access_key}\"/>"
           "</check></server-info>";
}

// The value decides the outcome: with "0" the program goes on to the order page, with "1234" it
// reports a failed sign-in and shows that number as the error code. The session and key are in the
// reply either way, so a refusal has to be recognised by the value alone.
QByteArray SignInReply(const QByteArray& value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response value=\"" + value
           + "\"><session_id>S9</session_id><access_key>K9</access_key></response>";
}

// The proof service's envelope; the tests here answer with "0", which lets the synchronisation go
// on. The children are inserted as they are, so a caller that passes an address with & has to
// write &amp; itself or the XML cannot be read.
QByteArray Response(const QByteArray& value, const QByteArray& children = QByteArray())
{
    return "<response value=\"" + value + "\">" + children + "</response>";
}

// Each test gets its own fixture object, and with it a server that has no routes or requests from
// the test before. The program finds that server through the service base in the registry: written
// between Quit and Start it already holds for the start's own update check, written while the
// program runs it holds for the next request. Answers to modal windows are queued before the step
// that opens them, and the wait for AllAnswered comes before anything they stored is read.
class ServiceScenario : public CAcceptanceTest {
protected:
    // The page pane of the main window.
    CPagePane* PagePane() const
    {
        // Takes the first page pane the frame holds, or null without one. The pane belongs to the
        // running frame, so the tests ask for it after the last Start and do not keep it across a
        // Quit.
        for (CDockablePaneWithThumb* pane : Frame().Panes())
            if (auto* pages = dynamic_cast<CPagePane*>(pane))
                return pages;
        return nullptr;
    }

    void SetUp() override
    {
        // A failed ASSERT below leaves SetUp; googletest then skips the test body but still calls
        // TearDown, which therefore has to cope with a fixture that is only partly set up.
        CAcceptanceTest::SetUp();
        ASSERT_FALSE(CHttpsTestServer::TrustedCaFile().isEmpty()) << "openssl could not make a certificate";
        ASSERT_TRUE(m_server.IsListening());
        // Has to be in place before a test starts the program, because the start itself may
        // already ask the service over HTTPS.
        SetHttpCaFile(CHttpsTestServer::TrustedCaFile());
    }
    void TearDown() override
    {
        // The server is a member and outlives this call, so it is still there while the base class
        // tears down. The authority file and the limits are set through free functions and not in
        // the fixture, so they are cleared here; otherwise the long stall limit of the quit test
        // would reach the tests after it.
        CAcceptanceTest::TearDown();
        SetHttpCaFile(QString());
        SetHttpLimits(0, 0);
    }

    // A user who started once and now starts with `base` as the service base.
    void StartOnService(const QString& base)
    {
        // The first start leaves a registry with an office and a user, and the base is then
        // written while no program runs, so the second start is the one that meets it. An empty
        // base means no service. The call does not wait for the guide or the start's check; the
        // caller does that with AllAnswered or StartCheckEnded.
        StartFirstTime();
        Quit();
        SetServiceBase(base);
        m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
        Start();
    }
    // The user of the office that signs in to the service for its orders,
    // with a stored password.
    static void BecomeOnlineOrderUser()
    {
        // Needs the registry of a completed first start and is called between Quit and Start. It
        // rewrites the office from T1 to T3 and gives the user an ID with that office's prefix,
        // DC, so the next start finds an identity it can sign in with without asking.
        CRegistry registry(GetRegistryFilePath());
        const QString office = GetUserSettingSection(QStringLiteral("System\\Office"));
        const QString user = GetUserSettingSection(QStringLiteral("System\\User"));
        QString text = registry.GetString(office, QStringLiteral("Text"), QString());
        text.replace(QStringLiteral("'T1'"), QStringLiteral("'T3'"));
        // A text that starts with # keeps its form and only has its quoted T1 changed to T3. Any
        // other text, also the empty one of a missing value, is replaced by the plain name, the
        // same one under which the first-start window lists this office.
        if (!text.startsWith(u'#'))
            text = QStringLiteral("Demo print service (online order)");
        registry.SetString(office, QStringLiteral("ID"), QStringLiteral("T3"));
        registry.SetString(office, QStringLiteral("UserIDPrefix"), QStringLiteral("DC"));
        registry.SetString(office, QStringLiteral("Text"), text);
        registry.SetInt(office, QStringLiteral("ConnectServer"), 1);
        registry.SetString(user, QStringLiteral("ID"), QStringLiteral("DC1234567"));
        // Stored encrypted under the default pass phrase, the form the program reads back; the
        // test of the online office's first start decrypts with the same phrase. The password
        // holds an & on purpose of the checks below: sent as it is, it would split the query,
        // while a hex digest cannot.
        registry.SetString(user, QStringLiteral("Password"),
                           EncryptStoredString(QStringLiteral("s3cret&"), QString::fromUtf16(kDefaultPassPhrase)));
    }
    static void SetServiceBase(const QString& base)
    {
        // The temporary registry object is gone at the end of the statement, so each call opens
        // the file anew and keeps nothing open beside the program's own use of it.
        CRegistry(GetRegistryFilePath())
            .SetString(QStringLiteral("UserSetting\\Service"), QStringLiteral("ServiceBase"), base);
    }
    // The frame's update check (of the start or the menu) has ended.
    bool StartCheckEnded()
    {
        // Both states have to be over before the check counts as ended. It returns true at once
        // when no check is under way, so it does not prove that one took place. Tests call it
        // before they clear or count requests, as a late request of the start would otherwise mix
        // with those of the step under test.
        return WaitUntil(
            [this] {
                return !Frame().Groups().HelpCommands()->IsUpdateCheckRunning()
                    && !Frame().Groups().HelpCommands()->IsUpdateCheckBusy();
            },
            30000);
    }

    // Whether the page pane shows the tool button of `command` to the user.
    bool PagePaneShows(UINT command) const
    {
        // Any missing link, from pane to bar to button to widget, answers false instead of
        // failing. isVisible is also false while a parent is hidden, so true means that the pane
        // itself is shown and not just that the button exists.
        CPagePane* pages = PagePane();
        CDockablePainToolBar* bar = pages ? pages->GetToolBar() : nullptr;
        CQVXToolBarButtonBase* button = bar ? bar->FindButtonByCommand(command) : nullptr;
        QWidget* widget = button ? bar->GetButtonWidget(bar->ButtonToIndex(button)) : nullptr;
        return widget && widget->isVisible();
    }
    // A service address where nothing listens: its port refuses the connection.
    static QString RefusingBase()
    {
        // Port 0 lets the system pick a free port. The number is read before close(), since a
        // server that no longer listens reports port 0. If listening fails the result is empty,
        // which the program treats as no service at all.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return QString();
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("https://127.0.0.1:%1").arg(port);
    }
    // A new user's first start, choosing the demo office that orders online
    // and giving the identity the window asks for (it asks no password).
    void ExpectOnlineOfficeFirstStart()
    {
        // Queues the three windows of a first start in the order they appear, so it has to be
        // called before Start. A handler that returns false has not answered: the window was
        // another one or lacked what it needs.
        m_answers.Expect(QStringLiteral("language and office"), [](QWidget* window) {
            auto* dialog = dynamic_cast<CDialogLanguage*>(window);
            if (!dialog)
                return false;
            CModalAnswers::ChooseInList(dialog->m_cmbLanguage, 1);
            // Looked up by its shown English text and not by position, so another office added to
            // the list does not shift the choice. findText gives -1 when the name is absent, and
            // the answer then stays pending and appears among the names a failed wait prints.
            const int online = dialog->m_cmbOffice->findText(QStringLiteral("Demo print service (online order)"));
            if (online < 0)
                return false;
            CModalAnswers::ChooseInList(dialog->m_cmbOffice, online);
            dialog->m_btnOk->click();
            return true;
        });
        m_answers.Expect(QStringLiteral("user identity"), [](QWidget* window) {
            auto* dialog = dynamic_cast<CDialogUserInfoA*>(window);
            // The prefix comes from the office just chosen, so DC shows that the choice of the
            // online office took effect. The ID typed below begins with it and returns later as
            // the user of the sign-in request.
            if (!dialog || dialog->m_strPrefix != u"DC")
                return false;
            dialog->m_editUserId->setText(QStringLiteral("DC7654321"));
            dialog->m_editName->setText(QStringLiteral("Alex Example"));
            dialog->m_editPhone->setText(QStringLiteral("0123 456789"));
            dialog->m_btnOk->click();
            return true;
        });
        m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    }

    // Answers the next message box by reading its text and pressing OK.
    void ExpectBox(QString* text)
    {
        // The handler runs later and writes through the pointer, so the string has to live until
        // the box was answered, and is read only after a wait for AllAnswered. The text is taken
        // before accept(), which closes the box.
        m_answers.Expect(QStringLiteral("message box"), [text](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box)
                return false;
            *text = box->text();
            box->accept();
            return true;
        });
    }

    // Listens from the construction of the fixture on, so Base() is known before the program's
    // first start. Requests are recorded until ClearRequests, which tests call to leave out what
    // the start asked.
    CHttpsTestServer m_server;
};

TEST_F(ServiceScenario, TheUpdateCheckOffersANewerProgramAndRunsNothing)
{
    // Started without a base, and its check awaited, so that the requests counted below come from
    // the menu item alone.
    StartOnService(QString());
    ASSERT_TRUE(StartCheckEnded());
    SetServiceBase(m_server.Base());
    m_server.SetBody(CommandRoute("PGUPD"), UpdateReply("99.0"));
    QString offer;
    bool updateOffered = false;
    // The handler fills locals of this test by reference, and they are read only after the wait
    // below. It notes the state of the update button and then closes the window without pressing
    // it.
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
    // T1 and EN are the office and language that the first start of the fixture leaves in the
    // registry; the check has to send the user's own values, not fixed ones.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("OFFICE")), QStringLiteral("T1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("LANG")), QStringLiteral("EN"));
}

TEST_F(ServiceScenario, AServiceThatFailsOrIsNotSetIsReportedAndAChangedBaseAppliesAtOnce)
{
    StartOnService(QString());
    ASSERT_TRUE(StartCheckEnded());
    // No service base: the unreachable service's message, without a request.
    // Then the base set while the program runs is used by the next check: a
    // service that drops the connection is as unreachable, one that answers
    // with an error has nothing newer to offer.
    THttpsRoute drop;
    drop.drop = true;
    THttpsRoute failing;
    failing.status = 500;
    const struct {
        const char* what;
        QString base;
        THttpsRoute route;
        const char* text;
        QStringList commands;
    } cases[] = {
        {"no base", QString(), THttpsRoute(), "Connection error", {}},
        {"dropped", m_server.Base(), drop, "Connection error", {QStringLiteral("PGUPD"), QStringLiteral("XMLUPD")}},
        {"error", m_server.Base(), failing, "The program is up to date.",
         {QStringLiteral("PGUPD"), QStringLiteral("XMLUPD")}},
    };
    // Traced for the last case: both commands get status 500, no version arrives, and the box says
    // that the program is up to date. The dropped case asks the same two commands, so a lost first
    // request does not keep the second from being tried, yet it ends in the connection message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetServiceBase(c.base);
        m_server.SetRoute(kToolPath, c.route);
        // Without this the last case would see four commands, the two of the dropped case and its
        // own two.
        m_server.ClearRequests();
        QString text;
        ExpectBox(&text);
        ChooseMenuItem({QStringLiteral("Help"), QStringLiteral("Check for updates...")});
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 30000));
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_EQ(Commands(m_server), c.commands);
        // The box can be answered while the check is still winding up. The next case changes the
        // base and the route, so it may only begin when this check is over.
        ASSERT_TRUE(StartCheckEnded());
    }
}

TEST_F(ServiceScenario, QuittingWhileTheServiceStallsEndsTheRequestAndExitsAtOnce)
{
    // A stall limit far beyond what a quit costs on a slow, loaded machine
    // (several seconds under the sanitizers): an exit that waited for the
    // request takes the whole limit, one that ended it at once well under half.
    constexpr int kStallLimitMs = 120000;
    // Set before the start because the request that stalls is the one the start itself makes.
    SetHttpLimits(0, kStallLimitMs);
    THttpsRoute stall;
    stall.silent = true;
    m_server.SetRoute(kToolPath, stall);
    StartOnService(m_server.Base());
    // Waits until the server has recorded a request. A Quit before that would end quickly with
    // nothing to interrupt, and the time measured below would prove nothing.
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && !m_server.Requests().empty(); }, 30000))
        << "the start asked nothing";
    ASSERT_TRUE(Frame().Groups().HelpCommands()->IsUpdateCheckRunning());

    QElapsedTimer exit;
    exit.start();
    Quit();
    // The bound is 60000 ms, half the stall limit: a slow machine stays below it, and an exit that
    // sat out the limit takes 120000 ms.
    EXPECT_LT(exit.elapsed(), kStallLimitMs / 2) << "the exit waited for the stalled request";
    // A check that runs its course asks PGUPD and then XMLUPD. Only the first may be here: the end
    // of the stalled request must not lead to the next one while the program exits.
    EXPECT_EQ(Commands(m_server), QStringList{QStringLiteral("PGUPD")});
}

TEST_F(ServiceScenario, TheOrderPageSignsInWithTheStoredIdentityAndOpensTheUploadPage)
{
    // The identity can only be rewritten once a first start has stored one, hence the start and
    // quit before the real one.
    StartFirstTime();
    Quit();
    BecomeOnlineOrderUser();
    SetServiceBase(m_server.Base());
    m_server.SetBody(CommandRoute("SERVERINFO"), ServerInfo(m_server.Base()));
    m_server.SetBody("/signin", SignInReply("0"));
    m_answers.Expect(QStringLiteral("start guide"), ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), CreateBook(1));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
        << "no page window opened";
    ASSERT_TRUE(StartCheckEnded());
    // From here on only the order's own requests are recorded, which the counts at the end rely
    // on.
    m_server.ClearRequests();

    // Collects the addresses the program hands to the browser. It has to exist before the first
    // press of the order button and stay until the checks at the end.
    CUrlOpenProbe browser;
    const QString pdf = QDir(qEnvironmentVariable("QVX_USER_ROOT")).filePath(QStringLiteral("order.pdf"));
    QStringList failures; // what the user read when the service failed
    m_answers.Expect(QStringLiteral("order guide"), [](QWidget* window) {
        if (!dynamic_cast<CDialogOutPutPDFGuide*>(window))
            return false;
        // The press opens further modal windows and would not return until they close. Deferred by
        // a zero timer, it runs after this handler has returned true, so the answers that follow
        // can be given. The window is the timer's context: if it goes first, the press is dropped.
        QTimer::singleShot(0, window, [window] { window->findChild<QPushButton*>(QStringLiteral("output"))->click(); });
        return true;
    });
    // As it opens, the order form warns of the new book's blank pages; then its OK.
    m_answers.ExpectMessage();
    m_answers.Expect(QStringLiteral("order form"), [](QWidget* window) {
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("ok"));
        // The order form is known only by its ok button, so the guide is ruled out by type;
        // otherwise this answer could be spent on the guide while that is still open.
        if (!ok || dynamic_cast<CDialogOutPutPDFGuide*>(window))
            return false;
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
        return true;
    });
    m_answers.Expect(QStringLiteral("order PDF file"), [pdf](QWidget* window) {
        auto* dialog = dynamic_cast<QFileDialog*>(window);
        if (!dialog)
            return false;
        TypeFileName(dialog, pdf);
        // Queued for the same reason as the presses above: the file dialog closes only after this
        // handler has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    });
    // Once the PDF is written: the order page, then the same with a service
    // that refuses the sign-in and one that cannot be reached, then OK.
    m_answers.Expect(QStringLiteral("order PDF progress"), [&](QWidget* window) {
        auto* progress = dynamic_cast<CDialogProgressPdf*>(window);
        if (!progress)
            return false;
        // A child of the progress window, so it cannot fire after that window is gone. The window
        // stays open through three sign-ins, and polling lets each begin only when the one before
        // has finished.
        auto* timer = new QTimer(progress);
        auto step = std::make_shared<int>(0);
        // The window, the timer and the step counter are copied, since they are locals of a
        // handler that has returned by the first tick. What is captured by reference belongs to
        // the test body, which stays in its wait meanwhile. The counter is shared because the
        // ticks change it.
        QObject::connect(timer, &QTimer::timeout, progress, [&, progress, timer, step] {
            // The button becomes enabled when the PDF is written; ticks before that do nothing.
            // The value -1 marks a sign-in in progress: the timer goes on firing inside the
            // button's own event loops, and without the mark a tick would press it again.
            auto* orderPage = progress->findChild<QPushButton*>(QStringLiteral("orderPage"));
            if (!orderPage || !orderPage->isEnabled() || *step < 0)
                return;
            const int now = *step;
            *step = -1; // the button's sign-in runs event loops of its own
            if (now == 0) {
                orderPage->click();
                *step = 1;
            } else if (now == 1) {
                // The route is replaced while the program runs, so the same button now meets a
                // refusal. After the message the program opens the options, which are closed
                // unchanged, leaving the stored identity as it was for the next step.
                m_server.SetBody("/signin", SignInReply("1234"));
                // The pointer leads into the list, whose elements may move when the next step
                // appends, so this box has to be answered before that. The counter moves on only
                // after click() has returned.
                ExpectBox(&failures.emplace_back());
                m_answers.Expect(QStringLiteral("options after a refused sign-in"), [](QWidget* options) {
                    if (!dynamic_cast<CDialogOptionBase*>(options))
                        return false;
                    options->close();
                    return true;
                });
                orderPage->click();
                *step = 2;
            } else if (now == 2) {
                THttpsRoute drop;
                drop.drop = true;
                // Dropping only the SERVERINFO command breaks the sign-in at its first request:
                // the program never learns the sign-in address, and /signin is not asked a third
                // time.
                m_server.SetRoute(CommandRoute("SERVERINFO"), drop);
                ExpectBox(&failures.emplace_back());
                orderPage->click();
                *step = 3;
            } else {
                // Stopped before the press, so no further tick finds a closing window.
                timer->stop();
                progress->findChild<QPushButton*>(QStringLiteral("ok"))->click();
            }
        });
        timer->start(20);
        return true;
    });
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Order PDF...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 120000));
    EXPECT_TRUE(QFileInfo::exists(pdf));

    // Signed in with the stored identity: the user ID and the password's
    // digest, never the password itself.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(m_server.Base() + QStringLiteral("/order?session=S9&key=K9")));
    // The service receives the SHA-256 of the password's bytes as lower-case hex, 64 digits
    // without any character that needs escaping in a query.
    const QByteArray digest = QCryptographicHash::hash("s3cret&", QCryptographicHash::Sha256).toHex();
    QStringList signIns;
    for (const THttpsRecord& request : m_server.Requests()) {
        EXPECT_FALSE(request.query.contains("s3cret")) << request.query.constData();
        if (request.path == "/signin")
            signIns << QString::fromUtf8(request.query);
    }
    // Three presses give two sign-ins, the accepted and the refused one, with the same identity.
    // SERVERINFO is counted three times because each press asks it anew, the dropped request
    // included; a cached answer would have hidden the lost service.
    EXPECT_EQ(signIns, QStringList(2, QStringLiteral("user=DC1234567&pass=") + QString::fromLatin1(digest)));
    EXPECT_EQ(Commands(m_server).count(QStringLiteral("SERVERINFO")), 3);

    // The refused sign-in names the service's code; the unreachable service
    // says only that.
    ASSERT_EQ(failures.size(), 2);
    EXPECT_EQ(failures[0], QStringLiteral("Sign-in failed.[Error code][1234]"));
    EXPECT_EQ(failures[1], QStringLiteral("Connection error"));
}

TEST_F(ServiceScenario, WithoutAServiceBaseTheProofSyncSaysOnlyThatTheServiceCannotBeReached)
{
    StartFirstTime();
    Quit();
    BecomeOnlineOrderUser();
    m_answers.Expect(QStringLiteral("start guide"), ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), CreateBook(1));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
        << "no page window opened";
    CPagePane* pages = PagePane();
    ASSERT_NE(pages, nullptr);
    // The command becomes available some time after the book has opened, so it is awaited and not
    // merely checked.
    ASSERT_TRUE(WaitUntil([pages] { return pages->IsCommandEnabled(ID_QVX_PAGEPANE_SYNC); }))
        << "the book cannot be synchronised";
    QString text;
    ExpectBox(&text);
    pages->OnCommand(ID_QVX_PAGEPANE_SYNC);
    // Waits for the end of the synchronisation as well as for the box, because the checks below
    // are about what it left behind: no request and no queue ID in the book.
    ASSERT_TRUE(WaitUntil([this, pages] { return m_answers.AllAnswered() && !pages->IsSyncRunning(); }, 30000));
    EXPECT_EQ(text, QStringLiteral("Connection error"));
    EXPECT_TRUE(m_server.Requests().empty());
    EXPECT_TRUE(Frame().GetProject()->GetBookQueueId().isEmpty());
}

TEST_F(ServiceScenario, AProofSyncUploadsEveryPageAndTheBookQueueShowsTheBook)
{
    StartFirstTime();
    Quit();
    BecomeOnlineOrderUser();
    SetServiceBase(m_server.Base());
    const QByteArray base = m_server.Base().toUtf8();
    // Gives the program the base of the proof service; the paths answered below all lie under
    // /proof/. The sign-in path is left out here because the test first drops it and answers it
    // later.
    m_server.SetBody(CommandRoute("SERVERINFO"),
                     "<server-info><check office=\"ALL\" language=\"ALL\"><item target=\"proof\" url=\"" + base
                         + "/proof/\"/></check></server-info>");
    // The owner address is a template like those of ServerInfo: with the queue ID 4711 and the
    // session S7 it becomes /owner?bq=4711&s=S7, the page that has to open at the end.
    m_server.SetBody("/proof/system/show.xml",
                     Response("0", "<app_url_owner>" + base + "/owner?bq={bqid}&amp;s={session_id}</app_url_owner>"
                                   "<upload_image_width>120</upload_image_width>"
                                   "<upload_image_height>120</upload_image_height>"));
    m_server.SetBody("/proof/account/show.xml", Response("0", "<user_id>u</user_id><opt/>"));
    m_server.SetBody("/proof/bookqueue/new.xml", Response("0", "<bqid>4711</bqid>"));
    m_server.SetBody("/proof/page/update.xml", Response("0"));
    m_server.SetBody("/proof/bookqueue/update.xml", Response("0"));
    m_server.SetBody("/proof/bookqueue/show.xml",
                     Response("0", "<bookqueue_list type=\"array\"><bookqueue><bqid>4711</bqid><bqkey>Q</bqkey>"
                                   "<opt><client_name>Ann</client_name></opt></bookqueue></bookqueue_list>"));
    m_answers.Expect(QStringLiteral("start guide"), ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), CreateBook(2));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
        << "no page window opened";
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    // Has to be above 0, or the comparisons of the page flags and the count of uploads would hold
    // for an empty book as well.
    const int pageCount = book->GetPageCount();
    ASSERT_GT(pageCount, 0);
    CPagePane* pages = PagePane();
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(WaitUntil([pages] { return pages->IsCommandEnabled(ID_QVX_PAGEPANE_SYNC); }));

    // A service that drops the sign-in: the user reads only that it cannot
    // be reached, and the book stays as it was.
    THttpsRoute drop;
    drop.drop = true;
    m_server.SetRoute("/proof/session/auth_user2.xml", drop);
    QString text;
    ExpectBox(&text);
    pages->OnCommand(ID_QVX_PAGEPANE_SYNC);
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !pages->IsSyncRunning(); }, 30000));
    EXPECT_EQ(text, QStringLiteral("Connection error"));
    EXPECT_TRUE(book->GetBookQueueId().isEmpty());
    // One flag for each page, 1 while the page is still to be sent. The failed attempt must leave
    // them all at 1, or the next synchronisation would pass over pages the service never got;
    // after the successful one they are all 0.
    EXPECT_EQ(book->proofUpdateFlags, std::vector<int>(size_t(pageCount), 1));
    m_server.SetBody("/proof/session/auth_user2.xml", Response("0", "<session_id>S7</session_id>"));
    // Forgets the failed attempt, so the uploads counted below belong to the second one alone.
    m_server.ClearRequests();

    CUrlOpenProbe browser;
    m_answers.Expect(QStringLiteral("proof book"), [](QWidget* window) {
        if (!dynamic_cast<CDialogProofBook*>(window))
            return false;
        // The name typed here has to reach the service in the body that creates the book queue,
        // which the loop at the end looks for.
        window->findChild<QLineEdit*>(QStringLiteral("clientName"))->setText(QStringLiteral("Ann"));
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("ok"));
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
        return true;
    });
    // Only recognised and left open: the progress window closes by itself when the synchronisation
    // ends, so nothing is pressed here.
    m_answers.Expect(QStringLiteral("proof progress"),
                     [](QWidget* window) { return dynamic_cast<CDialogProgressProof*>(window) != nullptr; });
    pages->OnCommand(ID_QVX_PAGEPANE_SYNC);
    // After the synchronisation the book queue opens in the browser.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && !browser.opened.isEmpty(); }, 120000))
        << m_server.Paths().join(u' ').toStdString();
    // The browser may open before the synchronisation has wound up, and the queue ID and page
    // flags are compared only after its end.
    ASSERT_TRUE(WaitUntil([pages] { return !pages->IsSyncRunning(); }));

    EXPECT_EQ(m_server.Paths().count(QStringLiteral("/proof/page/update.xml")), pageCount);
    EXPECT_EQ(book->GetBookQueueId(), QStringLiteral("4711"));
    EXPECT_EQ(book->proofUpdateFlags, std::vector<int>(size_t(pageCount), 0));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(m_server.Base() + QStringLiteral("/owner?bq=4711&s=S7"))});
    for (const THttpsRecord& request : m_server.Requests())
        if (request.path == "/proof/bookqueue/new.xml") {
            EXPECT_TRUE(request.body.contains("Ann")) << request.body.constData();
        }
}

TEST_F(ServiceScenario, TheOnlineOfficeChosenAtTheFirstStartSignsInFromTheOrderStepOrSaysTheServiceCannotBeReached)
{
    // The user chooses the online office at the first start; the demo has no
    // service of the maker, so only the test points the program at the local one.
    ExpectOnlineOfficeFirstStart();
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000))
        << "never asked: " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    Quit();
    SetServiceBase(m_server.Base());
    m_server.SetBody(CommandRoute("SERVERINFO"), ServerInfo(m_server.Base()));
    m_server.SetBody("/signin", SignInReply("0"));

    // The page pane offers the service's buttons from the start, before any book.
    bool shownAtStart = false;
    // The guide appears over the finished main window while no book is open, so the buttons are
    // looked at in this handler; once the book exists it would be too late to tell. The result of
    // ChooseNewBook is passed on, so a window that is not the guide stays unanswered.
    m_answers.Expect(QStringLiteral("start guide"), [&](QWidget* window) {
        shownAtStart = PagePaneShows(ID_QVX_PAGEPANE_SYNC) && PagePaneShows(ID_QVX_PAGEPANE_WEBPAGE);
        return ChooseNewBook(window);
    });
    m_answers.Expect(QStringLiteral("new book"), CreateBook(1));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
        << "no page window opened";
    EXPECT_TRUE(shownAtStart);
    ASSERT_TRUE(StartCheckEnded());
    m_server.ClearRequests();

    // Tools > Order PDF..., as for every office, up to the written PDF.
    CUrlOpenProbe browser;
    const QString pdf = QDir(qEnvironmentVariable("QVX_USER_ROOT")).filePath(QStringLiteral("order.pdf"));
    m_answers.Expect(QStringLiteral("order guide"), [](QWidget* window) {
        if (!dynamic_cast<CDialogOutPutPDFGuide*>(window))
            return false;
        QTimer::singleShot(0, window, [window] { window->findChild<QPushButton*>(QStringLiteral("output"))->click(); });
        return true;
    });
    m_answers.ExpectMessage(); // the new book's blank pages
    m_answers.Expect(QStringLiteral("order form"), [](QWidget* window) {
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("ok"));
        if (!ok || dynamic_cast<CDialogOutPutPDFGuide*>(window))
            return false;
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
        return true;
    });
    m_answers.Expect(QStringLiteral("order PDF file"), [pdf](QWidget* window) {
        auto* dialog = dynamic_cast<QFileDialog*>(window);
        if (!dialog)
            return false;
        TypeFileName(dialog, pdf);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    });
    // The finished output offers the sign-in. No password is stored yet: the
    // program asks for it in the options, then signs in and opens the order
    // page. Then the same with a service whose port refuses: the user reads
    // that the service cannot be reached.
    QString signInLabel;
    QString noPassword;
    QString unreachable;
    bool unreachableAnswered = false;
    m_answers.Expect(QStringLiteral("order PDF progress"), [&](QWidget* window) {
        auto* progress = dynamic_cast<CDialogProgressPdf*>(window);
        if (!progress)
            return false;
        auto* timer = new QTimer(progress);
        auto step = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, progress, [&, progress, timer, step] {
            auto* orderPage = progress->findChild<QPushButton*>(QStringLiteral("orderPage"));
            // Here the button must also be visible, as the test is about the user being offered
            // the sign-in in the first place.
            if (!orderPage || !orderPage->isEnabled() || !orderPage->isVisible() || *step < 0)
                return;
            const int now = *step;
            *step = -1; // the button's sign-in runs event loops of its own
            if (now == 0) {
                signInLabel = orderPage->text();
                // With an ID but no password stored, the press leads first to a message and then
                // to the options, so both answers are queued before it.
                ExpectBox(&noPassword);
                m_answers.Expect(QStringLiteral("options for the password"), [](QWidget* options) {
                    auto* dialog = dynamic_cast<CDialogOptionBase*>(options);
                    // The user page must exist and show its password field. Where the field is
                    // hidden the office takes no password, and the answer is left pending instead
                    // of typing into a field the user cannot see.
                    if (!dialog || !dialog->m_pageUserInfoA || dialog->m_pageUserInfoA->m_editPassword->isHidden())
                        return false;
                    dialog->m_pageUserInfoA->m_editPassword->setText(QStringLiteral("s3cret&"));
                    QTimer::singleShot(0, dialog->m_btnOk, [dialog] { dialog->m_btnOk->click(); });
                    return true;
                });
                orderPage->click();
                *step = 1;
            } else if (now == 1) {
                // Written while the program runs: the next press has to take up the new base and
                // not go back to the server that has just signed it in.
                SetServiceBase(RefusingBase());
                // Sets a flag besides the text, so the checks can tell a box that never came from
                // one with the wrong words.
                m_answers.Expect(QStringLiteral("unreachable service"), [&](QWidget* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    if (!message)
                        return false;
                    unreachable = message->text();
                    unreachableAnswered = true;
                    message->accept();
                    return true;
                });
                orderPage->click();
                *step = 2;
            } else {
                timer->stop();
                progress->findChild<QPushButton*>(QStringLiteral("ok"))->click();
            }
        });
        timer->start(20);
        return true;
    });
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Order PDF...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 120000))
        << "never asked: " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));

    EXPECT_EQ(signInLabel, QStringLiteral("Sign in and order"));
    EXPECT_EQ(noPassword, QStringLiteral("Enter your user ID and password in the options."));
    // Signed in with the ID of the first start and the password's digest;
    // the order page of the service opened in the browser.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl(m_server.Base() + QStringLiteral("/order?session=S9&key=K9")));
    const QByteArray digest = QCryptographicHash::hash("s3cret&", QCryptographicHash::Sha256).toHex();
    QStringList signIns;
    for (const THttpsRecord& request : m_server.Requests())
        if (request.path == "/signin")
            signIns << QString::fromUtf8(request.query);
    // One sign-in for two presses: the second went to the refusing port and left no trace on this
    // server. The user is the ID typed at the first start, the digest that of the password typed
    // in the options.
    EXPECT_EQ(signIns, QStringList(QStringLiteral("user=DC7654321&pass=") + QString::fromLatin1(digest)));
    // The refused port: the program's own words, within the wait above.
    EXPECT_TRUE(unreachableAnswered);
    EXPECT_EQ(unreachable, QStringLiteral("Connection error"));
    // The sign-in's keys were kept in memory only.
    EXPECT_FALSE(QFileInfo::exists(QDir(GetAppFolderPath(APPFOLDER_DLCACHE)).filePath(QStringLiteral("LoginAPI.xml"))));

    // The password given in the options is kept for the next start, never in the clear.
    Quit();
    QFile registry(GetRegistryFilePath());
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    const QByteArray stored = registry.readAll();
    EXPECT_FALSE(stored.contains("s3cret")) << "the password is stored in the clear";
    // The search of the raw file would also pass if nothing had been stored. Reading the value
    // back and decrypting it shows that the password was kept and can be used at the next start.
    const QString password = CRegistry(GetRegistryFilePath())
                                 .GetString(GetUserSettingSection(QStringLiteral("System\\User")),
                                            QStringLiteral("Password"), QString());
    EXPECT_EQ(DecryptStoredString(password, QString::fromUtf16(kDefaultPassPhrase)), QStringLiteral("s3cret&"));
}

TEST_F(ServiceScenario, TheHelpMenusServicePagesOpenInTheBrowserOrSayTheServiceCannotBeReached)
{
    StartOnService(QString());
    ASSERT_TRUE(StartCheckEnded());
    // A case has either a param, when the page opens, or a box, when the user reads a message; the
    // other one is null, and the loop chooses its checks by the box. Both items are tried with and
    // without a base in the same running program.
    const struct {
        const char* what;
        QString base;
        const char* item;
        const char* param;
        const char* box; // the message the user reads; none when the page opened
    } cases[] = {
        {"online help", m_server.Base(), "Online help", "0000", nullptr},
        {"web site", m_server.Base(), "Web site", "0001", nullptr},
        {"online help without a service", QString(), "Online help", nullptr, "Connection error"},
        {"web site without a service", QString(), "Web site", nullptr, "Connection error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetServiceBase(c.base);
        // A new probe for each case, so an address opened by the case before is not counted again.
        CUrlOpenProbe browser;
        QString text;
        if (c.box)
            ExpectBox(&text);
        ChooseMenuItem({QStringLiteral("Help"), QLatin1String(c.item)});
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 30000));
        if (c.box) {
            EXPECT_EQ(text, QLatin1String(c.box));
            EXPECT_TRUE(browser.opened.isEmpty());
            continue;
        }
        ASSERT_EQ(browser.opened.size(), 1);
        const QUrl& page = browser.opened[0];
        // The path is compared without its query and the items one by one, so their order in the
        // address does not matter. Both help items share the LINK command; 0000 and 0001 tell the
        // service which page is wanted.
        EXPECT_EQ(page.adjusted(QUrl::RemoveQuery), QUrl(m_server.Base() + QString::fromLatin1(kToolPath)));
        const QUrlQuery query(page);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("CMD")), QStringLiteral("LINK"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("PARAM")), QLatin1String(c.param));
    }
}

} // namespace
