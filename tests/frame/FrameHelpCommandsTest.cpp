// The Help menu's update check, built without a frame: the menu's check and
// the start-up's, the refusal with an open book and the end of every run;
// and its two service pages, which either open or say why not.

#include "frame/CFrameHelpCommands.h"

#include "foundation/ProgramMessages.h"
#include "frame/IFrameWebLinkSettings.h"
#include "ui/ProgramCommands.h"

#include "support/FakeFrameOptions.h"
#include "support/FakeFrameUpdate.h"
#include "support/FakeUiServices.h"
#include "support/TestWait.h"
#include "support/UrlOpenProbe.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

namespace {

// Runs the update check and the two service page commands against fakes, and reads the outcome
// from the message boxes, the checker's request count and the addresses handed to the desktop. A
// check outlasts the call that starts it, so the tests wait for the busy state to end before they
// look at results. For the service pages, either a probe that records opened addresses or a
// handler that fails stands in for the browser.
class CFakeWebLinks : public IFrameWebLinkSettings {
public:
    TWebLinkValues GetWebLinkValues() const override { return m_values; }
    TWebLinkValues m_values;
};

// A desktop that cannot open https pages: its handler names no slot.
class CRefusingDesktop : public QObject {
public:
    // Qt calls the slot by its name when an https address is opened; as no slot matches, the call
    // fails and opening reports failure.
    CRefusingDesktop() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "NoSuchSlot"); }
    // A scheme's handler holds for the whole process, so it is taken back before the next case
    // installs its own.
    ~CRefusingDesktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
};

class FrameHelpCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { m_options.m_messages[kMsgUpdateNothingNewer] = QStringLiteral("Nothing newer"); }

    CFakeFrameOptions m_options;
    CFakeFrameUpdateHost m_update;
    CFakeWebLinks m_links;
    CFakeUiServices m_ui;
    bool m_bookOpen = false;
    // Stays last, as it is built from the members above. The callback reads m_bookOpen when it is
    // called, so a test can open a book between two runs.
    CFrameHelpCommands m_commands{m_update, m_links, m_options, &m_ui, [this] { return m_bookOpen; }};
};

TEST_F(FrameHelpCommandsTest, UpdateCheckRefusesWithABookAndEndsEveryRun)
{
    // The menu's check, run through the command table, that finds nothing
    // says so, and the command is enabled again once the end arrives.
    CFrameCommandTable table;
    m_commands.Register(table);
    ASSERT_TRUE(table.Run(ID_QVX_CHECK_UPDATE));
    // Run has returned, but the check is still going on.
    EXPECT_TRUE(m_commands.IsUpdateCheckBusy());
    ASSERT_TRUE(WaitUntil([&] { return !m_commands.IsUpdateCheckBusy(); }));
    EXPECT_FALSE(m_commands.IsUpdateCheckRunning());
    EXPECT_EQ(m_ui.m_texts, QStringList{"Nothing newer"});
    // One full check makes two requests. The count adds up over runs, so the same 2 further down
    // proves that the refused check made none.
    EXPECT_EQ(m_update.m_checker->m_requests, 2);

    // With a book: message kMsgUpdateBookOpen, no check.
    m_bookOpen = true;
    m_commands.OnCheckUpdate();
    // Numbered messages land in m_shown and plain texts in m_texts, so the first run's text is not
    // counted here and the one entry is the refusal.
    ASSERT_EQ(m_ui.m_shown.size(), 1);
    EXPECT_EQ(m_ui.m_shown[0].first, 19996);
    EXPECT_FALSE(m_commands.IsUpdateCheckBusy());
    EXPECT_EQ(m_update.m_checker->m_requests, 2);
}

TEST_F(FrameHelpCommandsTest, StartUpCheckRunsOnAWorkerAndSilently)
{
    m_commands.RunStartUpdateCheck();
    EXPECT_TRUE(m_commands.IsUpdateCheckBusy());
    ASSERT_TRUE(WaitUntil([&] { return !m_commands.IsUpdateCheckBusy(); }));
    EXPECT_EQ(m_update.m_checker->m_requests, 2);
    EXPECT_FALSE(m_update.m_checker->m_requestsOnGuiThread);
    // This check also ends without an offer, but unlike the menu's it must not say so.
    EXPECT_TRUE(m_ui.m_texts.isEmpty());
}

TEST_F(FrameHelpCommandsTest, ServicePagesOpenInTheBrowserOrSayWhyNot)
{
    CFrameCommandTable table;
    m_commands.Register(table);
    // The & has to be escaped in the address; left bare, it would end the value and USERID would
    // read DC1.
    m_links.m_values.userId = QStringLiteral("DC1&2");
    m_links.m_values.officeId = QStringLiteral("T3");
    m_links.m_values.languageId = QStringLiteral("EN");
    const struct {
        const char* what;
        QString base;
        bool desktopOpens;
        QList<int> shown; // message numbers
    } cases[] = {
        {"https base", QStringLiteral("https://service.example"), true, {}},
        {"no base", QString(), true, {19014}},
        {"plain http base", QStringLiteral("http://service.example"), true, {19014}},
        {"desktop refuses", QStringLiteral("https://service.example"), false, {40016}},
    };
    for (const auto& c : cases) {
        for (const auto& [command, param] : {std::pair{WEBLINK_ONLINE_HELP, "0000"}, {WEBLINK_GLOBAL_SITE, "0001"}}) {
            SCOPED_TRACE(std::string(c.what) + " " + param);
            m_links.m_values.serviceBase = c.base;
            // The cases share one message box fake, so the boxes of the previous pass are dropped
            // first.
            m_ui.m_shown.clear();
            // Just one of the two is created in each pass, and it goes at the end of the pass,
            // before the next one is made.
            std::unique_ptr<CUrlOpenProbe> browser;
            std::unique_ptr<CRefusingDesktop> refusing;
            if (c.desktopOpens)
                browser = std::make_unique<CUrlOpenProbe>();
            else
                refusing = std::make_unique<CRefusingDesktop>();
            ASSERT_TRUE(table.Run(command));
            QList<int> shown;
            for (const auto& box : m_ui.m_shown)
                shown << box.first;
            EXPECT_EQ(shown, c.shown);
            // With the refusing desktop there is no probe to ask; the message number was the whole
            // check.
            if (!browser)
                continue;
            // A message and an opened page exclude each other. A plain http base is refused with
            // the same number as a missing one, before the desktop is asked.
            if (!c.shown.isEmpty()) {
                EXPECT_TRUE(browser->opened.isEmpty());
                continue;
            }
            ASSERT_EQ(browser->opened.size(), 1);
            const QUrl& url = browser->opened[0];
            EXPECT_EQ(url.host(), QStringLiteral("service.example"));
            EXPECT_EQ(url.path(), QStringLiteral("/clienttool/s/qvx2if.cgi"));
            const QUrlQuery query(url);
            EXPECT_EQ(query.queryItemValue(QStringLiteral("CMD")), QStringLiteral("LINK"));
            EXPECT_EQ(query.queryItemValue(QStringLiteral("PARAM")), QLatin1String(param));
            // Full decoding turns the escaped & back, so the value is compared with the user id as
            // it was set.
            EXPECT_EQ(query.queryItemValue(QStringLiteral("USERID"), QUrl::FullyDecoded), QStringLiteral("DC1&2"));
        }
    }
}

} // namespace
