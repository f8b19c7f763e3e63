// Materials on the page: sloppy borders and masks grow and shrink boxes with
// a movable template box, go onto all the boxes of a group tracked whole or
// onto none, cancel again; mounts become the page's board through the
// project's board cache; empty boxes are removed with their groups kept sound.

#include "PageViewFixture.h"
#include "ui/ProgramCommands.h"

#include "editor/MaterialRules.h"
#include "shared/DibImage.h"
#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/DragDrop.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include "support/FakeMaterialHost.h"
#include "support/FakePlacingHost.h"
#include "support/TestImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Opens small hand-built pages in a view and applies borders, masks and mounts through the view's
// materials operations, its menu, posted messages and drops, then reads the outcome from the
// working page and the count of history states. A fake placing host records the messages shown,
// and a fake material host supplies the project and the work copies. Tests that open several pages
// destroy the view and empty the history in between. The constructor writes the border's base
// picture and the frame JPEG beforehand, since a border is refused when either file is missing.
class PageViewMaterialsTest : public PageViewTest {
public:
    PageViewMaterialsTest()
    {
        // BASE.png lives in the application's own folder, not in dir, and MissingFilesRefuse
        // deletes it. Google Test builds a new fixture for each test, so writing it here puts it
        // back for whichever test runs next.
        const QString folder = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
        QDir().mkpath(folder);
        QImage base(92, 96, QImage::Format_ARGB32);
        base.fill(Qt::white);
        base.save(QDir(folder).filePath(QStringLiteral("BASE.png")));
        frameImage = dir.filePath(QStringLiteral("border.jpg"));
        WriteTestJpeg(frameImage, 92, 96, Qt::gray);
    }

    void OpenPage(const CQVXLayerManager& page)
    {
        // The roles have to be set before Open runs. The material host is handed over as a
        // pointer, so a test can still change materials.project or workCopies after the page is
        // open, and the view sees it.
        roles.placing = placing.Services();
        roles.materialHost = &materials;
        Open(page);
    }

    // The state of a cancel command (ID_QVX_CANCEL_SLOPYBORDER sloppy border, ID_QVX_CANCEL_STENCIL mask).
    bool CancelEnabled(UINT command) const
    {
        TQVXCommandUpdate update;
        EXPECT_TRUE(view->Operations().materials->OnUpdateCommand(command, &update));
        return update.enabled;
    }

    // A movable value below 0 leaves the box without a template box; 0 gives it a fixed one and 1
    // a movable one. The image flag and file name are set without any picture being written to
    // disk.
    static std::unique_ptr<CQVX_LayerObject_Box> Photo(CKD_RectW rect, int movable)
    {
        auto box = Box(rect);
        box->hasImage = 1;
        box->path = QStringLiteral("photo.jpg");
        if (movable >= 0) {
            box->templateBox = std::make_unique<CQVXBox>();
            box->templateBox->rect = rect;
            box->templateBox->movable = movable;
        }
        return box;
    }
    const CQVX_LayerObject_Box* BoxAt(int index) const
    {
        // Null when the object at the index is not a box. Applying a material replaces box objects
        // on the working page, so the tests call this afresh after a command instead of keeping
        // the pointer.
        return dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(index));
    }
    static void ExpectRect(const CKD_RectW& a, const CKD_RectW& b)
    {
        EXPECT_NEAR(a.left, b.left, 1e-6);
        EXPECT_NEAR(a.top, b.top, 1e-6);
        EXPECT_NEAR(a.right, b.right, 1e-6);
        EXPECT_NEAR(a.bottom, b.bottom, 1e-6);
    }

    QTemporaryDir dir;
    QString frameImage;
    CFakePlacingHost placing;
    CFakeMaterialHost materials;
};

TEST_F(PageViewMaterialsTest, BordersGrowMovableBoxesOnceAndCancelShrinksThemBack)
{
    struct Case {
        const char* name;
        int movable;  // -1 no template box
        bool grows;
    };
    const Case cases[] = {{"movable", 1, true}, {"fixed template", 0, false}, {"no template", -1, false}};
    const CKD_RectW start = Px(100, 100, 200, 180);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = NewPage();
        page->AddObject(Photo(start, c.movable));
        OpenPage(*page);
        const int states = history.GetStateCount();
        const CKD_RectW grown = c.grows ? QVXGrowForSlopyBorder(start) : start;

        EXPECT_TRUE(view->Operations().materials->ApplySlopyBorder(frameImage, At(150, 140)));
        EXPECT_EQ(history.GetStateCount(), states + 1);
        EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_SLOPPYBORDER);
        EXPECT_EQ(BoxAt(0)->framePath, frameImage);
        ExpectRect(BoxAt(0)->rect, grown);
        // In the movable case the 100 x 80 pixel box becomes 115 x 96: 100 x 1.15 and 80 x 1.2.
        // This pins the factors themselves, as the rectangle check above takes its expected value
        // from the grow function.
        EXPECT_NEAR((grown.right - grown.left) / (start.right - start.left), c.grows ? 1.15 : 1.0, 1e-9);
        EXPECT_NEAR((grown.bottom - grown.top) / (start.bottom - start.top), c.grows ? 1.2 : 1.0, 1e-9);
        // Again: no further growth.
        EXPECT_TRUE(view->Operations().materials->ApplySlopyBorder(frameImage, At(150, 140)));
        ExpectRect(BoxAt(0)->rect, grown);

        view->Session().SelectLayerObject(0, false);
        EXPECT_TRUE(CancelEnabled(ID_QVX_CANCEL_SLOPYBORDER));
        EXPECT_FALSE(CancelEnabled(ID_QVX_CANCEL_STENCIL));
        view->Operations().materials->CancelSlopyBorder();
        EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_NONE);
        EXPECT_TRUE(BoxAt(0)->framePath.isEmpty());
        ExpectRect(BoxAt(0)->rect, start);

        // A mask replacing a border shrinks the box back; a border replacing a mask grows it.
        EXPECT_TRUE(view->Operations().materials->ApplySlopyBorder(frameImage, At(150, 140)));
        // ApplyStencil returns false here although the mask is applied, so the frame kind on the
        // next line, not the result, shows what happened. A mask does not grow a box, hence the
        // start rectangle.
        EXPECT_FALSE(view->Operations().materials->ApplyStencil(frameImage, At(150, 140)));
        EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_MASK);
        ExpectRect(BoxAt(0)->rect, start);
        EXPECT_TRUE(view->Operations().materials->ApplySlopyBorder(frameImage, At(150, 140)));
        ExpectRect(BoxAt(0)->rect, grown);
        view.reset();
        history.RemoveAll();
    }
}

TEST_F(PageViewMaterialsTest, GroupsTrackedWholeTakeTheMaterialOnEveryBoxOrNone)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(10, 10, 100, 100), 1));
    page->AddObject(Photo(Px(150, 10, 250, 100), 0));
    page->AddObject(Shape(Px(260, 10, 300, 50)));
    Group(*page, {0, 1, 2});
    OpenPage(*page);
    // The point lies in box 0, yet both boxes of the group get the border. The shape takes no
    // frame but does not stand in the way either.
    EXPECT_TRUE(view->Operations().materials->ApplySlopyBorder(frameImage, At(50, 50)));
    EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_SLOPPYBORDER);
    EXPECT_EQ(BoxAt(1)->frameKind, FRAMEKIND_SLOPPYBORDER);
    // The group still holds the replaced boxes.
    std::vector<CKD_LayerObjBase*> members;
    // The group keeps pointers to its members. Had applying the border swapped the boxes on the
    // page without updating the group, these would differ from the page's own objects, or point to
    // deleted ones.
    Working()->GetGroupAt(0)->CollectMembers(members);
    EXPECT_EQ(members, (std::vector<CKD_LayerObjBase*>{Working()->GetObjectAt(0), Working()->GetObjectAt(1),
                                                       Working()->GetObjectAt(2)}));
    view.reset();
    history.RemoveAll();

    // A locked member stops it before anything changes.
    auto locked = NewPage();
    locked->AddObject(Photo(Px(10, 10, 100, 100), 1));
    locked->AddObject(Photo(Px(150, 10, 250, 100), 1));
    locked->GetObjectAt(1)->rect = Px(150, 10, 250, 100);
    // The lock sits on the box that is not under the point, so the refusal must come from looking
    // over the whole group before box 0 is touched.
    dynamic_cast<CQVX_LayerObject_Box*>(locked->GetObjectAt(1))->lockValue = 1;
    Group(*locked, {0, 1});
    OpenPage(*locked);
    const int states = history.GetStateCount();
    EXPECT_FALSE(view->Operations().materials->ApplySlopyBorder(frameImage, At(50, 50)));
    // The result is not checked, since ApplyStencil also returns false for a mask it has applied.
    // The unchanged history count and the frame kind of box 0 cover both calls.
    view->Operations().materials->ApplyStencil(frameImage, At(50, 50));
    EXPECT_EQ(history.GetStateCount(), states);
    EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_NONE);
    ExpectRect(BoxAt(0)->rect, Px(10, 10, 100, 100));
}

TEST_F(PageViewMaterialsTest, CancelCommandsAreRoutedByTheView)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(10, 10, 100, 100), 1));
    page->AddObject(Photo(Px(150, 10, 250, 100), 1));
    OpenPage(*page);
    ASSERT_TRUE(view->Operations().materials->ApplySlopyBorder(frameImage, At(50, 50)));
    ASSERT_FALSE(view->Operations().materials->ApplyStencil(frameImage, At(200, 50)));
    view->Session().SelectLayerObject(0, false);
    view->Session().SelectLayerObject(1, true);

    struct Case {
        UINT command;
        int kind;  // the frame kind the command removes
    };
    const Case cases[] = {{ID_QVX_CANCEL_SLOPYBORDER, FRAMEKIND_SLOPPYBORDER}, {ID_QVX_CANCEL_STENCIL, FRAMEKIND_MASK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TQVXCommandUpdate update;
        ASSERT_TRUE(view->Operations().materials->OnUpdateCommand(c.command, &update));
        EXPECT_TRUE(update.enabled);
        const int states = history.GetStateCount();
        EXPECT_TRUE(view->Menu().OnCmdMsg(c.command));
        EXPECT_EQ(history.GetStateCount(), states + 1);
        // Box 0 carries the border and box 1 the mask. After the first round box 1 still has its
        // mask, and the second command is enabled because the selection outlived the first cancel.
        for (int i = 0; i < 2; ++i)
            EXPECT_NE(BoxAt(i)->frameKind, c.kind);
        ASSERT_TRUE(view->Operations().materials->OnUpdateCommand(c.command, &update));
        EXPECT_FALSE(update.enabled);
    }
    ExpectRect(BoxAt(0)->rect, Px(10, 10, 100, 100));
    ExpectRect(BoxAt(1)->rect, Px(150, 10, 250, 100));

    TQVXCommandUpdate other;
    // False means the command is not one the materials handle. A cancel command that is known but
    // disabled differs from that: it returns true and leaves enabled false.
    EXPECT_FALSE(view->Operations().materials->OnUpdateCommand(33226, &other));
    EXPECT_FALSE(view->Menu().OnCmdMsg(33226));
}

TEST_F(PageViewMaterialsTest, MissingFilesRefuse)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(100, 100, 200, 180), 1));
    OpenPage(*page);
    const QString missing = dir.filePath(QStringLiteral("gone.jpg"));
    EXPECT_FALSE(view->Operations().materials->ApplySlopyBorder(missing, At(150, 140)));
    EXPECT_EQ(placing.shownNumbers, std::vector<int>{41013});
    EXPECT_EQ(placing.shownTexts[0], QStringLiteral("41013:") + missing);

    QFile::remove(QDir(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)).filePath(QStringLiteral("BASE.png")));
    // The frame file exists this time and just the base is missing: the border is refused without
    // a second message, so the list of shown numbers stays at one.
    EXPECT_FALSE(view->Operations().materials->ApplySlopyBorder(frameImage, At(150, 140)));
    EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_NONE);
    EXPECT_EQ(placing.shownNumbers.size(), 1u);
}

TEST_F(PageViewMaterialsTest, BorderFilesUseTheirJpegFrameAndWorkCopies)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(100, 100, 200, 180), 1));
    OpenPage(*page);
    QImage reducedBase(23, 24, QImage::Format_ARGB32);
    reducedBase.fill(Qt::white);
    services.borderBaseImage = QImageToDibBuffer(reducedBase, 32, 1);
    materials.workCopies = true;
    const QString workCopy = dir.filePath(QStringLiteral("work-border.jpg"));
    ASSERT_TRUE(QFile::copy(frameImage, workCopy));
    // No border.sbd is written. Its frame is found as the JPEG of the same base name, border.jpg,
    // and the host then answers with the copy named work-border.jpg, which is the path the box
    // keeps.
    const QString borderFile = dir.filePath(QStringLiteral("border.sbd"));
    view->Session().SelectLayerObject(0, false);
    EXPECT_TRUE(view->Operations().materials->ApplySlopyBorderFile(borderFile));
    EXPECT_EQ(BoxAt(0)->framePath, workCopy);
    ASSERT_FALSE(materials.registered.isEmpty());
    EXPECT_EQ(materials.registered[0], frameImage + QLatin1Char('|') + workCopy + QStringLiteral("|1|picture"));
}

TEST_F(PageViewMaterialsTest, MountsBecomeTheBoardThroughTheProjectsCache)
{
    CProject project;
    materials.project = &project;
    const QString mount = dir.filePath(QStringLiteral("mount.png"));
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    ASSERT_TRUE(tile.save(mount));
    const QString cache = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    // Reads the folder anew on every call. The counts below rely on the cache folder being empty
    // when the test starts.
    auto cacheFiles = [&] { return QDir(cache).entryList(QDir::Files, QDir::Name); };

    OpenPage(*NewPage());
    const int states = history.GetStateCount();
    EXPECT_TRUE(view->Operations().materials->ApplyMount(mount));
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(Working()->board.path, mount);
    EXPECT_EQ(Working()->board.originalPath, mount);
    EXPECT_EQ(Working()->board.fromTemplate, 0);
    EXPECT_EQ(cacheFiles().size(), 1u);

    // A second page of the same size shares the cached board.
    view.reset();
    history.RemoveAll();
    OpenPage(*NewPage());
    EXPECT_TRUE(view->Operations().materials->ApplyMount(mount));
    EXPECT_EQ(cacheFiles().size(), 1u);

    // Another size writes a second file.
    view.reset();
    history.RemoveAll();
    base.pageWidth = 60000;
    OpenPage(*NewPage());
    EXPECT_TRUE(view->Operations().materials->ApplyMount(mount));
    const QStringList files = cacheFiles();
    ASSERT_EQ(files.size(), 2);
    for (const QString& name : files) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".jpg")));
        QFile file(QDir(cache).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // FF D8 are the two bytes a JPEG file starts with, so the PNG mount was really re-encoded
        // and not just copied under a .jpg name.
        EXPECT_EQ(file.read(2), QByteArray("\xFF\xD8", 2));
    }

    // Removing the mount, through the frame's forwarded request.
    PostAppMessage(view.get(), WM_QVX_REMOVEMOUNT);
    // Posting only queues the message; this delivers it at once, so the next check sees its effect
    // without running an event loop.
    QCoreApplication::sendPostedEvents(view.get());
    EXPECT_TRUE(Working()->board.path.isEmpty());

    // Without a project, or with a picture that cannot be read, nothing changes.
    materials.project = nullptr;
    EXPECT_FALSE(view->Operations().materials->ApplyMount(mount));
    materials.project = &project;
    EXPECT_FALSE(view->Operations().materials->ApplyMount(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_TRUE(Working()->board.path.isEmpty());
}

TEST_F(PageViewMaterialsTest, RemovingEmptyBoxesKeepsLockedOnesAndSoundGroups)
{
    auto page = NewPage();
    page->AddObject(Box(Px(10, 10, 50, 50)));                  // 0 empty, grouped with 1
    page->AddObject(Photo(Px(60, 10, 100, 50), 1));            // 1
    page->AddObject(Box(Px(10, 100, 50, 150)));                // 2 empty, locked
    page->AddObject(Box(Px(60, 100, 100, 150)));               // 3 empty, grouped with 4 and 5
    page->AddObject(Photo(Px(110, 100, 150, 150), 1));         // 4
    page->AddObject(Photo(Px(160, 100, 200, 150), 1));         // 5
    dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(2))->lockValue = 1;
    Group(*page, {0, 1});
    Group(*page, {3, 4, 5});
    OpenPage(*page);
    PostAppMessage(view.get(), WM_QVX_REMOVEEMPTYBOXES);
    QCoreApplication::sendPostedEvents(view.get());

    // Boxes 0 and 3 are gone, so the remaining ones move down: old 1 is now 0, the locked box 2 is
    // 1, and 4 and 5 are 2 and 3. The indices below follow that numbering.
    ASSERT_EQ(Working()->GetObjectCount(), 4);
    EXPECT_EQ(BoxAt(1)->lockValue, 1);
    // The pair lost a member and is gone; the trio keeps two.
    ASSERT_EQ(Working()->GetGroupCount(), 1);
    std::vector<CKD_LayerObjBase*> members;
    Working()->GetGroupAt(0)->CollectMembers(members);
    EXPECT_EQ(members, (std::vector<CKD_LayerObjBase*>{Working()->GetObjectAt(2), Working()->GetObjectAt(3)}));
}

TEST_F(PageViewMaterialsTest, DropsReachTheMaterials)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(100, 100, 200, 180), 1));
    OpenPage(*page);
    QStringList strings = MakeThumbDragPayload(THUMBDND_SLOPY, {frameImage});
    EXPECT_EQ(view->DropTarget().OnDrop(&strings, DROPEFFECT_COPY, DROPEFFECT_COPY, At(150, 140)),
              DROPEFFECT_COPY);
    EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_SLOPPYBORDER);
    strings = MakeThumbDragPayload(THUMBDND_STENCIL, {frameImage});
    // The drop effect is a copy here too, although ApplyStencil itself returns false for a mask it
    // has applied.
    EXPECT_EQ(view->DropTarget().OnDrop(&strings, DROPEFFECT_COPY, DROPEFFECT_COPY, At(150, 140)),
              DROPEFFECT_COPY);
    EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_MASK);
}

}  // namespace
