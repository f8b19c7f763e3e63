// The working copy: the files it writes, their checksums, what a failed write
// leaves, materials named consistently, and a page written, read back into
// objects and written again unchanged.

#include "project/CProject.h"
#include "project/CQVXDecoration.h"
#include "project/PageXmlFormat.h"

#include "definitions/CQVXXmlBookData.h"
#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CQVXFilterData.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "pagedata/CQVXXmlPageData.h"
#include "platform/CWorkCopyWriter.h"
#include "platform/TextMetrics.h"
#include "shared/NumericUtils.h"

#include "support/FullDisk.h"
#include "support/PageXmlDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Fills a project, has it save itself to the working folder, and compares the files that land
// there with what the project holds. A save hands its bytes to a shared background writer, so the
// tests wait for that writer before they read the disk. Page content goes from the current state
// in a page's history to a numbered page file, while masks go to one set file that the pages refer
// to by index. The fixture's helpers change the project, and the tests then choose which save to
// call and in which order.
QString WorkCopyWorkFolder() { return GetAppFolderPath(APPFOLDER_PAGEDATA); }
// Page numbers count from 0 and are padded to three digits, so page 2 is stored as "002.tmp".
QString WorkCopyPageFile(int page) { return WorkCopyWorkFolder() + QStringLiteral("/%1.tmp").arg(page, 3, 10, QLatin1Char('0')); }

// Hidden and system files are listed too, so that a staging file left behind would show up
// whatever its attributes. Subfolders are not listed. The result is sorted by name, which lets
// callers compare whole lists by position.
QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class WorkCopyTest : public CProjectTest {
protected:
    // Page 2: a picture box, a text, a rectangle, an ellipse and a line, a
    // board and a fill colour, two guide lines.
    void FillPage()
    {
        // The ASSERT macros return from the function they stand in, so this helper has to return
        // void, and a picture that cannot be written ends the helper but not the test that called
        // it.
        const QString photo = FixturePath(QStringLiteral("photo.jpg"));
        ASSERT_TRUE(WriteTestJpeg(photo, 64, 48));
        const QString board = FixturePath(QStringLiteral("board.jpg"));
        ASSERT_TRUE(WriteTestJpeg(board, 32, 32, Qt::blue));
        ChangePage(2, [&](CQVXLayerManager& state) {
            state.board.originalPath = board;
            state.board.path = board;
            // A page may have no fill areas; the colour is set only where there is one to take it.
            if (!state.fillAreas.colors.empty())
                state.fillAreas.colors[0] = 0x00332211u;
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(1000, 1000, 41000, 31000);
            box->path = photo;
            box->originalPath = photo;
            box->hasImage = 1;
            // The neutral tone a read picture box carries.
            box->colorTone = std::make_unique<CQVXFilterData>();
            // The state takes ownership here and leaves the local pointer null, so every property
            // has to be set before this call. The order of the AddObject calls is also the order
            // of the objects on the page.
            state.AddObject(std::move(box));
            auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
            rectangle->rect = CKD_RectW(0, 1000, 13000, 5000);
            rectangle->fillColor = 0xFF0000FFu;
            state.AddObject(std::move(rectangle));
            auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
            ellipse->rect = CKD_RectW(5000, 6000, 9000, 8000);
            state.AddObject(std::move(ellipse));
            auto line = std::make_unique<CQVX_LayerObject_Line>();
            line->beginX = 100;
            line->beginY = 200;
            line->endX = 30000;
            line->endY = 200;
            line->width = 254;
            state.AddObject(std::move(line));
            auto text = std::make_unique<CQVX_LayerObject_Text>();
            text->rect = CKD_RectW(2000, 3000, 80000, 20000);
            // An ampersand must be escaped in XML, so this text comes back unchanged only if
            // writing and reading agree on the escape.
            text->text = QStringLiteral("A&B");
            // Measured to its frame, as texts read from a file are.
            text->fontSize = -1;
            SetFaceName(text->font, QStringLiteral("Serif"));
            state.AddObject(std::move(text));
        });
        // Guide lines belong to the project, in one set per page, and not to the page state. They
        // are therefore set outside ChangePage, and a page rebuilt from its file has to be given
        // them separately.
        project->guideLineSets[2]->lines = {TQVXGuideLine{0, 1500}, TQVXGuideLine{1, 2500}};
        // The definitions list just the font that the text above uses, so the page names no font
        // outside the list.
        definitions.m_fonts = QStringList{QStringLiteral("Serif")};
    }

    // Adds a mask to the project and returns a pointer the project still owns. The pointer stays
    // usable when further masks are added, since the container holds owning pointers and not the
    // objects themselves. The file's content is just the name as text, which gives differently
    // named masks different bytes without needing real pictures.
    CQVXDecoration* AddMask(const QString& name)
    {
        auto material = std::make_unique<CQVXDecoration>();
        material->kind = DECORATION_MASK;
        material->name = QStringLiteral("/materials/") + name;
        material->filePath = WriteFixtureFile(QStringLiteral("work/") + name, name.toUtf8());
        project->masks.push_back(std::move(material));
        return project->masks.back().get();
    }

    // Adds one more box to the page on each call. The box refers to the material by its path and
    // name, copied here, and not by a pointer to it.
    void UseMask(int page, const CQVXDecoration& material)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, 1000, 1000);
            box->frameKind = FRAMEKIND_MASK;
            box->framePath = material.filePath;
            box->frameName = material.name;
            state.AddObject(std::move(box));
        });
    }
};

TEST_F(WorkCopyTest, EveryFileIsWrittenWholeWithItsChecksum)
{
    FillPage();
    const int count = project->GetPageCount();
    ASSERT_EQ(count, 4);
    // The 1 says that the handover was accepted; whether the bytes reached the disk is known only
    // from Finish.
    EXPECT_EQ(project->SaveWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());

    QStringList expected{QStringLiteral("Mask.tmp"), QStringLiteral("Project.tmp"), QStringLiteral("Slopy.tmp")};
    for (int i = 0; i < count; ++i)
        expected.append(QStringLiteral("%1.tmp").arg(i, 3, 10, QLatin1Char('0')));
    // List equality compares by position, so this order has to match that of FolderEntries: the
    // four page files first, as digits sort before letters, then Mask, Project and Slopy, seven
    // names in all.
    expected.sort();
    // Nothing else: no staging file stays beside them or in the cache folder.
    EXPECT_EQ(FolderEntries(WorkCopyWorkFolder()), expected);
    for (const QString& name : FolderEntries(GetAppFolderPath(APPFOLDER_CACHE)))
        EXPECT_FALSE(name.startsWith(QLatin1String("SaveCache"))) << name.toStdString();

    CQVXXmlPageData checker(project->ModelRoles().GetLoading());
    for (const QString& name : expected)
        EXPECT_TRUE(checker.CheckFile(WorkCopyWorkFolder() + u'/' + name)) << name.toStdString();

    // The page file is the mode-2 document, and its digits are the SHA-256
    // of the file with the marker in their place.
    const QByteArray file = ReadTestFile(WorkCopyPageFile(2));
    auto copy = project->GetPageHistory(2)->GetCurrent(false);
    QByteArray document;
    // Builds the document a second time from the same state, so the comparison also requires that
    // writing a page twice gives the same bytes.
    ASSERT_TRUE(WritePageDocument(*project, 2, static_cast<CQVXLayerManager&>(*copy), PAGEXML_WORKCOPY, QString(),
                                  QString(), QString(), document));
    EXPECT_EQ(file, document);
    // A SHA-256 is 32 bytes, hence 64 hex digits; they are lower case, as toHex produces them.
    static const QRegularExpression digitsPattern(QStringLiteral("checksum=\"([0-9a-f]{64})\""));
    const QString digits = digitsPattern.match(QString::fromUtf8(file)).captured(1);
    // Without a match the captured text is empty. Stopping here keeps the replacement below from
    // running with an empty search string, which would match between all the bytes.
    ASSERT_EQ(digits.size(), 64);
    QByteArray withMarker = file;
    withMarker.replace(digits.toLatin1(), QByteArray(kChecksumMarker));
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(withMarker, QCryptographicHash::Sha256).toHex()), digits);

    EXPECT_EQ(ReadTestFile(WorkCopyWorkFolder() + QStringLiteral("/Project.tmp")), WriteBookDataDocument(*project));
    CQVXXmlBookData bookData;
    ASSERT_EQ(bookData.Load(WorkCopyWorkFolder() + QStringLiteral("/Project.tmp")), 0u);
    const TQVXBookSpecKey& key = bookData.GetKey();
    EXPECT_EQ(key.booktype, project->bookType.value);
    EXPECT_EQ(key.size, project->size.value);
    EXPECT_EQ(key.page, project->pageCount.value);
    EXPECT_EQ(key.finish, project->finish.value);
    EXPECT_EQ(key.colorspace, project->colorSpace.value);
}

// Takes a page through the whole circle: saved, read into records, rebuilt as objects in a new
// state, made current and saved again. Any property lost or altered on the way shows as a
// difference between the two files.
TEST_F(WorkCopyTest, APageOfEveryObjectKindComesBackFromItsFileUnchanged)
{
    FillPage();
    ASSERT_EQ(project->SavePageWorkCopy(2), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    // Read now because the second save goes to the same path.
    const QByteArray first = ReadTestFile(WorkCopyPageFile(2));

    CQVXXmlPageData reader(project->ModelRoles().GetLoading());
    ASSERT_EQ(reader.LoadPageFile(WorkCopyPageFile(2)), 0u);
    // One record for each object FillPage adds: box, rectangle, ellipse, line and text.
    EXPECT_EQ(reader.content.objects.size(), 5u);

    const CPageWhiteBase* whiteBase = project->bookSpec.GetPageWhiteBase(2);
    ASSERT_NE(whiteBase, nullptr);
    // A new state knows nothing of the page, so its spec and sizes are taken from the book's own
    // page description before any object is added.
    CQVXLayerManager state;
    state.SetPageSpec(whiteBase);
    state.internalSize.width = RoundToInt(whiteBase->pageWidth);
    state.internalSize.height = RoundToInt(whiteBase->pageHeight);
    state.ResizePage(RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight), false, whiteBase->dpi);
    // Stops at the shorter list, so neither is indexed past its end: with one area and three
    // colours read, only the first colour is copied.
    for (size_t i = 0; i < std::min(state.fillAreas.colors.size(), reader.content.fillAreaColours.size()); ++i)
        state.fillAreas.colors[i] = reader.content.fillAreaColours[i];
    state.board.originalPath = reader.content.board.originalPath;
    state.board.path = reader.content.board.pictureFile;
    // Records are added in file order, because the second file lists the objects in the order the
    // state holds them. A null result means that a record did not become an object.
    for (const TQVXObjectData& record : reader.content.objects)
        EXPECT_NE(project->AddObjectFromPageData(&state, whiteBase, record, PAGEXML_WORKCOPY), nullptr);
    project->guideLineSets[2]->lines = reader.content.guideLines;
    // Makes the rebuilt state the current one, which is what the next save writes.
    project->GetPageHistory(2)->Push(state);

    ASSERT_EQ(project->SavePageWorkCopy(2), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(ReadTestFile(WorkCopyPageFile(2)).toStdString(), first.toStdString());
}

TEST_F(WorkCopyTest, AFailedWriteLeavesTheEarlierFileWhole)
{
    FillPage();
    ASSERT_EQ(project->SaveWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    // The names and the saved bytes share their indexes: before[i] is the content of names[i].
    // Both are used below by position, so neither list may be changed or reordered.
    const QStringList names = FolderEntries(WorkCopyWorkFolder());
    std::vector<QByteArray> before;
    for (const QString& name : names)
        before.push_back(ReadTestFile(WorkCopyWorkFolder() + u'/' + name));
    // Without a change the page's file would already hold the bytes, the writer would have nothing
    // to write, and the full disk would go unnoticed.
    ChangePage(2, [](CQVXLayerManager& state) {
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        rectangle->rect = CKD_RectW(0, 0, 500, 500);
        state.AddObject(std::move(rectangle));
    });
    // A new material, so that the material sets' files no longer hold them.
    AddMask(QStringLiteral("new.png"));

    // Each failure shows at the writer's end and in the next handover.
    {
        // The disk counts as full only within this block; the saves after it can write again.
        CFullDisk full;
        // (The book's identity did not change: its file is not written again.)
        for (BOOL (CProject::*save)() : {&CProject::SaveMaterialsWorkCopy, &CProject::SaveWorkCopy}) {
            (project.get()->*save)();
            // Finish reports a failure once and then forgets it, so the second save in the loop
            // starts with none pending and has to fail by itself.
            EXPECT_FALSE(WorkCopyWriter().Finish());
        }
        project->SavePageWorkCopy(2);
        // Waits without calling Finish, which would use up the failure. It has to stay pending so
        // that the next handover returns 0 for it, and Finish still reports it after that.
        ASSERT_TRUE(WaitUntil([] { return !WorkCopyWriter().IsWriting(); }));
        EXPECT_EQ(project->SaveBookDataWorkCopy(), 0);
        EXPECT_FALSE(WorkCopyWriter().Finish());
    }
    EXPECT_EQ(FolderEntries(WorkCopyWorkFolder()), names);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ReadTestFile(WorkCopyWorkFolder() + u'/' + names[qsizetype(i)]), before[i]) << names[qsizetype(i)].toStdString();

    // A folder that cannot be written to (here: the page file's name taken by
    // a folder) fails the same way.
    ASSERT_TRUE(QFile::remove(WorkCopyPageFile(1)));
    // The file had to be removed first, since a folder cannot be created under a name a file
    // holds. A file cannot be renamed over the folder either, so the write fails.
    ASSERT_TRUE(QDir().mkpath(WorkCopyPageFile(1)));
    // Page 1 has not changed since it was saved; it is written again because its file is no longer
    // as the writer left it.
    project->SavePageWorkCopy(1);
    EXPECT_FALSE(WorkCopyWriter().Finish());
    // The failure was taken by the Finish above, so this handover is accepted, and the change to
    // page 2 that the full disk kept out now lands.
    EXPECT_EQ(project->SavePageWorkCopy(2), 1);
    EXPECT_TRUE(WorkCopyWriter().Finish());
    EXPECT_NE(ReadTestFile(WorkCopyPageFile(2)), before[size_t(names.indexOf(QStringLiteral("002.tmp")))]);
}

TEST_F(WorkCopyTest, EachPageFileNamesTheMaskEntryOfItsOwnMask)
{
    CQVXDecoration* maskA = AddMask(QStringLiteral("a.png"));
    CQVXDecoration* maskB = AddMask(QStringLiteral("b.png"));
    // Crossed on purpose: page 0 uses the mask added second and page 1 the one added first. An
    // index taken from the page number or from the order of use would lead to the wrong entry.
    UseMask(0, *maskB);
    UseMask(1, *maskA);
    const auto maskIndex = [](const QByteArray& page) {
        static const QRegularExpression pattern(QStringLiteral("<mask index=\"(\\d+)\""));
        return pattern.match(QString::fromUtf8(page)).captured(1);
    };
    // Returns the set's text from the entry's opening tag up to its closing tag, or an empty
    // string if no entry has the index. The closing quote in the search text keeps index 1 from
    // matching index 10.
    const auto entryOf = [](const QByteArray& set, const QString& index) {
        const QString text = QString::fromUtf8(set);
        const qsizetype start = text.indexOf(QStringLiteral("<mask index=\"%1\">").arg(index));
        return start < 0 ? QString() : text.mid(start, text.indexOf(QStringLiteral("</mask>"), start) - start);
    };
    // Whichever file is written first.
    for (const bool pagesFirst : {true, false}) {
        SCOPED_TRACE(pagesFirst);
        // Each round starts without the folder, so the files of the first round cannot satisfy the
        // checks of the second, and the saves have to create the folder again.
        QDir(WorkCopyWorkFolder()).removeRecursively();
        if (!pagesFirst) {
            ASSERT_EQ(project->SaveMaterialsWorkCopy(), 1);
            ASSERT_TRUE(WorkCopyWriter().Finish());
        }
        ASSERT_EQ(project->SavePageWorkCopy(0), 1);
        ASSERT_EQ(project->SavePageWorkCopy(1), 1);
        ASSERT_TRUE(WorkCopyWriter().Finish());
        if (pagesFirst) {
            ASSERT_EQ(project->SaveMaterialsWorkCopy(), 1);
            ASSERT_TRUE(WorkCopyWriter().Finish());
        }
        const QByteArray masks = ReadTestFile(WorkCopyWorkFolder() + QStringLiteral("/Mask.tmp"));
        const QString entry0 = entryOf(masks, maskIndex(ReadTestFile(WorkCopyPageFile(0))));
        const QString entry1 = entryOf(masks, maskIndex(ReadTestFile(WorkCopyPageFile(1))));
        // An empty entry would pass the check that the other mask's name is absent, so the mask's
        // own name has to be looked for as well.
        EXPECT_TRUE(entry0.contains(QStringLiteral("b.png"))) << entry0.toStdString();
        EXPECT_FALSE(entry0.contains(QStringLiteral("a.png")));
        EXPECT_TRUE(entry1.contains(QStringLiteral("a.png"))) << entry1.toStdString();
        EXPECT_FALSE(entry1.contains(QStringLiteral("b.png")));
    }
}

// The material sets written again unchanged leave their files as they are
// (no new file renamed over them); a set that changed, or a file that no
// longer holds the set's bytes, is replaced.
TEST_F(WorkCopyTest, MaterialSetsAreReplacedOnlyWhenTheirFilesDoNotHoldThemAlready)
{
    const QString masks = WorkCopyWorkFolder() + QStringLiteral("/Mask.tmp");
    // Tells a replaced file from one left alone: renaming a new file over the path changes the
    // inode number, even if the bytes are equal. 0 stands for a file that could not be examined,
    // which is why the first result is checked against it.
    const auto inode = [](const QString& path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    AddMask(QStringLiteral("a.png"));
    ASSERT_EQ(project->SaveMaterialsWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    const ino_t first = inode(masks);
    ASSERT_NE(first, ino_t(0));
    // Saving an unchanged set still counts as a success, though no file is written.
    ASSERT_EQ(project->SaveMaterialsWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_EQ(inode(masks), first);

    AddMask(QStringLiteral("b.png"));
    ASSERT_EQ(project->SaveMaterialsWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    // The new file exists beside the old one until it is renamed over it, so the two cannot share
    // a number.
    EXPECT_NE(inode(masks), first);
    EXPECT_TRUE(ReadTestFile(masks).contains("b.png"));

    // A file spoilt or removed from outside is written again, though the set
    // did not change.
    const QByteArray written = ReadTestFile(masks);
    {
        // Opening for writing alone empties the file in place. The new content is one byte longer
        // than the set, so it differs in length too, and the end of the block closes the file
        // before the next save looks at it.
        QFile spoilt(masks);
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly));
        spoilt.write(QByteArray(written.size() + 1, 'x'));
    }
    ASSERT_EQ(project->SaveMaterialsWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_EQ(ReadTestFile(masks), written);
    ASSERT_TRUE(QFile::remove(masks));
    ASSERT_EQ(project->SaveMaterialsWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_EQ(ReadTestFile(masks), written);
}

// While a page window shows the page, its file follows each change: the
// page with the mask it just took, the mask set naming it, and the history's
// pictures kept for the window. Written after a window closed, the pictures
// go.
TEST_F(WorkCopyTest, APageStoredWhileItIsShownKeepsItsPicturesAndBringsItsMaterials)
{
    FillPage();
    CQVXDecoration* mask = AddMask(QStringLiteral("star.png"));
    UseMask(2, *mask);
    CQVXLayerManagerList* history = project->GetPageHistory(2);
    const QString photo = FixturePath(QStringLiteral("photo.jpg"));
    // Makes sure the history holds a picture before the page is stored; otherwise the later check
    // that it was kept would say nothing.
    ASSERT_NE(history->GetPicture(photo), nullptr);

    ASSERT_EQ(project->StorePageWorkCopy(2), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    // Storing one page also brings the material sets, but neither the book's own file nor the
    // other pages.
    EXPECT_EQ(FolderEntries(WorkCopyWorkFolder()),
              (QStringList{QStringLiteral("002.tmp"), QStringLiteral("Mask.tmp"), QStringLiteral("Slopy.tmp")}));
    EXPECT_TRUE(ReadTestFile(WorkCopyPageFile(2)).contains(photo.toUtf8()));
    EXPECT_TRUE(ReadTestFile(WorkCopyWorkFolder() + QStringLiteral("/Mask.tmp")).contains("star.png"));
    CQVXXmlPageData checker(project->ModelRoles().GetLoading());
    for (const QString& name : FolderEntries(WorkCopyWorkFolder()))
        EXPECT_TRUE(checker.CheckFile(WorkCopyWorkFolder() + u'/' + name)) << name.toStdString();
    EXPECT_NE(history->FindCachedPicture(photo), nullptr);

    const QByteArray stored = ReadTestFile(WorkCopyPageFile(2));
    // The page is unchanged, so the file keeps its bytes; what differs from the store above is
    // that this save drops the history's pictures.
    ASSERT_EQ(project->SavePageWorkCopy(2), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_EQ(ReadTestFile(WorkCopyPageFile(2)), stored);
    EXPECT_EQ(history->FindCachedPicture(photo), nullptr);
}

TEST_F(WorkCopyTest, ReplacingAPageWithAnImageRewritesItsFile)
{
    const QString image = FixturePath(QStringLiteral("whole.jpg"));
    ASSERT_TRUE(WriteTestJpeg(image, 80, 60));
    // Shows that the file checked below comes from the replacement itself, which saves the page
    // without a separate call.
    ASSERT_FALSE(QFileInfo::exists(WorkCopyPageFile(2)));
    project->ReplacePageWithImage(2, image);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_TRUE(ReadTestFile(WorkCopyPageFile(2)).contains(image.toUtf8()));
    CQVXXmlPageData checker(project->ModelRoles().GetLoading());
    EXPECT_TRUE(checker.CheckFile(WorkCopyPageFile(2)));
}

} // namespace
