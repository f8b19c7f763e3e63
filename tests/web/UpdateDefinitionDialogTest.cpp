// The definition-file update dialog offscreen against the local service:
// which files are fetched, staging below the download folder, the all or
// nothing install into the definition folder and the dialog's ends.
#include "web/CDialogUpdateDefinition.h"
#include "web/CQVXUpdateChecker.h"
#include "web/DefinitionInstall.h"

#include "WebTestFixture.h"

#include "foundation/FolderOperations.h"

#include "support/DefinitionFixtures.h"
#include "support/TestWait.h"
#include "support/UrlOpenProbe.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

// Takes CDialogUpdateDefinition through whole updates: it reads a stored reply, fetches the files
// named there, stages them and installs them only as a complete set. Serve puts the files on the
// local server and writes the reply to disk, which has to happen before Open, since the dialog
// reads that file when it starts. Open hands over candidates, installed versions, kind and
// expected count, and the tests then wait until the ok button is enabled or the dialog has closed.
// The DefinitionInstallTest cases call the path check and the install step directly, without a
// dialog.
STXMLUpdate UpdateDefinitionDialogEntry(const char* id, const char* version)
{
    return STXMLUpdate{QString::fromLatin1(id), VersionNumbers(QString::fromLatin1(version))};
}

// toHex gives lower-case digits, the form the dialog accepts; the same digest in capitals is
// refused.
QString Sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The checksum attribute goes in empty, and MakeChecksummedXml makes the final bytes. This is
// apart from the SHA-256 in the reply, which Serve takes over those finished bytes. The same id
// and version must give the same bytes on each call, because the tests build a definition again to
// compare it with the installed file.
QByteArray Definition(const char* id, const char* version)
{
    return MakeChecksummedXml(QByteArray("<definition id=\"") + id + "\" version=\"" + version
                              + "\" checksum=\"\"><item/></definition>\n");
}

// One file of an update: where the server offers it and where it goes below the definition folder.
// Serve copies target into the reply unchanged, so a test can also name a target that must be
// refused.
struct TServedFile {
    const char* id;
    const char* path; // on the server
    const char* target;
    QByteArray body;
    // Puts the correct digest into the reply in capitals, so the file itself is intact and only
    // the comparison fails.
    bool upperChecksum = false;
};

class UpdateDefinitionDialogTest : public CWebTest {
protected:
    // The definition folder is deleted before it is created, so files left by an earlier run
    // cannot affect the exact folder listings in the tests. The base class is set up first and
    // torn down last, so root is handled while its fixture is in place.
    void SetUp() override
    {
        CWebTest::SetUp();
        root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
        DeleteFolderRecursive(root);
        ASSERT_TRUE(QDir().mkpath(root));
    }
    void TearDown() override
    {
        DeleteFolderRecursive(root);
        CWebTest::TearDown();
    }

    // Serves the files and writes the reply naming them, one dl each.
    void Serve(const std::vector<TServedFile>& files)
    {
        QByteArray entries;
        for (const TServedFile& file : files) {
            server.SetBody(file.path, file.body);
            const QString checksum = file.upperChecksum ? Sha256(file.body).toUpper() : Sha256(file.body);
            entries += QByteArray("<file id=\"") + file.id + "\" version=\"9\"><dl url=\"" + server.Base().toUtf8()
                     + file.path + "\" target=\"" + file.target + "\" checksum=\"" + checksum.toUtf8()
                     + "\"/></file>";
        }
        // The XX check is for another office and has no dl entries. The served files are in the
        // ALL check, which matches whatever office and language the fixture uses.
        const QByteArray reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update>"
                                 "<check office=\"XX\" language=\"ALL\"><file id=\"office\" version=\"9\"/></check>"
                                 "<check office=\"ALL\" language=\"ALL\">"
                                 + entries + "</check></update>";
        ASSERT_TRUE(WriteFile(ReplyPath(QLatin1String(kDefinitionUpdateReply)), reply));
    }

    // The values have to be set before Start, which begins the work with them. The dialog is shown
    // and not run modally, so control returns to the test, which runs the events while it waits.
    // Several tests also take isVisible() turning false as the sign that the dialog has ended.
    void Open(CDialogUpdateDefinition& dialog, std::vector<STXMLUpdate> candidates, int kind, int expected)
    {
        dialog.SetCandidates(std::move(candidates));
        dialog.SetInstalled({UpdateDefinitionDialogEntry("office", "1.0"), UpdateDefinitionDialogEntry("language", "1.0"), UpdateDefinitionDialogEntry("forms", "1.0")});
        dialog.SetKind(kind);
        dialog.SetExpectedCount(expected);
        // Without a start wait the tests do not spend time on a pause before the first download.
        dialog.SetStartWait(0);
        dialog.Start();
        dialog.show();
    }
    // The ok button becomes enabled only after the files are installed, so tests may read the
    // definition folder once this is true.
    static bool HasArrived(CDialogUpdateDefinition& dialog)
    {
        return dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled();
    }
    QString RootFile(const char* relative) const { return QDir(root).filePath(QLatin1String(relative)); }

    QString root;
};

TEST_F(UpdateDefinitionDialogTest, FetchesMissingAndOlderFilesWithEveryDownloadOfEach)
{
    const QByteArray reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update><check office=\"ALL\" language=\"ALL\">"
                             "<file id=\"forms\"><dl url=\"https://h/1\" target=\"/a\" checksum=\"c1\"/>"
                             "<dl url=\"https://h/2\" target=\"/b\" checksum=\"c2\"/></file>"
                             "<file id=\"office\"><dl url=\"https://h/3\" target=\"/c\" checksum=\"c3\"/></file>"
                             "<file><dl url=\"https://h/4\"/></file>"
                             "<file id=\"new\"><dl url=\"https://h/5\" target=\"/d\"/></file></check></update>";
    const QString path = ReplyPath(QLatin1String(kDefinitionUpdateReply));
    ASSERT_TRUE(WriteFile(path, reply));
    CDialogUpdateDefinition dialog(roles);
    dialog.SetInstalled({UpdateDefinitionDialogEntry("office", "1.2"), UpdateDefinitionDialogEntry("language", "1.0"), UpdateDefinitionDialogEntry("forms", "1.0")});
    // One not installed, one older, one equal, and 1.2 against 1.2.1.
    dialog.SetCandidates({UpdateDefinitionDialogEntry("new", "1.0"), UpdateDefinitionDialogEntry("forms", "1.1"), UpdateDefinitionDialogEntry("language", "1.0"), UpdateDefinitionDialogEntry("office", "1.2.1")});
    // Only the reply is read here; Start is not called, so the made-up addresses are not
    // requested.
    EXPECT_TRUE(dialog.PrepareDownloads(path));
    // The fetch ids follow the order of the candidates, while the downloads below follow the order
    // of the reply. language is equal at 1.0, and office 1.2.1 is not newer than 1.2 because their
    // common positions agree, so both are left out.
    EXPECT_EQ(dialog.GetFetchIds(), (QStringList{QStringLiteral("new"), QStringLiteral("forms")}));
    const auto& downloads = dialog.GetDownloads();
    // Two dl entries of forms and one of new make three. The dl of office is dropped because that
    // id is not fetched, and the file entry without an id belongs to no candidate.
    ASSERT_EQ(downloads.size(), 3u);
    EXPECT_EQ(downloads[0].url, QStringLiteral("https://h/1"));
    EXPECT_EQ(downloads[1].url, QStringLiteral("https://h/2"));
    EXPECT_EQ(downloads[2].id, QStringLiteral("new"));
    // A dl without a checksum is still listed at this stage, with an empty one.
    EXPECT_TRUE(downloads[2].checksum.isEmpty());
}

TEST_F(UpdateDefinitionDialogTest, ACompleteSetIsInstalledWithOrWithoutALeadingSlash)
{
    const QByteArray a = Definition("forms", "2.0");
    const QByteArray b = Definition("extra", "1.0");
    // With an older a.xml in place the install has to replace one file and add another in the same
    // run.
    ASSERT_TRUE(WriteFile(RootFile("xml/a.xml"), Definition("forms", "1.0")));
    Serve({{"forms", "/f/a.xml", "/xml/a.xml", a}, {"extra", "/f/b.xml", "xml/b.xml", b}});
    CDialogUpdateDefinition dialog(roles);
    Open(dialog, {UpdateDefinitionDialogEntry("forms", "2.0"), UpdateDefinitionDialogEntry("extra", "1.0")}, DEFUPDATE_OTHER_FILES, 2);
    ASSERT_TRUE(WaitUntil([&] { return HasArrived(dialog); }));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("M20002"));
    EXPECT_EQ(ReadFile(RootFile("xml/a.xml")), a);
    EXPECT_EQ(ReadFile(RootFile("xml/b.xml")), b);
    // Exactly two files means that no backup or temporary file is left beside them.
    EXPECT_EQ(QDir(RootFile("xml")).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(dialog.isVisible());
    // Staging outlives the install and is removed when the dialog ends, here by the click on ok.
    EXPECT_TRUE(QFileInfo::exists(CDialogUpdateDefinition::StagingFolder()));
    dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_FALSE(QFileInfo::exists(CDialogUpdateDefinition::StagingFolder()));
    EXPECT_TRUE(ui.m_texts.isEmpty());
}

TEST_F(UpdateDefinitionDialogTest, AnyBadFileCancelsAndLeavesTheDefinitionFolderAlone)
{
    struct Case {
        const char* what;
        const char* secondTarget;
        bool upperChecksum;
    };
    const Case cases[] = {
        {"upper-case checksum", "/xml/b.xml", true},
        {"target leaving the staging folder", "/../x", false},
        {"target with a backslash", "/xml\\b.xml", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFile(RootFile("xml/a.xml"), Definition("forms", "1.0")));
        // The first file is good in each case and only this one is spoiled. An install done file
        // by file would already have replaced a.xml by the time the second one fails.
        TServedFile second{"forms", "/f/b.xml", c.secondTarget, Definition("forms", "2.1")};
        second.upperChecksum = c.upperChecksum;
        Serve({{"forms", "/f/a.xml", "/xml/a.xml", Definition("forms", "2.0")}, second});
        ui.m_texts.clear();
        CDialogUpdateDefinition dialog(roles);
        Open(dialog, {UpdateDefinitionDialogEntry("forms", "2.0")}, DEFUPDATE_OTHER_FILES, 1);
        ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); })) << c.what;
        EXPECT_EQ(dialog.result(), IDCANCEL) << c.what;
        EXPECT_EQ(ui.m_texts, QStringList{QStringLiteral("M19019")}) << c.what;
        EXPECT_EQ(ReadFile(RootFile("xml/a.xml")), Definition("forms", "1.0")) << c.what;
        EXPECT_EQ(QDir(RootFile("xml")).entryList(QDir::Files), QStringList{QStringLiteral("a.xml")}) << c.what;
        // Joined to a folder unchecked, the target "/../x" would land beside it instead of inside.
        EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath(QStringLiteral("../x")))) << c.what;
        EXPECT_FALSE(QFileInfo::exists(CDialogUpdateDefinition::StagingFolder())) << c.what;
    }
}

TEST_F(UpdateDefinitionDialogTest, OfficeAndLanguageUpdatesConfirmThemselvesOnlyOnACountMismatch)
{
    struct Case {
        int kind;
        int expected;
        bool closes;
    };
    // Two files are served in each case, so an expected count of 2 fits and 5 does not. Only an
    // office and language update with the wrong count closes the dialog by itself; for other files
    // a wrong count changes nothing.
    const Case cases[] = {{DEFUPDATE_OFFICE_AND_LANGUAGE, 2, false},
                          {DEFUPDATE_OFFICE_AND_LANGUAGE, 5, true},
                          {DEFUPDATE_OTHER_FILES, 5, false}};
    for (const Case& c : cases) {
        Serve({{"office", "/f/o.xml", "/office.xml", Definition("office", "2.0")},
               {"language", "/f/l.xml", "/language.xml", Definition("language", "2.0")}});
        CDialogUpdateDefinition dialog(roles);
        Open(dialog, {UpdateDefinitionDialogEntry("office", "2.0"), UpdateDefinitionDialogEntry("language", "2.0")}, c.kind, c.expected);
        ASSERT_TRUE(WaitUntil([&] { return HasArrived(dialog); })) << c.kind << "/" << c.expected;
        // The files are installed whether or not the count fits; the mismatch only decides if the
        // dialog closes by itself.
        EXPECT_EQ(ReadFile(RootFile("office.xml")), Definition("office", "2.0"));
        if (c.closes) {
            ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
            EXPECT_EQ(dialog.result(), IDOK);
            continue;
        }
        // The dialog's own end would come in the same queue as this one.
        bool later = false;
        QMetaObject::invokeMethod(&dialog, [&] { later = true; }, Qt::QueuedConnection);
        // Looking at isVisible() without this turn of the queue would prove nothing, since a close
        // still waiting there would not have run yet.
        ASSERT_TRUE(WaitUntil([&] { return later; }));
        EXPECT_TRUE(dialog.isVisible()) << c.kind << "/" << c.expected;
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(), QStringLiteral("M20002"));
    }
}

TEST_F(UpdateDefinitionDialogTest, WebButtonOpensTheLinkPageAndConfirms)
{
    // The probe collects the opened addresses, so it has to exist before the button is clicked.
    CUrlOpenProbe probe;
    // With no files and no candidates there is nothing to fetch, and the dialog still reaches its
    // finished state with ok enabled.
    Serve({});
    CDialogUpdateDefinition dialog(roles);
    Open(dialog, {}, DEFUPDATE_OTHER_FILES, 0);
    ASSERT_TRUE(WaitUntil([&] { return HasArrived(dialog); }));
    QPushButton* web = dialog.findChild<QPushButton*>(QStringLiteral("web"));
    ASSERT_TRUE(web->isEnabled());
    web->click();
    ASSERT_EQ(probe.opened.size(), 1);
    // 1001 is the fixed parameter of the XMLUPD command, not the 1000 of the program update.
    EXPECT_EQ(QUrlQuery(probe.opened[0]).queryItemValue(QStringLiteral("PARAM")), QStringLiteral("1001"));
    EXPECT_EQ(dialog.result(), IDOK);
}

TEST(DefinitionInstallTest, TargetsStayBelowTheStagingFolder)
{
    const struct {
        const char* target;
        const char* path;
    } cases[] = {
        {"/xml/a.xml", "S/xml/a.xml"}, {"xml/a.xml", "S/xml/a.xml"}, {"/../x", nullptr},
        {"/xml/./a.xml", nullptr},     {"/xml//a.xml", nullptr},     {"", nullptr},
        {"/a\\b.xml", nullptr},        {"/", nullptr},
    };
    // One leading slash is optional. After it, each part between slashes must be non-empty and
    // neither "." nor "..", and a backslash is refused anywhere. So "/xml//a.xml" fails on its
    // empty middle part, and "/" fails because nothing is left.
    for (const auto& c : cases) {
        QString path;
        const bool ok = StagedTargetPath(QStringLiteral("S"), QString::fromLatin1(c.target), &path);
        EXPECT_EQ(ok, c.path != nullptr) << c.target;
        if (c.path) {
            EXPECT_EQ(path, QLatin1String(c.path)) << c.target;
        }
    }
    QString path;
    // A null character is refused too: a system call that takes C strings would end the path there
    // and use "/a" instead.
    EXPECT_FALSE(StagedTargetPath(QStringLiteral("S"), QStringLiteral("/a") + QChar(0) + QStringLiteral("b"), &path));
}

TEST(DefinitionInstallTest, AnInstallFailingHalfWayPutsEveryOldFileBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString staging = dir.filePath(QStringLiteral("staging"));
    const QString root = dir.filePath(QStringLiteral("root"));
    // Creates the parent folders first, because QFile does not, and counts a short write as a
    // failure.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // A file that cannot be opened reads as "missing", so a lost file cannot be taken for an empty
    // one.
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    };
    ASSERT_TRUE(write(staging + "/a.xml", "new a"));
    ASSERT_TRUE(write(staging + "/b/c.xml", "new c"));
    ASSERT_TRUE(write(staging + "/d.xml", "new d"));
    ASSERT_TRUE(write(root + "/a.xml", "old a"));
    ASSERT_TRUE(write(root + "/b/c.xml", "old c"));
    // d.xml, installed last, is blocked by a folder of its name.
    ASSERT_TRUE(QDir().mkpath(root + "/d.xml"));
    // By the time d.xml fails, a.xml and b/c.xml have been replaced, so returning false is not
    // enough; their old contents must come back as well.
    EXPECT_FALSE(InstallStagedFiles(staging, root));
    EXPECT_EQ(read(root + "/a.xml"), "old a");
    EXPECT_EQ(read(root + "/b/c.xml"), "old c");
    // Hidden entries are listed too, so a leftover backup or temporary file would show up. d.xml
    // appears here as the blocking folder.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("a.xml"), QStringLiteral("b"), QStringLiteral("d.xml")}));
    EXPECT_EQ(QDir(root + "/b").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("c.xml")});

    // A folder that leads out of root through a link is refused.
    ASSERT_TRUE(QDir(root).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("outside"))));
    // The link takes the place of folder b, so writing b/c.xml through it would put the file into
    // "outside".
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), root + "/b"));
    EXPECT_FALSE(InstallStagedFiles(staging, root));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("outside"))).isEmpty());
    // a.xml has a harmless target of its own, yet it must not be there either: the refusal holds
    // for the whole set.
    EXPECT_FALSE(QFileInfo::exists(root + "/a.xml"));
}

} // namespace
