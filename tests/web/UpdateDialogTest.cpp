// The program update dialog offscreen against the local service: a proven
// installer is handed over to the user's download folder, every failure goes
// back to the offer, and the download thread never outlives the dialog.
#include "web/CDialogUpdate.h"
#include "web/CQVXUpdateChecker.h"
#include "web/DefinitionInstall.h"

#include "WebTestFixture.h"

#include "support/TestWait.h"
#include "support/UrlOpenProbe.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

// 40013 bytes: 40000 of filler and a 13-byte tail, so a body cut short differs in both its length
// and its end.
const QByteArray kInstaller = QByteArray(40000, 'x') + "installer end";

// toHex() gives lower-case digits, the spelling the dialog accepts; the failure cases upper-case
// the result to get a checksum that is refused.
QString UpdateDialogSha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A test sets the server's route and writes the reply file into the cache folder, then builds a
// dialog on the fixture's roles and clicks its buttons. The download goes on after the click, so
// tests wait for a message in ui.m_texts or for the dialog to hide before they look at the result
// and the files. Two folders matter: the cache, where the download lands, and userDownloads, where
// a proven installer ends up.
class UpdateDialogTest : public CWebTest {
protected:
    void SetUp() override
    {
        CWebTest::SetUp();
        ASSERT_TRUE(userDownloads.isValid());
        // The cache folder is not made anew for a test, so a setup.exe left by an earlier one
        // would upset the checks that no file remains. Usually there is nothing to remove, hence
        // the ignored result.
        QFile::remove(DownloadedPath());
    }

    // The reply of the program check, naming the installer's address and checksum.
    void WriteReply(const QString& url, const QString& checksum)
    {
        // Three entries compete, and the last alone carries the given address. The first has the
        // wrong office, the second differs just in the case of its os ("w" against "W"), so a
        // looser match would pick an address on host x and fail the download. The url goes in
        // unescaped: it must hold no quote, ampersand or angle bracket.
        const QByteArray reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update>"
                                 "<check office=\"XX\" language=\"ALL\"><file os=\"W\" version=\"9\"><dl url=\"https://x/y\" checksum=\"0\"/></file></check>"
                                 "<check office=\"ALL\" language=\"ALL\"><file os=\"w\" version=\"9\"><dl url=\"https://x/z\" checksum=\"0\"/></file>"
                                 "<file os=\"W\" version=\"9\"><dl url=\""
                                 + url.toUtf8() + "\" checksum=\"" + checksum.toUtf8() + "\"/></file></check></update>";
        ASSERT_TRUE(WriteFile(ReplyPath(QLatin1String(kProgramUpdateReply)), reply));
    }
    QString InstallerUrl() const { return server.Base() + QStringLiteral("/dl/setup.exe"); }
    // The name equals the last segment of InstallerUrl(), from which the cached file takes its
    // name; change both together.
    static QString DownloadedPath() { return ReplyPath(QStringLiteral("setup.exe")); }

    void Open(CDialogUpdate& dialog)
    {
        // Folder and opener are set before anything can be clicked, so the test writes to its
        // temporary folder and opens no real file manager. The opener captures the fixture, which
        // outlives the dialogs local to the test bodies.
        dialog.SetInstallerFolder(userDownloads.path());
        dialog.SetFolderOpener([this](const QString& folder) { openedFolders << folder; });
        dialog.show();
    }
    // Opens the dialog and starts the download.
    void StartUpdate(CDialogUpdate& dialog)
    {
        Open(dialog);
        Button(dialog, "update")->click();
    }
    // Serves the installer by the route and writes a reply naming it with its
    // true checksum.
    void OfferInstaller(const THttpsRoute& route)
    {
        server.SetRoute("/dl/setup.exe", route);
        WriteReply(InstallerUrl(), UpdateDialogSha256(kInstaller));
    }
    // An installer whose transfer stalls halfway.
    static THttpsRoute HalfInstaller()
    {
        THttpsRoute half;
        half.body = kInstaller;
        half.halfBody = true;
        return half;
    }
    // Gives null for an unknown name, and callers use the result directly, so the names must match
    // the dialog's object names.
    static QPushButton* Button(CDialogUpdate& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    static bool IsOffer(CDialogUpdate& dialog)
    {
        // isHidden() reports the button's own state, whereas isVisible() would also be false
        // whenever the dialog itself is not shown.
        return Button(dialog, "update")->isEnabled() && !Button(dialog, "close")->isHidden()
            && Button(dialog, "cancel")->isHidden();
    }

    QTemporaryDir userDownloads;
    QStringList openedFolders;
};

TEST_F(UpdateDialogTest, AProvenInstallerIsHandedOverNotRun)
{
    server.SetBody("/dl/setup.exe", kInstaller);
    WriteReply(InstallerUrl(), UpdateDialogSha256(kInstaller));
    // A file of the name in the user's folder is kept.
    ASSERT_TRUE(WriteFile(QDir(userDownloads.path()).filePath(QStringLiteral("setup.exe")), "older"));
    CDialogUpdate dialog(roles);
    StartUpdate(dialog);
    ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), IDOK);
    // "setup.exe" is taken by the older file, so the new one gets the next free name.
    const QString handed = QDir(userDownloads.path()).filePath(QStringLiteral("setup (1).exe"));
    EXPECT_EQ(dialog.GetInstallerPath(), handed);
    EXPECT_EQ(ReadFile(handed), kInstaller);
    EXPECT_FALSE(QFileInfo(handed).permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    EXPECT_EQ(ReadFile(QDir(userDownloads.path()).filePath(QStringLiteral("setup.exe"))), "older");
    EXPECT_FALSE(QFileInfo::exists(DownloadedPath()));
    EXPECT_FALSE(QFileInfo::exists(ReplyPath(QLatin1String(kProgramUpdateReply))));
    // Comparing the whole list also proves that the folder was opened just once.
    EXPECT_EQ(openedFolders, QStringList{userDownloads.path()});
    EXPECT_TRUE(ui.m_texts.isEmpty());
}

TEST_F(UpdateDialogTest, AFailedDownloadIsShownAndLeavesNoFile)
{
    struct Case {
        const char* what;
        THttpsRoute route;
        bool upperChecksum;
        const char* message;
    };
    THttpsRoute plain;
    plain.body = kInstaller;
    THttpsRoute noLength = plain;
    noLength.noLength = true;
    THttpsRoute serverError = plain;
    serverError.status = 500;
    // The body is the right installer in all three cases. The first shows that the checksum is
    // compared case-sensitively, the second that a complete body of undeclared length is refused,
    // the third that the status gets a message of its own.
    const Case cases[] = {
        {"upper-case checksum", plain, true, "M19019"},
        {"no Content-Length", noLength, false, "M19019"},
        {"status 500", serverError, false, "M19018"},
    };
    for (const Case& c : cases) {
        server.SetRoute("/dl/setup.exe", c.route);
        WriteReply(InstallerUrl(), c.upperChecksum ? UpdateDialogSha256(kInstaller).toUpper() : UpdateDialogSha256(kInstaller));
        // The fake services are shared by the cases; an old message would end the next wait at
        // once.
        ui.m_texts.clear();
        CDialogUpdate dialog(roles);
        StartUpdate(dialog);
        ASSERT_TRUE(WaitUntil([&] { return !ui.m_texts.isEmpty(); })) << c.what;
        EXPECT_EQ(ui.m_texts, QStringList{QLatin1String(c.message)}) << c.what;
        EXPECT_TRUE(dialog.isVisible()) << c.what;
        EXPECT_TRUE(IsOffer(dialog)) << c.what;
        EXPECT_FALSE(QFileInfo::exists(DownloadedPath())) << c.what;
        EXPECT_TRUE(QDir(userDownloads.path()).isEmpty()) << c.what;
        dialog.reject();
    }
}

TEST_F(UpdateDialogTest, AShortBodyIsAFailedDownload)
{
    // Lowered so that the stalled half fails within the wait. SetUp has already run, and TearDown
    // sets the limit back to 0 for later tests.
    SetHttpLimits(0, 300);
    OfferInstaller(HalfInstaller());
    CDialogUpdate dialog(roles);
    StartUpdate(dialog);
    ASSERT_TRUE(WaitUntil([&] { return !ui.m_texts.isEmpty(); }));
    EXPECT_EQ(ui.m_texts, QStringList{QStringLiteral("M19019")});
    EXPECT_TRUE(IsOffer(dialog));
    EXPECT_FALSE(QFileInfo::exists(DownloadedPath()));
}

TEST_F(UpdateDialogTest, AnInstallerThatIsNotHttpsIsNotFetched)
{
    // The checksum is a true one, leaving the address as the one thing wrong with the reply.
    WriteReply(QStringLiteral("http://127.0.0.1:1/setup.exe"), UpdateDialogSha256(kInstaller));
    CDialogUpdate dialog(roles);
    StartUpdate(dialog);
    ASSERT_TRUE(WaitUntil([&] { return !ui.m_texts.isEmpty(); }));
    EXPECT_EQ(ui.m_texts, QStringList{QStringLiteral("M19019")});
}

TEST_F(UpdateDialogTest, CancelAnsweredNoFinishesTheDownloadYesEndsTheDialog)
{
    THttpsRoute slow;
    slow.body = kInstaller;
    // The delay keeps the download running long enough for the cancel click to meet it.
    slow.delayMs = 300;
    OfferInstaller(slow);
    {
        CDialogUpdate dialog(roles);
        StartUpdate(dialog);
        ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
        // The answer must be in place before the click, which asks its question before it returns:
        // the next check reads the message without waiting.
        ui.m_answers = {IDNO};
        Button(dialog, "cancel")->click();
        ASSERT_EQ(ui.m_texts, QStringList{QStringLiteral("M19024")});
        ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(dialog.result(), IDOK);
    }
    THttpsRoute silent;
    silent.silent = true;
    OfferInstaller(silent);
    // Otherwise the first dialog's request would satisfy the wait below, and cancel could be
    // clicked before the second download has reached the server.
    server.ClearRequests();
    ui.m_texts.clear();
    CDialogUpdate dialog(roles);
    StartUpdate(dialog);
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
    ui.m_answers = {IDYES};
    Button(dialog, "cancel")->click();
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("M19001"));
    ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(DownloadedPath()));
}

TEST_F(UpdateDialogTest, ClosingDuringAStalledTransferReturnsAtOnce)
{
    OfferInstaller(HalfInstaller());
    CDialogUpdate dialog(roles);
    StartUpdate(dialog);
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));
    QElapsedTimer timer;
    timer.start();
    // Called directly, without the cancel button and its question. The checks after it do not
    // wait, so the result and the removal of the reply must be complete when it returns.
    dialog.reject();
    // Far below the 30 s the transfer would wait for its stalled peer.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(ReplyPath(QLatin1String(kProgramUpdateReply))));
}

TEST_F(UpdateDialogTest, WebButtonOpensTheLinkPageAndTheDialogStays)
{
    // Must exist before the click, so that the address is recorded here.
    CUrlOpenProbe probe;
    CDialogUpdate dialog(roles);
    Open(dialog);
    Button(dialog, "web")->click();
    ASSERT_EQ(probe.opened.size(), 1);
    const QUrlQuery query(probe.opened[0]);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("CMD")), QStringLiteral("LINK"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("PARAM")), QStringLiteral("1000"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(IsOffer(dialog));
}

// Needs no server or dialog. A last segment such as "..", one with a backslash or a control
// character, or an empty one falls back to "update", so the name cannot lead out of the folder. An
// address without a slash is its own last segment: "setup.exe" stays "setup.exe".
TEST(UpdateInstallerNameTest, OnlyAPlainLastSegmentNamesTheInstaller)
{
    const struct {
        const char* address;
        const char* name;
    } cases[] = {
        {"https://h/dl/setup.exe", "setup.exe"}, {"https://h/dl/..", "update"},  {"https://h/a\\b", "update"},
        {"https://h/dl/", "update"},             {"https://h/dl/.", "update"},   {"setup.exe", "setup.exe"},
        {"https://h/dl/a\tb.exe", "update"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallerFileName(QString::fromLatin1(c.address)), QLatin1String(c.name)) << c.address;
}

} // namespace
