/*
 * Saves, builds and renames layout-set files through the engine and compares the results with
 * exact file contents. LayoutSetFilesTest adds to the engine fixture a user data folder and a book
 * in which only the cover and the first page take part, each with one full-size box. A save takes
 * its name from the fake host's prompt, asks before it replaces a file, writes the XML and updates
 * the list of user sets. LayoutSetFilesItem and LayoutSetFilesLocation build the expected text, so
 * a change of the format has to be made there as well.
 */
#include "AutoLayoutEngineFixture.h"

#include "autolayout/CQVXLayoutFileItem.h"
#include "definitions/TQVXLayoutSet.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "shared/XmlLoaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {

// xmllint's verdict on the file: empty when it is well-formed.
QString XmlLintErrors(const QString& path)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // waitForFinished is also false when the program could not be started, so a missing xmllint
    // comes back as an error text and not as the empty string that means well-formed.
    if (!lint.waitForFinished(30000))
        return QStringLiteral("xmllint did not run: install libxml2-utils (scripts/setup-deps)");
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0)
        return QString::fromUtf8(lint.readAllStandardError()) + QStringLiteral(" (exit %1)").arg(lint.exitCode());
    return QString();
}

// Nothing is escaped here, so a caller passes the id and the offsets in their escaped form. A null
// boxId leaves the item without any text, and locations is then ignored.
std::string LayoutSetFilesItem(const char* id, const char* boxId, const std::string& locations)
{
    std::string text = std::string("    <item id=\"") + id + "\">\n";
    if (boxId)
        text += std::string("        [information]\n            boxid=") + boxId + "\n" + locations;
    return text + "    </item>\n";
}

// The numbers come in as finished text, so the expected file does not depend on any rounding done
// by the test. No fit line is added, which suits boxes without autofit.
std::string LayoutSetFilesLocation(int n, const char* offset, const char* x1, const char* y1, const char* x2, const char* y2,
                     const char* rotate = "0.0")
{
    return "        [num" + std::to_string(n) + "]\n            offset=" + offset + "\n            X1=" + x1
        + "\n            Y1=" + y1 + "\n            X2=" + x2 + "\n            Y2=" + y2 + "\n            rotate="
        + rotate + "\n";
}

const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<layout-set booktype=\"PHOTO\" size=\"AL\">\n";

} // namespace

class LayoutSetFilesTest : public AutoLayoutEngineTest {
protected:
    void SetUp() override
    {
        AutoLayoutEngineTest::SetUp();
        // The program's user data folder exists; its layout-set folder is
        // made by the first save.
        QDir().mkpath(QFileInfo(UserFolder()).path());
        // Only the cover and the first page take part unless a test says so.
        for (int page = 0; page < Book().GetPageCount(); ++page)
            engine.SetPageTemplate(page, page == kCoverPage || page == kFirstPage, QString());
        // Each covers its area's inner rectangle exactly.
        AddBox(kCoverPage, CKD_RectW(10000, 10000, 190000, 90000));
        AddBox(kFirstPage, CKD_RectW(5000, 5000, 95000, 95000));
    }

    static QString UserFolder() { return GetAppFolderPath(APPFOLDER_USER_LAYOUTSET); }

    // These are the expected items for the two boxes of SetUp, which fill their inner rectangles
    // and so run from 0 to 100 percent.
    const std::string m_coverAndPage =
        LayoutSetFilesItem("cover", "cover-boxes", LayoutSetFilesLocation(1, "a", "0.00000", "0.00000", "100.00000", "100.00000"))
        + LayoutSetFilesItem("page", "page-boxes", LayoutSetFilesLocation(1, "a", "0.00000", "0.00000", "100.00000", "100.00000"));
};

TEST_F(LayoutSetFilesTest, SavedSetByteForByteReadsBack)
{
    host.promptText = QStringLiteral("Trip");
    // The flag is set beforehand so that finding it clear after the save means something.
    engine.SetLayoutSetModified(true);
    ASSERT_TRUE(engine.SaveLayoutSet());

    const QString path = UserFolder() + QStringLiteral("/Trip.xml");
    EXPECT_EQ(ReadTestFile(path).toStdString(),
              std::string(kHeader) + "    <name>Trip</name>\n" + m_coverAndPage + "</layout-set>");
    EXPECT_EQ(XmlLintErrors(path), QString());
    EXPECT_FALSE(engine.IsLayoutSetModified());
    EXPECT_EQ(host.shownNames, QStringList{QStringLiteral("Trip")});
    ASSERT_EQ(engine.GetUserSets().size(), 1u);
    const CQVXLayoutset& saved = engine.GetUserSets()[0];
    EXPECT_EQ(saved.name, QStringLiteral("Trip"));
    EXPECT_EQ(saved.filePath, path);
    EXPECT_EQ(saved.user, 1);
    ASSERT_EQ(saved.items.size(), 2u);
    EXPECT_EQ(saved.items[1].id, QStringLiteral("page"));

    // The reader's box file gives the locations back.
    CQVXLayoutBox layout;
    ASSERT_TRUE(layout.LoadFromFile(saved.items[1].layoutFile));
    EXPECT_EQ(layout.boxId, QStringLiteral("page-boxes"));
    ASSERT_EQ(layout.locations.size(), 1u);
    EXPECT_EQ(layout.locations[0].offset, QStringLiteral("a"));
    EXPECT_EQ(layout.locations[0].x2, 100.0);
}

TEST_F(LayoutSetFilesTest, TextsAreEscaped)
{
    // The page kind's name and area name as a book spec may give them.
    CPageWhiteBase& page = *Book().bookSpec.whiteBases.at(QStringLiteral("page"));
    page.name = QStringLiteral("p&<\">");
    CQVXXmlBox& group = *page.boxAreas[0];
    // take removes the entry and hands back its value, so the area keeps its content and changes
    // only its key.
    group.offsets.insert(QStringLiteral("a&<\""), group.offsets.take(QStringLiteral("a")));
    CQVXLayoutset inUse;
    inUse.bookType = QStringLiteral("PHOTO,X&Y");
    inUse.size = QStringLiteral("AL");
    // The saved file takes its book type and size from the set in use, which is why the expected
    // header is spelled out below instead of using kHeader.
    engine.SetCurrentLayoutSet(&inUse);

    host.promptText = QStringLiteral("Tom & Jerry");
    ASSERT_TRUE(engine.SaveLayoutSet());
    // The file name keeps the bare ampersand; only the text inside the XML is escaped.
    const QString path = UserFolder() + QStringLiteral("/Tom & Jerry.xml");
    EXPECT_EQ(ReadTestFile(path).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<layout-set booktype=\"PHOTO,X&amp;Y\" size=\"AL\">\n"
              "    <name>Tom &amp; Jerry</name>\n"
                  + LayoutSetFilesItem("cover", "cover-boxes", LayoutSetFilesLocation(1, "a", "0.00000", "0.00000", "100.00000", "100.00000"))
                  + LayoutSetFilesItem("p&amp;&lt;&quot;&gt;", "page-boxes",
                         LayoutSetFilesLocation(1, "a&amp;&lt;&quot;", "0.00000", "0.00000", "100.00000", "100.00000"))
                  + "</layout-set>");
    EXPECT_EQ(XmlLintErrors(path), QString());
    ASSERT_EQ(engine.GetUserSets().size(), 1u);
    EXPECT_EQ(engine.GetUserSets()[0].name, QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(engine.GetUserSets()[0].bookType, QStringLiteral("PHOTO,X&Y"));
    EXPECT_EQ(engine.GetUserSets()[0].items[1].id, QStringLiteral("p&<\">"));
}

TEST_F(LayoutSetFilesTest, ItemsTakeTheWidestAreaSetAndTheBoxesInside)
{
    // With the first page from SetUp and without the cover, five items are expected: two spreads,
    // then three pages.
    for (int page : {kFirstSpread, kSecondSpread, kFirstPage + 1, kFirstPage + 2})
        engine.SetPageTemplate(page, true, QString());
    engine.SetPageTemplate(kCoverPage, false, QString());
    // Spread: the two sets tie, so the right one is written; the left box
    // lies outside it; the right box reaches into the left half and is clipped.
    AddBox(kFirstSpread, CKD_RectW(20000, 20000, 40000, 60000));
    AddBox(kFirstSpread, CKD_RectW(90000, 5000, 195000, 95000));
    // The second spread has a box outside every area of the set only.
    AddBox(kSecondSpread, CKD_RectW(-5000, 20000, 5000, 40000));
    // A quarter-turned box whose turned outline leaves the page is clipped.
    AddBox(kFirstPage + 1, CKD_RectW(40000, -10000, 60000, 110000), 90.0);
    // A box turned by another angle is written as it is.
    AddBox(kFirstPage + 2, CKD_RectW(40000, -10000, 60000, 110000), 45.0);

    // The page's inner side runs from 5000 to 95000, so for both turned boxes X1 is (40000 - 5000)
    // / 90000 = 38.88889 percent. The quarter-turned box loses the part of its length that leaves
    // the page, so its Y runs from 0 to 100. At 45 degrees nothing is cut: -10000 gives -15000 /
    // 90000 = -16.66667 percent, and 110000 gives 116.66667.
    const std::string expected = std::string(kHeader) + "    <name>Set</name>\n"
        + LayoutSetFilesItem("spread", "spread-right", LayoutSetFilesLocation(1, "right", "0.00000", "0.00000", "100.00000", "100.00000"))
        + LayoutSetFilesItem("spread", nullptr, "") // no box inside the set: no text
        + LayoutSetFilesItem("page", "page-boxes", LayoutSetFilesLocation(1, "a", "0.00000", "0.00000", "100.00000", "100.00000"))
        + LayoutSetFilesItem("page", "page-boxes", LayoutSetFilesLocation(1, "a", "38.88889", "0.00000", "61.11111", "100.00000", "90.0"))
        + LayoutSetFilesItem("page", "page-boxes", LayoutSetFilesLocation(1, "a", "38.88889", "-16.66667", "61.11111", "116.66667", "45.0"))
        + "</layout-set>";
    const QString written =
        engine.BuildLayoutSetText(QStringLiteral("Set"), QStringLiteral("PHOTO"), QStringLiteral("AL"));
    EXPECT_EQ(written.toStdString(), expected);

    // A page kind without box-area sets gives an item without text too.
    Book().bookSpec.whiteBases.at(QStringLiteral("page"))->boxAreas.clear();
    CQVXLayoutFileItem item;
    // The result false means that there is nothing to place, but the id is filled in all the same,
    // so the item can still be written empty.
    EXPECT_FALSE(engine.BuildLayoutFileItem(kFirstPage, item));
    EXPECT_EQ(item.id, QStringLiteral("page"));
    EXPECT_TRUE(item.objects.empty());
    EXPECT_TRUE(engine.BuildLayoutSetText(QStringLiteral("Set"), QStringLiteral("PHOTO"), QStringLiteral("AL"))
                    .contains(QStringLiteral("    <item id=\"page\">\n    </item>\n    <item id=\"page\">")));
}

TEST_F(LayoutSetFilesTest, NamesAndOverwritingFollowTheUser)
{
    const QString existing = UserFolder() + QStringLiteral("/kept.xml");
    const QByteArray keptBytes = "<layout-set booktype=\"ALL\" size=\"ALL\"><name>kept</name></layout-set>";
    ASSERT_TRUE(WriteTestFile(existing, keptBytes));

    // Here typed is the text given at the prompt, answers are the replies to message boxes, and
    // messages are the numbers expected to be shown. Only the last row reaches the overwrite
    // question: 29152 appears, IDNO ends the save, and the old file stays.
    const struct {
        const char* what;
        const char* typed;
        bool answered;
        QList<int> answers;
        bool saved;
        std::vector<int> messages;
        const char* file;
    } cases[] = {
        {"cancelled", "x", false, {}, false, {}, nullptr},
        {"an .XML extension is dropped", "holiday.XML", true, {}, true, {}, "holiday.xml"},
        {"an invalid name", "a?b", true, {}, false, {40004}, nullptr},
        {"an existing set kept", "kept", true, {IDNO}, false, {29152}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.m_shown.clear();
        ui.m_answers = c.answers;
        host.promptAnswer = c.answered;
        host.promptText = QString::fromUtf8(c.typed);
        EXPECT_EQ(engine.SaveLayoutSet(), c.saved);
        EXPECT_EQ(ui.ShownNumbers(), c.messages);
        if (c.file) {
            EXPECT_TRUE(QFileInfo::exists(UserFolder() + u'/' + QString::fromUtf8(c.file)));
        }
    }
    EXPECT_EQ(ReadTestFile(existing), keptBytes);
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("/a?b.xml")));
    // Saves that were cancelled or refused show no name, so only the one that succeeded is listed.
    EXPECT_EQ(host.shownNames, QStringList{QStringLiteral("holiday")});

    // Yes writes the set anew and the list holds it once, beside the kept one.
    ui.m_answers = {IDYES};
    host.promptText = QStringLiteral("holiday");
    // The extra box makes the new file differ from the first, so a [num2] section shows that the
    // overwrite took place. The box is written although it lies wholly outside the inner
    // rectangle, which begins at 5000.
    AddBox(kFirstPage, CKD_RectW(1000, 1000, 2000, 2000));
    ASSERT_TRUE(engine.SaveLayoutSet());
    const QString holiday = UserFolder() + QStringLiteral("/holiday.xml");
    EXPECT_TRUE(ReadTestFile(holiday).contains("[num2]"));
    QStringList paths;
    for (const CQVXLayoutset& set : engine.GetUserSets())
        paths << set.filePath;
    // Sorting keeps the comparison independent of the order of the list. The test itself put
    // kept.xml in the folder, so its presence shows that the list also takes in files the engine
    // did not write.
    paths.sort();
    EXPECT_EQ(paths, (QStringList{holiday, existing}));
}

TEST_F(LayoutSetFilesTest, AFailedWriteKeepsTheOldFileAndTheModifiedFlag)
{
    // Nobody may create a file beside the target: a folder without write
    // permission, or, for root, a name whose temporary twin is too long.
    QString name = QStringLiteral("locked");
    // Permission bits do not stop root, so for root the write has to fail through the length of
    // the name: 250 letters and .xml make 254 characters, just below the usual limit of 255, which
    // leaves no room for a longer temporary name.
    const bool root = ::geteuid() == 0;
    if (root)
        name = QString(250, u'n');
    const QString path = UserFolder() + u'/' + name + QStringLiteral(".xml");
    ASSERT_TRUE(WriteTestFile(path, "old"));
    // Reading and entering stay allowed, so the engine can still find the old file and ask about
    // it.
    if (!root)
        QFile::setPermissions(UserFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    engine.SetLayoutSetModified(true);
    host.promptText = name;
    ui.m_answers = {IDYES};
    EXPECT_FALSE(engine.SaveLayoutSet());
    // The right to write is given back because files in a folder without it cannot be deleted
    // afterwards.
    if (!root)
        QFile::setPermissions(UserFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The question about the existing file comes first and is answered with yes; the second number
    // reports the failed write.
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{29152, 29148}));
    EXPECT_EQ(ReadTestFile(path), QByteArray("old"));
    EXPECT_TRUE(engine.IsLayoutSetModified());
    EXPECT_EQ(QDir(UserFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(LayoutSetFilesTest, RenamingRewritesOnlyTheNameLine)
{
    const QByteArray before = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<layout-set booktype=\"PHOTO\" size=\"AL\">\n"
                              "    <name>旅行の思い出</name>\n"
                              "    <item id=\"page\">\n"
                              "        [information]\n"
                              "            boxid=page-boxes\n"
                              "    </item>\n"
                              "</layout-set>";
    const QString oldPath = WriteFixtureFile(UserFolder() + u'/', QStringLiteral("old.xml"), before);
    WriteFixtureFile(UserFolder() + u'/', QStringLiteral("taken.xml"), before);
    WriteFixtureFile(GetAppFolderPath(APPFOLDER_LAYOUTSET) + u'/', QStringLiteral("standard.xml"), before);
    // This is the same set for another book type, placed one folder deeper. It does not turn up
    // among the standard sets below, which hold a single entry.
    QByteArray otherProduct = before;
    otherProduct.replace("booktype=\"PHOTO\"", "booktype=\"CARD\"");
    WriteFixtureFile(GetAppFolderPath(APPFOLDER_LAYOUTSET) + u'/', QStringLiteral("sub/card.xml"), otherProduct);
    engine.LoadLayoutSets(false);
    engine.LoadLayoutSets(true);
    ASSERT_EQ(engine.GetStandardSets().size(), 1u);
    ASSERT_EQ(engine.GetUserSets().size(), 2u);
    const CQVXLayoutset& standard = engine.GetStandardSets()[0];
    EXPECT_EQ(standard.user, 0);
    EXPECT_EQ(standard.name, QStringLiteral("旅行の思い出"));
    EXPECT_EQ((QStringList{standard.bookType, standard.size}), (QStringList{"PHOTO", "AL"}));
    EXPECT_EQ(engine.GetUserSets()[0].user, 1);
    // The index given to RenameUserLayoutSet starts at 1 for user sets, and 0 stands for a
    // standard set. The test does not rely on the loading order and looks up whether old.xml came
    // first or second.
    const int index = engine.GetUserSets()[0].filePath == oldPath ? 1 : 2;
    ASSERT_EQ(engine.GetUserSets()[size_t(index - 1)].filePath, oldPath);

    // A result of 0 means refused and 1 means renamed. With two user sets, index 3 lies past the
    // end. Reading old.xml afterwards shows that the refusals left its bytes alone.
    EXPECT_EQ(engine.RenameUserLayoutSet(0, QStringLiteral("x")), 0);        // a standard set
    EXPECT_EQ(engine.RenameUserLayoutSet(index, QStringLiteral("taken")), 0); // the target exists
    EXPECT_EQ(engine.RenameUserLayoutSet(index, QStringLiteral("a|b")), 0);
    EXPECT_EQ(engine.RenameUserLayoutSet(3, QStringLiteral("x")), 0);
    EXPECT_EQ(ReadTestFile(oldPath), before);

    const QString newName = QStringLiteral("夏の旅 & 海");
    ASSERT_EQ(engine.RenameUserLayoutSet(index, newName), 1);
    const QString newPath = UserFolder() + u'/' + newName + QStringLiteral(".xml");
    QByteArray after = before;
    // The name line is written anew, with a tab in place of the four spaces and the ampersand
    // escaped, while the other lines stay as they are. The rewritten file also ends with a
    // newline, which the old one lacked.
    after.replace(QByteArray("    <name>旅行の思い出</name>"), QByteArray("\t<name>夏の旅 &amp; 海</name>"));
    EXPECT_EQ(ReadTestFile(newPath).toStdString(), (after + '\n').toStdString());
    EXPECT_FALSE(QFileInfo::exists(oldPath));
    // The entry keeps its place in the list. This reference is read again after the failed rename
    // below, so it relies on the list not being rebuilt in between.
    const CQVXLayoutset& renamed = engine.GetUserSets()[size_t(index - 1)];
    EXPECT_EQ(renamed.name, newName);
    EXPECT_EQ(renamed.filePath, newPath);

    // A set whose file is gone is left as it is, and the rename fails.
    ASSERT_TRUE(QFile::remove(newPath));
    EXPECT_EQ(engine.RenameUserLayoutSet(index, QStringLiteral("again")), 0);
    EXPECT_EQ(renamed.filePath, newPath);
    EXPECT_EQ(renamed.name, newName);
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("/again.xml")));
}
