// The update check against the local service: the version rule, check
// matching of both replies, the definition-update kinds and failures.
#include "web/CQVXUpdateChecker.h"
#include "web/ServiceQuery.h"

#include "WebTestFixture.h"

#include "support/TestWait.h"

#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <thread>

namespace {

// Checks how CQVXUpdateChecker decides from a server reply whether a newer program or definition
// file exists. Entry and Installed make up the user's set of files, and Check, File and
// UpdateCheckerReply build the XML that the local server returns. The request goes out within the
// check call, so a reply has to be set on the server before that call. Results are then read from
// the checker's getters, from the requests the server recorded and from ui.m_texts, which holds
// the messages shown.
STXMLUpdate Entry(const char* id, const char* version)
{
    return STXMLUpdate{QString::fromLatin1(id), VersionNumbers(QString::fromLatin1(version))};
}

std::vector<STXMLUpdate> Installed()
{
    return {Entry("office", "1.0"), Entry("language", "1.0"), Entry("forms", "1.0")};
}

QByteArray UpdateCheckerReply(const QByteArray& checks)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update>" + checks + "</update>";
}

QByteArray Check(const char* office, const char* language, const QByteArray& files)
{
    // The text goes in unescaped, so the arguments must not hold quotes or markup. Starting from a
    // QByteArray makes each "+" join bytes; two plain literals could not be added.
    return QByteArray("<check office=\"") + office + "\" language=\"" + language + "\">" + files + "</check>";
}

QByteArray File(const char* id, const char* version)
{
    return QByteArray("<file id=\"") + id + "\" version=\"" + version + "\"/>";
}

class UpdateCheckerTest : public CWebTest {
protected:
    // Builds a PGUPD address from the fixture's own settings and keeps just the path. The command
    // is in the query, which the path leaves out, so a body set under this path answers the
    // definition check as well.
    QByteArray CommandPath() const
    {
        return QUrl(BuildServiceCommandUrl(QStringLiteral("PGUPD"),
                                           MakeServiceQueryValues(server.Base(), web.setting, web.version)))
            .path()
            .toUtf8();
    }
};

TEST(UpdateVersionRuleTest, ServerVersionIsNewerOnlyAtTheFirstDifferingCommonPosition)
{
    struct Case {
        const char* installed;
        const char* server;
        bool newer;
    };
    const Case cases[] = {
        {"2.30.1.0", "2.30.1.1", true}, {"2.30.1.0", "2.31", true},      {"2.30.1.0", "2.30.1", false},
        {"2.30.1.0", "2.29.9.9", false}, {"2.30.1.0", "", false},        {"", "9.9", false},
        {"1.2", "1.2.1", false},         {"1.10", "1.9", false},         {"1.9", "1.10", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewerVersion(VersionNumbers(QString::fromLatin1(c.installed)),
                                 VersionNumbers(QString::fromLatin1(c.server))),
                  c.newer)
            << c.installed << " against " << c.server;
    }
}

TEST(UpdateVersionRuleTest, OnlyTheTwoUpdateCommandsCarryTheirParameter)
{
    TServiceQueryValues values;
    values.serviceBase = QStringLiteral("https://service.test");
    const struct {
        const char* command;
        const char* param;
    } cases[] = {{"PGUPD", "1000"}, {"XMLUPD", "1001"}, {"PGUPDX", nullptr}, {"pgupd", nullptr}};
    // PGUPDX and pgupd show that the command is compared as a whole and in its exact case.
    for (const auto& c : cases) {
        const QUrlQuery query(QUrl(BuildServiceCommandUrl(QString::fromLatin1(c.command), values)));
        if (c.param) {
            EXPECT_EQ(query.queryItemValue(QStringLiteral("PARAM")), QLatin1String(c.param)) << c.command;
        } else {
            EXPECT_FALSE(query.hasQueryItem(QStringLiteral("PARAM"))) << c.command;
        }
    }
}

TEST_F(UpdateCheckerTest, ProgramCheckTakesTheFirstMatchingCheckAndItsFirstWindowsFile)
{
    // The first check is another office's; the second matches by "ALL" and a
    // language in other case; a later exact match is not preferred.
    server.SetBody(CommandPath(),
                   UpdateCheckerReply(Check("XX", "ALL", "<file os=\"W\" version=\"9.0\"/>")
                         + Check("ALL", "JA",
                                 "<file os=\"w\" version=\"8.0\"/><file os=\"W\" version=\"\"/>"
                                 "<file os=\"W\" version=\"2.30.1.1\"/><file os=\"W\" version=\"7.0\"/>")
                         + Check("JP", "ja", "<file os=\"W\" version=\"6.0\"/>")));
    CQVXUpdateChecker checker(roles, Installed());
    EXPECT_TRUE(checker.CheckProgramUpdate());
    EXPECT_EQ(checker.GetProgramVersion(), QStringLiteral("2.30.1.1"));
    ASSERT_EQ(server.Requests().size(), 1u);
    const QUrlQuery query(QString::fromUtf8(server.Requests()[0].query));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("CMD")), QStringLiteral("PGUPD"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("PARAM")), QStringLiteral("1000"));
    EXPECT_TRUE(QFileInfo::exists(ReplyPath(QLatin1String(kProgramUpdateReply))));

    server.SetBody(CommandPath(), UpdateCheckerReply(Check("ALL", "ALL", "<file os=\"W\" version=\"2.30.1\"/>")));
    EXPECT_FALSE(CQVXUpdateChecker(roles, Installed()).CheckProgramUpdate());
}

TEST_F(UpdateCheckerTest, AMissingReplyFindsNothingAndClearsTheKind)
{
    server.SetBody(CommandPath(), UpdateCheckerReply(Check("ALL", "ALL", File("forms", "2.0"))));
    CQVXUpdateChecker checker(roles, Installed());
    // The kind is first brought to a value other than DEFUPDATE_NONE. Otherwise the check for
    // DEFUPDATE_NONE below could pass on a value that was never reset.
    ASSERT_TRUE(checker.CheckDefinitionUpdate());
    ASSERT_EQ(checker.GetKind(), DEFUPDATE_OTHER_FILES);

    THttpsRoute missing;
    missing.status = 404;
    server.SetRoute(CommandPath(), missing);
    EXPECT_FALSE(checker.CheckProgramUpdate());
    EXPECT_FALSE(checker.CheckDefinitionUpdate());
    EXPECT_EQ(checker.GetKind(), DEFUPDATE_NONE);
    // No definition reply may stay on disk after a failed request, not even one from the first
    // check, because the update dialog reads its downloads from this file.
    EXPECT_FALSE(QFileInfo::exists(ReplyPath(QLatin1String(kDefinitionUpdateReply))));
    // A 404 is still an answer from the server, so unlike a failed connection it leaves no error
    // text.
    EXPECT_TRUE(checker.GetErrorText().isEmpty());
    EXPECT_TRUE(ui.m_texts.isEmpty());
}

TEST_F(UpdateCheckerTest, DefinitionKindFollowsTheOfficeAndLanguageFiles)
{
    struct Case {
        QByteArray files;
        int kind;
    };
    // Office and language decide the kind whatever their order in the reply, and other files count
    // only if neither of the two is newer. In the fourth case language 0.9 is older than 1.0, so
    // forms 1.1 sets the kind. In the fifth, "new" 5.0 has no installed entry to be compared with.
    const Case cases[] = {
        {File("office", "1.1") + File("language", "1.0"), DEFUPDATE_OFFICE},
        {File("office", "1.0") + File("language", "1.1"), DEFUPDATE_LANGUAGE},
        {File("language", "2.0") + File("office", "2.0"), DEFUPDATE_OFFICE_AND_LANGUAGE},
        {File("office", "1.0") + File("language", "0.9") + File("forms", "1.1"), DEFUPDATE_OTHER_FILES},
        {File("office", "1.0") + File("forms", "1.0") + File("new", "5.0"), DEFUPDATE_NONE},
    };
    for (const Case& c : cases) {
        server.SetBody(CommandPath(), UpdateCheckerReply(Check("ALL", "ALL", c.files)));
        CQVXUpdateChecker checker(roles, Installed());
        EXPECT_EQ(checker.CheckDefinitionUpdate(), c.kind != DEFUPDATE_NONE) << c.files.constData();
        EXPECT_EQ(checker.GetKind(), c.kind) << c.files.constData();
    }
    // A file the user does not have is no newer version of one.
    CQVXUpdateChecker checker(roles, Installed());
    checker.CheckDefinitionUpdate();
    // The server still gives the last case's reply, so the three entries are office, forms and
    // new. The id that is not installed stays in the list and is left out only when versions are
    // compared.
    EXPECT_EQ(checker.GetServerVersions().size(), 3u);
    EXPECT_FALSE(checker.HasNewerOtherDefinition());
    EXPECT_TRUE(ui.m_texts.isEmpty());
}

TEST_F(UpdateCheckerTest, EveryMatchingDefinitionCheckAddsItsFilesAndTheLaterOfficeCounts)
{
    server.SetBody(CommandPath(), UpdateCheckerReply(Check("ALL", "ALL", File("office", "1.0")) + Check("XX", "ALL", File("office", "9.0"))
                                        + Check("jp", "ALL", File("office", "1.5") + File("language", "1.0"))));
    CQVXUpdateChecker checker(roles, Installed());
    // The ALL and jp checks both match and their files are joined in reply order: office 1.0,
    // office 1.5, language 1.0. Both office entries are kept, and the later one decides; 1.0 alone
    // would equal the installed version and find nothing.
    EXPECT_TRUE(checker.CheckDefinitionUpdate());
    EXPECT_EQ(checker.GetKind(), DEFUPDATE_OFFICE);
    ASSERT_EQ(checker.GetServerVersions().size(), 3u);
    EXPECT_EQ(checker.GetServerVersions()[1].version, VersionNumbers(QStringLiteral("1.5")));

    // Without an installed language file nothing is compared.
    CQVXUpdateChecker withoutLanguage(roles, {Entry("office", "1.0"), Entry("forms", "1.0")});
    // The server still offers office 1.5 against the installed 1.0, yet the result is false.
    EXPECT_FALSE(withoutLanguage.CheckDefinitionUpdate());
    EXPECT_EQ(withoutLanguage.GetKind(), DEFUPDATE_NONE);
}

TEST_F(UpdateCheckerTest, ABrokenDefinitionReplyIsReportedOnceOnTheGuiThread)
{
    server.SetBody(CommandPath(), "<update><check office=\"ALL\"");
    CQVXUpdateChecker checker(roles, Installed());
    std::atomic<bool> found{true};
    std::atomic<bool> ended{false};
    // The check runs on a worker, and its message has to be shown on the GUI thread. WaitUntil
    // keeps that thread's events running meanwhile; a join straight away would leave the two
    // waiting for each other.
    std::thread worker([&] {
        found = checker.CheckDefinitionUpdate() ? true : false;
        ended = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return ended.load(); }));
    worker.join();
    EXPECT_FALSE(found.load());
    EXPECT_EQ(ui.m_texts, QStringList{QStringLiteral("M19012")});
    // The program check reads the same kind of failure silently.
    EXPECT_FALSE(checker.CheckProgramUpdate());
    EXPECT_EQ(ui.m_texts.size(), 1);
}

TEST_F(UpdateCheckerTest, ANetworkFailureLeavesTheConnectionErrorForTheFrame)
{
    // Port 1 on the loopback address stands for a server that cannot be reached, so the request
    // fails while connecting and not with an HTTP status.
    web.serviceBase = QStringLiteral("https://127.0.0.1:1");
    CQVXUpdateChecker checker(roles, Installed());
    EXPECT_FALSE(checker.CheckProgramUpdate());
    // The message id stays in the checker instead of being shown, so the caller has to fetch and
    // show it.
    EXPECT_EQ(checker.GetErrorText(), QStringLiteral("M19014"));
    EXPECT_TRUE(ui.m_texts.isEmpty());
}

} // namespace
