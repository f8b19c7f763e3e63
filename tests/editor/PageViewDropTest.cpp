// The page view as a drop target: reading the strings of the first accepted
// format, the effects offered per drag kind, the mark on the box a single
// photo would fill, and the dispatch of a drop to the placing operations.

#include "PageViewFixture.h"

#include "editor/DropDispatch.h"
#include "editor/PhotoPlacing.h"
#include "editor/QVXDropTarget_MultiFormat.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/DragDrop.h"
#include "platform/DragObjectRegistry.h"

#include "support/FakePlacingHost.h"
#include "support/TestImages.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// Drives the view's drop target with string lists, as a drag would deliver them, and checks the
// returned effect, the working page, the mark and what the fake host recorded. A test opens its
// page through OpenPage, then hovers with Over and releases with Drop. Lists from
// MakeThumbDragPayload carry a drag kind, while bare path lists stand for a shell drag. The
// modifier keys reach a hover as an argument, but a drop through keyState, which the key query
// reads.
class PageViewDropTest : public PageViewTest {
public:
    QString Photo(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteTestJpeg(path, 200, 100));
        return path;
    }

    void OpenPage(const CQVXLayerManager& page)
    {
        // The roles are filled in before Open. The key query reads keyState at the time of the
        // call, so a test can press or release Ctrl after the page is open.
        roles.placing = host.Services();
        roles.dropHost = &host;
        roles.keyStateQuery = [this] { return keyState; };
        Open(page);
    }

    static std::unique_ptr<CQVX_LayerObject_Box> FilledBox(CKD_RectW rect, int illustration = 0)
    {
        auto box = Box(rect);
        box->hasImage = 1;
        // No test writes old.jpg; the name serves to tell a box that kept its photo from one that
        // took the dropped one.
        box->path = QStringLiteral("old.jpg");
        box->illustration = illustration;
        return box;
    }

    DWORD Over(const QStringList& payload, POINT at, DWORD keys = 0)
    {
        QStringList strings = payload;
        return view->DropTarget().OnDragOver(&strings, keys, at);
    }
    DWORD Drop(const QStringList& payload, POINT at, DWORD effect = DROPEFFECT_COPY)
    {
        QStringList strings = payload;
        return view->DropTarget().OnDrop(&strings, effect, DROPEFFECT_COPY | DROPEFFECT_MOVE, at);
    }

    QTemporaryDir dir;
    CFakePlacingHost host;
    DWORD keyState = 0;
};

TEST_F(PageViewDropTest, EveryKindIsOfferedAndDispatchedAsItsTableSays)
{
    OpenPage(*NewPage());
    const QString photo = Photo("a.jpg");
    // One guide line goes into the set, so the final count of 1 proves that the set behind the
    // token reached the page. The token is scoped to the whole test and stays valid through the
    // loop.
    TQVXGuideLineSet set;
    set.lines.push_back(TQVXGuideLine{});
    CScopedDragToken setToken(&set);
    const QString setText = CDragObjectRegistry::TokenText(setToken.Token());

    struct Case {
        int kind;
        QString item;
        DWORD over;
        DWORD drop;
        int newObjects;
    };
    const QString none = QStringLiteral("x");
    const Case cases[] = {
        {THUMBDND_IMAGEFILE, photo, DROPEFFECT_COPY, DROPEFFECT_COPY, 1},
        {THUMBDND_GUIDE_LINE, setText, DROPEFFECT_COPY, DROPEFFECT_COPY, 0},
        {THUMBDND_PAGE, none, DROPEFFECT_NONE, DROPEFFECT_NONE, 0},
        {THUMBDND_ILLUST, photo, DROPEFFECT_COPY, DROPEFFECT_COPY, 1},
        {THUMBDND_PAGE_TEMPLATE, QStringLiteral("t.qvxpt"), DROPEFFECT_COPY, DROPEFFECT_COPY, 0},
        {THUMBDND_ORG, photo, DROPEFFECT_COPY, DROPEFFECT_COPY, 1},
        {THUMBDND_ORG_PACE, none, DROPEFFECT_NONE, DROPEFFECT_NONE, 0},
        {THUMBDND_ORG_PACE_CELL, none, DROPEFFECT_NONE, DROPEFFECT_NONE, 0},
        {THUMBDND_AUTO, none, DROPEFFECT_NONE, DROPEFFECT_NONE, 0},
        {THUMBDND_SELVARO, photo, DROPEFFECT_COPY, DROPEFFECT_COPY, 1},
    };
    int step = 0;
    // All cases share one page. step also rises for refused kinds, so the drops land at x = 5, 95,
    // 185 and on to 815, all at y = 250, while the hover stays at (5, 5).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QStringList payload = MakeThumbDragPayload(c.kind, {c.item});
        EXPECT_EQ(Over(payload, At(5, 5)), c.over);
        const int before = Working()->GetObjectCount();
        // Each drop lands clear of the boxes placed before.
        EXPECT_EQ(Drop(payload, At(5 + 90 * step++, 250)), c.drop);
        EXPECT_EQ(Working()->GetObjectCount() - before, c.newObjects);
    }
    // A page without guide lines counts as 0. Object 1, looked at last, is the illustration: the
    // image file became object 0 and the two kinds between them added none.
    EXPECT_EQ(Working()->GetGuideLines() ? Working()->GetGuideLines()->lines.size() : 0u, 1u);
    ASSERT_EQ(host.pageTemplates.size(), 1u);
    EXPECT_EQ(host.pageTemplates[0], QStringList{QStringLiteral("t.qvxpt")});
    // Illustrations were placed as such.
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(1))->illustration, 1);
}

TEST_F(PageViewDropTest, ShellListsGiveOnlyTheirPhotosAndMovesAreRefused)
{
    OpenPage(*NewPage());
    // The upper-case extension must still count as a photo. notes.txt is just a name and is never
    // written.
    const QString photo = Photo("X.JPG");
    const QString text = dir.filePath("notes.txt");
    EXPECT_EQ(Drop({text}, At(10, 10)), DROPEFFECT_NONE);
    EXPECT_EQ(Over({text}, At(10, 10)), DROPEFFECT_NONE);
    // The list holds a usable photo, so it is the move that is refused; the same list dropped as a
    // copy places exactly one box.
    EXPECT_EQ(Drop({text, photo}, At(10, 10), DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_EQ(Working()->GetObjectCount(), 0);
    EXPECT_EQ(Drop({text, photo}, At(10, 10)), DROPEFFECT_COPY);
    ASSERT_EQ(Working()->GetObjectCount(), 1);
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(0))->path, photo);
    EXPECT_TRUE(host.shownNumbers.empty());
}

TEST_F(PageViewDropTest, MarksFollowASinglePhotoAndCtrlKeepsTheFirst)
{
    // The order of adding fixes the indices the marks are compared with: A is 0, B is 1, the
    // illustration 2 and the empty box 3.
    auto page = NewPage();
    page->AddObject(FilledBox(Px(10, 10, 110, 110)));      // A
    page->AddObject(FilledBox(Px(200, 10, 300, 110)));     // B
    page->AddObject(FilledBox(Px(10, 200, 110, 300), 1));  // an illustration
    page->AddObject(Box(Px(200, 200, 300, 300)));          // empty
    OpenPage(*page);
    const QString photo = Photo("p.jpg");
    const QStringList one = MakeThumbDragPayload(THUMBDND_IMAGEFILE, {photo});
    const QStringList two = MakeThumbDragPayload(THUMBDND_IMAGEFILE, {photo, photo});

    QStringList enter = one;
    // Entering over A offers a copy but sets no mark yet; that takes a hover with a single photo.
    EXPECT_EQ(view->DropTarget().OnDragEnter(&enter, 0, At(60, 60)), DROPEFFECT_COPY);
    EXPECT_EQ(view->GetDropMarkIndex(), -1);
    EXPECT_EQ(Over(two, At(60, 60)), DROPEFFECT_COPY);
    EXPECT_EQ(view->GetDropMarkIndex(), -1);
    EXPECT_EQ(Over(one, At(60, 60)), DROPEFFECT_COPY);
    EXPECT_EQ(view->GetDropMarkIndex(), 0);
    EXPECT_EQ(Over(one, At(250, 250)), DROPEFFECT_COPY);  // empty box: the mark stays
    EXPECT_EQ(view->GetDropMarkIndex(), 0);
    EXPECT_EQ(Over(one, At(60, 250)), DROPEFFECT_NONE);   // onto an illustration
    EXPECT_EQ(Over(one, At(250, 60), MK_CONTROL), DROPEFFECT_COPY);
    EXPECT_EQ(view->GetDropMarkIndex(), 0);

    // Released over B with Ctrl: A takes the photo.
    keyState = MK_CONTROL;
    // OnDrop has no key argument, so Ctrl comes from keyState here. The count stays at 4 because
    // the photo replaces the one in A instead of making a new box.
    EXPECT_EQ(Drop(one, At(250, 60)), DROPEFFECT_COPY);
    EXPECT_EQ(Working()->GetObjectCount(), 4);
    keyState = 0;
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(0))->path, photo);
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(1))->path, QStringLiteral("old.jpg"));
    EXPECT_EQ(view->GetDropMarkIndex(), -1);

    EXPECT_EQ(Over(one, At(250, 60)), DROPEFFECT_COPY);
    EXPECT_EQ(view->GetDropMarkIndex(), 1);
    view->DropTarget().OnDragLeave();
    EXPECT_EQ(view->GetDropMarkIndex(), -1);
}

TEST_F(PageViewDropTest, OrganizerPhotosLandOnlyOnTheOrganizersPage)
{
    OpenPage(*NewPage());
    const QStringList payload = MakeThumbDragPayload(THUMBDND_ORG, {Photo("o.jpg")});
    host.activePage = QStringLiteral("P1");
    host.organizerPage = QStringLiteral("P2");
    // The active page is P1 and the organizer's is P2, so the photo is refused. With p1 it is
    // taken: the ids are compared without regard to case.
    EXPECT_EQ(Over(payload, At(10, 10)), DROPEFFECT_NONE);
    host.organizerPage = QStringLiteral("p1");
    EXPECT_EQ(Over(payload, At(10, 10)), DROPEFFECT_COPY);
}

TEST_F(PageViewDropTest, ObjectKindsNeedALiveTokenOfThisProcess)
{
    OpenPage(*NewPage());
    TQVXGuideLineSet set;
    set.lines.push_back(TQVXGuideLine{});
    QString tokenText;
    {
        // The token ends with this block while its text lives on, which gives the drop below a
        // token that no longer stands for an object.
        CScopedDragToken token(&set);
        tokenText = CDragObjectRegistry::TokenText(token.Token());
    }
    const QStringList payload = MakeThumbDragPayload(THUMBDND_GUIDE_LINE, {tokenText});
    std::unique_ptr<QMimeData> data(CreateThumbDragData(payload));
    // Another process marks its data with its own origin.
    data->setData(QStringLiteral("application/x-qvx-drag-origin"), "another process");
    // A file URL is offered as well: the reader must give nothing at all rather than fall back on
    // it.
    data->setUrls({QUrl::fromLocalFile(dir.filePath("a.jpg"))});
    QStringList strings;
    view->DropTarget().Target()->GetDroppedFiles(data.get(), strings);
    EXPECT_TRUE(strings.isEmpty());

    const int states = history.GetStateCount();
    EXPECT_EQ(Drop(payload, At(10, 10)), DROPEFFECT_NONE);
    EXPECT_EQ(history.GetStateCount(), states);
}

TEST_F(PageViewDropTest, TheFirstAcceptedFormatWins)
{
    OpenPage(*NewPage());
    const QString photo = Photo("a.jpg");
    // The payload and the URL name different photos, so the strings show which format was read.
    std::unique_ptr<QMimeData> data(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_ILLUST, {photo})));
    data->setUrls({QUrl::fromLocalFile(dir.filePath("other.jpg"))});
    QStringList strings;
    EXPECT_EQ(view->DropTarget().Target()->GetDroppedFiles(data.get(), strings), 2);
    EXPECT_EQ(strings, MakeThumbDragPayload(THUMBDND_ILLUST, {photo}));

    QMimeData shell;
    shell.setUrls({QUrl::fromLocalFile(photo)});
    strings.clear();
    view->DropTarget().Target()->GetDroppedFiles(&shell, strings);
    EXPECT_EQ(strings, QStringList{photo});
}

}  // namespace
