// Project folder materials: finding a stored picture through its organizer
// link, pointing the book at its new files after a save changed how pictures
// are kept, the template page pictures, the page thumbnail files and the
// organizer section of an opened book.

#include "SaveWorkerSupport.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "model/CQVXThumbPictInfo.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The name is matched as a prefix with its case. A link file is called name, dot, organizer file,
// ".link", so "P-1.jpg.P-3.jpg.link" found for "P-1.jpg" leaves "P-3.jpg". The result is 1 for
// such a link and 0 both for a plain picture and for no match, so a caller has to look at the
// found name to tell the last two apart.
TEST(FindProjectPictureFile, TheFirstFileBeginningWithTheNameDecides)
{
    struct Case {
        const char* what;
        QStringList files;
        const char* name;
        BOOL result;
        // "unchanged" is the value the variable holds before the call, so these cases require that
        // a search without a match leaves the output parameter alone.
        const char* found;
    };
    const Case cases[] = {
        {"organizer link", {"P-1.jpg.P-3.jpg.link", "P-2.jpg"}, "P-1.jpg", 1, "P-3.jpg"},
        {"link extension without case", {"P-1.jpg.Q-7.png.LINK"}, "P-1.jpg", 1, "Q-7.png"},
        {"the picture itself", {"P-1.jpg", "P-1.jpg.P-3.jpg.link"}, "P-1.jpg", 0, "P-1.jpg"},
        {"case counts", {"p-1.jpg"}, "P-1.jpg", 0, "unchanged"},
        {"nothing matches", {"P-10.jpg", "Q-1.jpg"}, "P-1.jpg", 0, "unchanged"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, because a file left from an earlier one could begin with
        // the same name and decide the search.
        QTemporaryDir dir;
        for (const QString& file : c.files)
            WriteFixtureFile(dir.path(), file, "x");
        QString found = QStringLiteral("unchanged");
        EXPECT_EQ(FindProjectPictureFile(dir.path(), QString::fromLatin1(c.name), found), c.result) << c.what;
        EXPECT_EQ(found, QString::fromLatin1(c.found)) << c.what;
    }
    // A folder of that name does not count; a missing folder finds nothing.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("P-1.jpg.dir"));
    // One variable serves both calls below, so the single check at the end proves that neither of
    // them wrote to it.
    QString found = QStringLiteral("unchanged");
    EXPECT_EQ(FindProjectPictureFile(dir.path(), QStringLiteral("P-1.jpg"), found), 0);
    EXPECT_EQ(FindProjectPictureFile(dir.filePath(QStringLiteral("absent")), QStringLiteral("P-1.jpg"), found), 0);
    EXPECT_EQ(found, QStringLiteral("unchanged"));
}

class FolderMaterialsTest : public SaveWorkerTest {
protected:
    void SetUp() override
    {
        // The base class comes first: it prepares the fixture whose folders and project the rest
        // of this method and the tests use.
        SaveWorkerTest::SetUp();
        cache = GetAppFolderPath(APPFOLDER_CACHE);
        // The widths 40, 41 and 42 make the three files differ in their bytes, so comparing
        // contents later also shows that no two pages had their pictures swapped.
        for (int i = 0; i < 3; ++i) {
            cachedPictures << cache + QStringLiteral("/img/picture%1.jpg").arg(i);
            ASSERT_TRUE(WriteTestJpeg(cachedPictures.back(), 40 + i, 30, Qt::red));
        }
        mask = cache + QStringLiteral("/masks/oval.png");
        QDir().mkpath(cache + QStringLiteral("/masks"));
        QImage oval(20, 20, QImage::Format_ARGB32);
        oval.fill(Qt::black);
        ASSERT_TRUE(oval.save(mask));
        // The template mask has the same pixels as the cached one but its own path. The tests tell
        // the two materials apart by path alone.
        templateMask = FixturePath(QStringLiteral("templates/star.png"));
        QDir().mkpath(FixturePath(QStringLiteral("templates")));
        ASSERT_TRUE(oval.save(templateMask));
    }

    // Three pages with a cached picture each; the third one's box is masked.
    void FillThreePages()
    {
        for (int i = 0; i < 3; ++i)
            AddPicture(i, cachedPictures[i]);
        ChangePage(2, [&](CQVXLayerManager& state) {
            // The picture was added just before, so its box is the last object of the page.
            auto* box = dynamic_cast<CQVX_LayerObject_Box*>(state.GetObjectAt(state.GetObjectCount() - 1));
            ASSERT_NE(box, nullptr);
            // Kind, path and name are set together: the kind makes the frame a mask, and both
            // strings are expected to move to the new file when the book is pointed elsewhere.
            box->frameKind = FRAMEKIND_MASK;
            box->framePath = mask;
            box->frameName = mask;
        });
        // The last argument is the template flag, 0 for this mask and 1 for the next. Only this
        // one is used by a box; the template mask is in the list without a user, which matters for
        // what a save keeps.
        project->AddDecorationPicture(mask, mask, DECORATION_MASK, 0, LoadImageFileToDib(mask, 0, 0, 0), 0);
        project->AddDecorationPicture(templateMask, templateMask, DECORATION_MASK, 0,
                                      LoadImageFileToDib(templateMask, 0, 0, 0), 1);
    }

    // Gives null when the page has no state or its topmost object is not a box. The pointer
    // belongs to the current state, so the tests ask again after each save or rebinding and do not
    // hold on to it.
    const CQVX_LayerObject_Box* LastBox(int page)
    {
        const CQVXLayerManager* state = project->GetCurrentState(page);
        return state ? dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(state->GetObjectCount() - 1))
                     : nullptr;
    }

    QStringList MaskFiles()
    {
        // The paths are collected in list order, so comparing with a fixed list checks the order
        // of the materials as well as their number.
        QStringList files;
        for (const auto& material : project->masks)
            files << material->filePath;
        return files;
    }

    QString cache;
    QStringList cachedPictures;
    QString mask;
    QString templateMask;
};

TEST_F(FolderMaterialsTest, ALinkedSavePointsTheBookIntoItsProjectFolderAndBack)
{
    FillThreePages();
    // Page 1 is the one page with an open window, which is why exactly one reload is expected
    // after each of the two saves.
    services.openPageWindows = {project->bookSpec.GetPageName(1)};
    const QString target = folder + QStringLiteral("/Trip.qv2l");
    ASSERT_EQ(Save(target, 3, 1).Result(), int(kProjectProgressDone));

    // The names the save gave: the page label (the page name where the io
    // file name is empty) and the number.
    const QString pictures = folder + QStringLiteral("/Trip/Picture/");
    const QString expected[] = {pictures + QStringLiteral("cover-1.jpg"), pictures + QStringLiteral("Pages 1-2-1.jpg"),
                                pictures + QStringLiteral("p03-1.jpg")};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(LastBox(i), nullptr);
        EXPECT_EQ(LastBox(i)->path, expected[i]) << i;
        // Equal bytes mean that the picture was copied as it was and not encoded again.
        EXPECT_EQ(ReadTestFile(expected[i]), ReadTestFile(cachedPictures[i])) << i;
        // A single state is left in the history, so no undo step can bring back a box with a path
        // from before the save.
        EXPECT_EQ(project->GetPageHistory(i)->GetStateCount(), 1) << i;
    }
    // The name of the stored mask is not fixed here, just its folder. The path is kept as the key
    // for the work copy registered below.
    const QString storedMask = LastBox(2)->framePath;
    EXPECT_TRUE(storedMask.startsWith(folder + QStringLiteral("/Trip/Mask/"))) << storedMask.toStdString();
    EXPECT_EQ(LastBox(2)->frameName, storedMask);
    EXPECT_TRUE(QFileInfo(storedMask).isFile());
    // Every material is made again from the boxes.
    EXPECT_EQ(MaskFiles(), QStringList{storedMask});
    ASSERT_EQ(services.reloads.size(), 1u);
    EXPECT_EQ(services.reloads[0].first, project->bookSpec.GetPageName(1));
    EXPECT_TRUE(services.reloads[0].second);

    // Saved as a book file again: stable copies in the work folder.
    const QString work = FixturePath(QStringLiteral("work"));
    QDir().mkpath(work);
    // The map leads from a path in the project folder to its copy in the work folder. It has to be
    // filled before the save, which takes the new paths of the boxes from it.
    for (int i = 0; i < 3; ++i) {
        const QString copy = work + QStringLiteral("/copy%1.jpg").arg(i);
        QFile::copy(expected[i], copy);
        model.workFolderCopies.insert(expected[i], copy);
    }
    const QString maskCopy = work + QStringLiteral("/mask.png");
    QFile::copy(storedMask, maskCopy);
    model.workFolderCopies.insert(storedMask, maskCopy);
    // Without clearing, the reload of the first save would be counted again.
    services.reloads.clear();
    ASSERT_EQ(Save(folder + QStringLiteral("/Trip.qv2"), 1, 3).Result(), int(kProjectProgressDone));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LastBox(i)->path, work + QStringLiteral("/copy%1.jpg").arg(i)) << i;
        EXPECT_EQ(project->GetPageHistory(i)->GetStateCount(), 1) << i;
    }
    EXPECT_EQ(LastBox(2)->framePath, maskCopy);
    EXPECT_EQ(LastBox(2)->frameName, maskCopy);
    EXPECT_EQ(MaskFiles(), QStringList{maskCopy});
    ASSERT_EQ(services.reloads.size(), 1u);
    EXPECT_FALSE(services.reloads[0].second);

    // The materials that came with a page template stay (the save itself
    // drops unused ones, so the pass is run alone here).
    project->AddDecorationPicture(templateMask, templateMask, DECORATION_MASK, 0,
                                  LoadImageFileToDib(templateMask, 0, 0, 0), 1);
    // No box refers to this path any more, since the masked box now uses the work copy. The list
    // goes in as work copy, template mask, mask and comes out as template mask, work copy: flagged
    // records stay in front and the rest is built from the boxes.
    project->AddDecorationPicture(mask, mask, DECORATION_MASK, 0, LoadImageFileToDib(mask, 0, 0, 0), 0);
    project->RebindPicturesToWorkFolder();
    EXPECT_EQ(MaskFiles(), (QStringList{templateMask, maskCopy}));

    // A box framed by the template material keeps it, and so the next save
    // still finds the material in use.
    ChangePage(0, [&](CQVXLayerManager& state) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(state.GetObjectAt(state.GetObjectCount() - 1));
        ASSERT_NE(box, nullptr);
        box->frameKind = FRAMEKIND_MASK;
        box->framePath = templateMask;
        box->frameName = templateMask;
    });
    // The template mask gets a work copy as well, so the rebinding has somewhere to move the
    // frame. That the box keeps its path is then a decision and not a lack of choice.
    const QString templateCopy = work + QStringLiteral("/star.png");
    QFile::copy(templateMask, templateCopy);
    model.workFolderCopies.insert(templateMask, templateCopy);
    project->RebindPicturesToWorkFolder();
    EXPECT_EQ(LastBox(0)->framePath, templateMask);
    // Pruning compares the paths of boxes and materials. Had the box moved to the copy, the
    // template record would have no user left and would be dropped here.
    project->PruneUnusedMasks();
    ASSERT_EQ(MaskFiles(), (QStringList{templateMask, maskCopy}));
    EXPECT_EQ(project->masks[0]->templateFlag, 1);
}

TEST_F(FolderMaterialsTest, APictureTheSaveDidNotStoreKeepsItsPath)
{
    AddPicture(0, photo); // outside the cache: referenced, not stored
    // The project path is set by hand and nothing is saved, so no stored file is on record for the
    // picture and its box must stay as it is.
    project->projectFilePath = folder + QStringLiteral("/Trip.qv2l");
    project->RebindPicturesToProjectFolder();
    EXPECT_EQ(LastBox(0)->path, photo);
    // A stored name that stands as an organizer link leads to the organizer's copy.
    AddPicture(1, cachedPictures[0]);
    // The link file is empty; the organizer file it leads to is read from its name alone. There is
    // no plain P-1.jpg beside it, so the link is what the search finds.
    WriteTestFile(folder + QStringLiteral("/Trip/Picture/P-1.jpg.P-3.jpg.link"), QByteArray());
    WriteTestFile(folder + QStringLiteral("/Trip/Picture/Organizer/P-3.jpg"), "organizer copy");
    // A stored file is recorded by page and object index, so the index is taken after the box was
    // added.
    const int object = project->GetCurrentState(1)->GetObjectCount() - 1;
    const QString stored = folder + QStringLiteral("/Trip/Picture/P-1.jpg");
    project->RecordStoredFile(1, object, &stored, nullptr);
    project->RebindPicturesToProjectFolder();
    EXPECT_EQ(LastBox(1)->path, folder + QStringLiteral("/Trip/Picture/Organizer/P-3.jpg"));
}

TEST_F(FolderMaterialsTest, TemplatePicturesFitIn960AndPageThumbnailsIn640)
{
    AddPicture(0, photo);
    ASSERT_TRUE(project->MakeTemplatePagePictures());
    ASSERT_EQ(int(project->templatePagePictures.size()), project->GetPageCount());
    // The limits alone would also accept tiny pictures. The longest side over all pages must
    // therefore come close to 960 as well.
    int widest = 0;
    for (const auto& picture : project->templatePagePictures) {
        ASSERT_TRUE(picture->picture);
        const int width = GetDibWidth(picture->picture.get());
        const int height = GetDibHeight(picture->picture.get());
        EXPECT_LE(width, 960);
        EXPECT_LE(height, 960);
        EXPECT_GT(width, 0);
        widest = std::max({widest, width, height});
        EXPECT_EQ(picture->rendered, 0);
        EXPECT_TRUE(picture->path.isEmpty());
    }
    EXPECT_NEAR(widest, 960, 1); // centring may cost a pixel
    // The box's template image was written.
    EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral("/TemplateImage/Templ000_%1.png")
                                              .arg(project->GetCurrentState(0)->GetObjectCount() - 1)));

    RenderPagePictures();
    project->SavePageThumbnails();
    for (int i = 0; i < project->GetPageCount(); ++i) {
        // The reader takes format and size from the file. For a missing file the size is invalid,
        // with sides of -1, which pass the upper limits; the check for a width above 0 is what
        // catches it.
        QImageReader reader(GetPageThumbnailPath(i));
        const QSize size = reader.size();
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << i;
        EXPECT_LE(size.width(), 640) << i;
        EXPECT_LE(size.height(), 640) << i;
        EXPECT_GT(size.width(), 0) << i;
    }
}

TEST_F(FolderMaterialsTest, TheOrganizerSectionOfAnOpenedBookBecomesItsOrganizerList)
{
    // Written as a save writes it: the set of one photo that exists and one
    // that does not.
    auto list = std::make_unique<CKD_ThumbnailDataManager>();
    auto item = std::make_shared<CQVXOrgThumbnailData>();
    item->m_path = photo;
    item->m_rotation = 90.0;
    list->Add(item);
    // The XML is built from the list the project owns, so the list is handed over first.
    project->organizerThumbnails = std::move(list);
    const QByteArray section = project->BuildOrganizerThumbnailSetXml(1).toUtf8();
    // The list is dropped again so that one found later can only come from reading the section.
    project->organizerThumbnails.reset();

    // The section stands between foreign bytes: "front" takes 5, hence the seek to 5. The reader
    // has to start at the current position and stop after the given length.
    QByteArray bytes = QByteArray("front") + section + QByteArray("rest");
    QBuffer container(&bytes);
    ASSERT_TRUE(container.open(QIODevice::ReadOnly));
    container.seek(5);
    // A length of 0 counts as success and makes no list. It must not move the position either, as
    // the next call reads from the same place.
    EXPECT_TRUE(project->ReadOrganizerDataSection(container, 0));
    EXPECT_FALSE(project->organizerThumbnails);
    EXPECT_TRUE(project->ReadOrganizerDataSection(container, quint64(section.size())));
    ASSERT_TRUE(project->organizerThumbnails);
    ASSERT_EQ(project->organizerThumbnails->GetCount(), 1);
    const auto* read = dynamic_cast<const CQVXOrgThumbnailData*>(project->organizerThumbnails->GetAt(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_path, photo);
    EXPECT_EQ(read->m_rotation, 90.0);
    EXPECT_EQ(read->m_notPlaced, 0);
    // No OrganizerData.xml may be left in the cache once the section was read.
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/OrganizerData.xml")));

    // A damaged section is refused.
    QByteArray damaged = section;
    // One byte in the middle is replaced and the length stays the same, so the refusal has to come
    // from the content.
    damaged[damaged.size() / 2] = 'X';
    QBuffer bad(&damaged);
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_FALSE(project->ReadOrganizerDataSection(bad, quint64(damaged.size())));
}
