// The object and page commands of a page view's session: lock, fix box, illustration and
// explanation marks, the output commands it hands to the main frame,
// rasterizing texts and refreshing linked images whose files changed.

#include "PageViewFixture.h"
#include "ui/ProgramCommands.h"

#include "model/CQVXBox.h"
#include "project/CProject.h"

#include "support/FakeObjectCommandHost.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs a command through the view's menu or straight on the session's object commands, then checks
// the working page and how many states the history gained: a command that changes something adds
// one, a command that is skipped or refused adds none. The fake host records what the view passes
// on to the main frame and which messages it shows. The refresh test goes through the view itself
// and a temporary JPEG whose file time it sets by hand.
class PageViewObjectCommandsTest : public PageViewTest {
protected:
    void OpenPage(const CQVXLayerManager& page)
    {
        // The host is passed by address, so a test can still change it after the page is open, as
        // the JPEG export check does. The book and the host belong to the fixture and outlive the
        // test body.
        host.book = &book;
        roles.objectCommandHost = &host;
        Open(page);
    }
    int States() const { return history.GetStateCount(); }
    void SelectAll(std::initializer_list<int> indices, int current)
    {
        CKD_LayerSelection selection;
        for (int i : indices)
            selection.Set(i);
        view->Session().RestoreSelectionState(current, selection);
    }
    const CQVX_LayerObject_Box* BoxAt(int index) const
    {
        return dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(index));
    }
    static std::unique_ptr<CQVX_LayerObject_Box> TemplateBox(CKD_RectW rect, int movable, int hasImage)
    {
        auto box = Box(rect);
        box->hasImage = hasImage;
        box->path = box->originalPath = hasImage ? QStringLiteral("photo.jpg") : QString();
        box->templateBox = std::make_unique<CQVXBox>();
        box->templateBox->movable = movable;
        return box;
    }

    CProject book;
    CFakeObjectCommandHost host;
};

TEST_F(PageViewObjectCommandsTest, LockAndFixBoxFlipEachObjectAndCommitOnlyAChange)
{
    auto page = NewPage();
    auto locked = Shape(Px(10, 10, 50, 50));
    locked->locked = 1;
    page->AddObject(std::move(locked));
    page->AddObject(Shape(Px(60, 10, 100, 50)));
    page->AddObject(TemplateBox(Px(110, 10, 150, 50), 0, 1));
    page->AddObject(TemplateBox(Px(160, 10, 200, 50), 1, 1));
    page->AddObject(Text(Px(210, 10, 250, 50)));
    page->AddObject(Shape(Px(260, 10, 300, 50)));
    page->AddObject(Shape(Px(310, 10, 350, 50)));
    Group(*page, {5, 6});
    OpenPage(*page);

    SelectAll({0, 1}, 0);
    TQVXCommandUpdate update;
    ASSERT_TRUE(view->Session().ObjectCommands().OnUpdateCommand(ID_QVX_LOCK_OBJECT, &update));
    EXPECT_TRUE(update.enabled);
    EXPECT_TRUE(update.checked);
    int states = States();
    view->Menu().OnCmdMsg(ID_QVX_LOCK_OBJECT);
    EXPECT_EQ(States(), states + 1);
    // Each object is flipped by itself: the locked one opens and the open one locks. They are not
    // brought to one common value.
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Rectangle*>(Working()->GetObjectAt(0))->locked, 0);
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Rectangle*>(Working()->GetObjectAt(1))->locked, 1);

    // Members of one group: nothing to toggle, nothing committed.
    SelectAll({5, 6}, 5);
    ASSERT_TRUE(view->Session().ObjectCommands().OnUpdateCommand(ID_QVX_LOCK_OBJECT, &update));
    // The variable still holds enabled as true from the query above, so false here was really
    // written by this call.
    EXPECT_FALSE(update.enabled);
    states = States();
    view->Session().ObjectCommands().OnLockObject();
    EXPECT_EQ(States(), states);

    const struct {
        const char* name;
        std::initializer_list<int> selected;
        int expected;
    } fixes[] = {{"fixed first", {2, 3}, 1}, {"a text first", {4, 2, 3}, 0}};
    // Unlike the lock, the selected boxes get one value, the opposite of the first box's. Case
    // one: box 2 goes from 0 to 1 and box 3 stays at 1. Case two starts from that state with both
    // at 1, so both go to 0, and the leading object, which is no box, is passed over.
    for (const auto& c : fixes) {
        SelectAll(c.selected, *c.selected.begin());
        view->Menu().OnCmdMsg(ID_QVX_FIX_BOX);
        EXPECT_EQ(BoxAt(2)->templateBox->movable, c.expected) << c.name;
        EXPECT_EQ(BoxAt(3)->templateBox->movable, c.expected) << c.name;
    }
}

TEST_F(PageViewObjectCommandsTest, IllustrationDropsTheBorderAndExplanationDissolvesTheGroup)
{
    auto page = NewPage();
    auto bordered = TemplateBox(Px(10, 10, 50, 50), 0, 1);
    bordered->frameKind = FRAMEKIND_SLOPPYBORDER;
    bordered->framePath = QStringLiteral("border.jpg");
    page->AddObject(std::move(bordered));
    page->AddObject(Shape(Px(110, 10, 150, 50)));
    // Texts stay on top: the text is object 2.
    page->AddObject(Text(Px(60, 10, 100, 50)));
    Group(*page, {1, 2});
    OpenPage(*page);

    SelectAll({0}, 0);
    int states = States();
    view->Menu().OnCmdMsg(ID_QVX_ILLUSTRATION_IMAGE);
    EXPECT_EQ(States(), states + 1);
    EXPECT_EQ(BoxAt(0)->illustration, 1);
    EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_NONE);
    EXPECT_TRUE(BoxAt(0)->framePath.isEmpty());
    EXPECT_EQ(BoxAt(0)->templateBox->movable, 1);
    view->Session().ObjectCommands().OnIllustrationImage();
    EXPECT_EQ(BoxAt(0)->illustration, 0);
    // Switching the mark off does not bring the border back: its path was cleared when the mark
    // was set.
    EXPECT_EQ(BoxAt(0)->frameKind, FRAMEKIND_NONE);

    // A shape alone is skipped: no state.
    SelectAll({1}, 1);
    states = States();
    view->Session().ObjectCommands().OnIllustrationImage();
    EXPECT_EQ(States(), states);

    SelectAll({2}, 2);
    view->Menu().OnCmdMsg(ID_QVX_EXPLANATION_OBJECT);
    // The baseline is still the one from before the skipped shape, which added nothing, so marking
    // the text and dissolving its group together make one state.
    EXPECT_EQ(States(), states + 1);
    const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(Working()->GetObjectAt(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->description, 1);
    EXPECT_EQ(Working()->GetGroupCount(), 0);
    EXPECT_FALSE(view->GetSelection().Any());
}

TEST_F(PageViewObjectCommandsTest, OutputCommandsAreSentToTheMainFrame)
{
    auto page = NewPage();
    OpenPage(*page);
    const std::pair<UINT, UINT> forwarded[] = {{ID_QVX_PAGE_OUTPUT_BOX, ID_QVX_OUTPUT_BOX},
                                               {ID_QVX_PAGE_OUTPUT_GUIDELINES, ID_QVX_OUTPUT_GUIDELINES},
                                               {ID_QVX_PAGE_OUTPUT_PAGE_DATA, ID_QVX_OUTPUT_PAGE_DATA},
                                               {ID_QVX_PAGE_SAVE_TEMPLATE, ID_QVX_SAVE_PAGE_TEMPLATE},
                                               {ID_QVX_PAGE_REPLACE_PAGE_DATA, ID_QVX_REPLACE_PAGE_DATA},
                                               {ID_QVX_PAGE_IMAGE_LINK_LIST, ID_QVX_IMAGE_LINK_LIST},
                                               {ID_QVX_PAGE_OUTPUT_JPEG_HIGH, ID_QVX_OUTPUT_JPEG_HIGH},
                                               {ID_QVX_PAGE_OUTPUT_JPEG_LOW, ID_QVX_OUTPUT_JPEG_LOW}};
    for (const auto& [command, frameCommand] : forwarded) {
        // Cleared for each command, so the one-element list shows that exactly one command went
        // out. Sent and posted commands are recorded in separate lists.
        host.sent.clear();
        EXPECT_TRUE(view->Menu().OnCmdMsg(command));
        EXPECT_EQ(host.sent, std::vector<UINT>{frameCommand}) << command;
    }
    const std::pair<UINT, UINT> posted[] = {{ID_QVX_COPY_OBJECTS, ID_QVX_EDIT_COPY},
                                            {ID_QVX_CUT_OBJECTS, ID_QVX_EDIT_CUT},
                                            {ID_QVX_PASTE_EFFECTS, ID_QVX_EDIT_PASTE_EFFECTS}};
    for (const auto& [command, frameCommand] : posted) {
        host.posted.clear();
        EXPECT_TRUE(view->Menu().OnCmdMsg(command));
        EXPECT_EQ(host.posted, std::vector<UINT>{frameCommand}) << command;
    }
    TQVXCommandUpdate update;
    ASSERT_TRUE(view->Session().ObjectCommands().OnUpdateCommand(ID_QVX_PAGE_OUTPUT_BOX, &update));
    // The same command went through OnCmdMsg above, so routing does not look at this state;
    // whoever shows the menu has to ask for it.
    EXPECT_FALSE(update.enabled);
    ASSERT_TRUE(view->Session().ObjectCommands().OnUpdateCommand(ID_QVX_PAGE_OUTPUT_JPEG_HIGH, &update));
    EXPECT_FALSE(update.enabled);
    host.jpegExport = true;
    ASSERT_TRUE(view->Session().ObjectCommands().OnUpdateCommand(ID_QVX_PAGE_OUTPUT_JPEG_LOW, &update));
    EXPECT_TRUE(update.enabled);
}

TEST_F(PageViewObjectCommandsTest, RasterizingRefusesPastThePictureLimitAndPutsBoxesInTheTextsPlaces)
{
    auto full = NewPage();
    // 99 boxes and the two selected texts would make 101 boxes, one for each text. That is past
    // the limit, so neither text is converted: no state is added and the 101 objects stay.
    for (int i = 0; i < 99; ++i)
        full->AddObject(Box(Px(1, 1, 2, 2)));
    full->AddObject(Text(Px(10, 10, 100, 50)));
    full->AddObject(Text(Px(10, 60, 100, 100)));
    OpenPage(*full);
    SelectAll({99, 100}, 99);
    int states = States();
    view->Menu().OnCmdMsg(ID_QVX_RASTERIZE);
    EXPECT_EQ(host.messages, std::vector<int>{30045});
    EXPECT_EQ(States(), states);
    EXPECT_EQ(Working()->GetObjectCount(), 101);
    view.reset();
    history.RemoveAll();

    auto page = NewPage();
    page->AddObject(Box(Px(300, 200, 350, 250)));
    auto text = Text(Px(100, 60, 200, 100));
    text->text = QStringLiteral("Hello");
    text->textColor = 0xFF000000;
    text->angle = 20.0;
    text->locked = 1;
    page->AddObject(std::move(text));
    page->AddObject(Shape(Px(300, 10, 350, 50)));
    Group(*page, {1, 2});
    OpenPage(*page);
    states = States();
    EXPECT_TRUE(view->Session().ObjectCommands().RasterizeTextObjects(true));
    EXPECT_EQ(States(), states + 1);
    ASSERT_EQ(Working()->GetObjectCount(), 3);
    const CQVX_LayerObject_Box* box = nullptr;
    int boxIndex = -1;
    // Object 0 is the box that was there from the start. The new box is searched for among the
    // other two because texts are kept above shapes, so its index does not follow from the order
    // of adding.
    for (int i = 1; i < 3; ++i) {
        if (const auto* b = BoxAt(i)) {
            box = b;
            boxIndex = i;
        }
    }
    ASSERT_NE(box, nullptr);
    // Just the centre is compared: the text ran from 100 to 200 and from 60 to 100 pixels, which
    // puts it at 150, 80. The angle stays a property of the box, and the lock moves from locked to
    // lockValue.
    EXPECT_NEAR((box->rect.left + box->rect.right) / 2, 150 * kUnitsPerPixel, 1e-6);
    EXPECT_NEAR((box->rect.top + box->rect.bottom) / 2, 80 * kUnitsPerPixel, 1e-6);
    EXPECT_DOUBLE_EQ(box->angle, 20.0);
    EXPECT_EQ(box->lockValue, 1);
    EXPECT_EQ(Working()->FindGroupOfObject(box), 0);
    EXPECT_TRUE(view->GetSelection().IsSet(boxIndex));
    EXPECT_EQ(view->GetSelection().Count(), 1);
}

TEST_F(PageViewObjectCommandsTest, RefreshReloadsChangedFilesAndTakesBackFilesThatReturn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(WriteTestJpeg(file, 40, 20));
    const QDateTime stored(QDate(2026, 3, 1), QTime(12, 0, 0));
    // Setting a file time needs the file open. An ASSERT in here leaves just the lambda, not the
    // test.
    auto setTime = [&](const QDateTime& time) {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(time, QFileDevice::FileModificationTime));
    };
    setTime(stored);
    auto page = NewPage();
    auto box = Box(Px(100, 100, 200, 150));
    box->hasImage = 1;
    box->path = box->originalPath = file;
    box->imageFileTime = stored;
    // Trimmed: a file that comes back is fitted afresh.
    box->magnificationX = box->magnificationY = 2.0;
    box->imageOffsetX = -500.0;
    page->AddObject(std::move(box));
    OpenPage(*page);
    ASSERT_NE(BoxAt(0)->picture, nullptr);
    const int states = States();
    auto modified = [&] { return frame.Count(CFakeViewFrame::Call::BookModified); };

    // A difference of 200 ms does not count as a changed file, while the two seconds set further
    // down do.
    setTime(stored.addMSecs(200));
    view->RefreshLinkedImages(dir.path());
    EXPECT_EQ(modified(), 0);
    // A folder named in another case is another folder.
    setTime(stored.addSecs(2));
    view->RefreshLinkedImages(dir.path().toUpper());
    EXPECT_EQ(modified(), 0);

    view->RefreshLinkedImages(dir.path());
    EXPECT_EQ(modified(), 1);
    // A reload marks the book as modified but adds no history state, unlike the file that returns
    // further down.
    EXPECT_EQ(States(), states);
    EXPECT_EQ(BoxAt(0)->imageFileTime, stored.addSecs(2));
    EXPECT_NE(BoxAt(0)->picture, nullptr);

    ASSERT_TRUE(QFile::remove(file));
    view->RefreshLinkedImages(dir.path());
    EXPECT_EQ(BoxAt(0)->picture, nullptr);
    // The picture is dropped, while the path and the image flag stay; without the path the file
    // could not be recognised when it comes back.
    EXPECT_EQ(BoxAt(0)->originalPath, file);
    EXPECT_EQ(BoxAt(0)->hasImage, 1);

    ASSERT_TRUE(WriteTestJpeg(file, 40, 20));
    setTime(stored.addSecs(10));
    view->RefreshLinkedImages(dir.path());
    EXPECT_EQ(States(), states + 1);
    // One for the reload and one for the return: the vanished file did not mark the book.
    EXPECT_EQ(modified(), 2);
    const CQVX_LayerObject_Box* back = BoxAt(0);
    EXPECT_NE(back->picture, nullptr);
    EXPECT_EQ(back->magnificationX, 1.0);
    // A 2:1 photo in a 2:1 box fills it, centred.
    EXPECT_NEAR(back->imageOffsetX, 0.0, 1e-6);
    EXPECT_NEAR(back->imageOffsetY, 0.0, 1e-6);
}

} // namespace
