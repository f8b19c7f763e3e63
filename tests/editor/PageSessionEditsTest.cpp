// The edits of a page session without a widget: paste at the paste point from
// the current book's clipboard, pasting effects, deleting and clearing.

#include "PageSessionFixture.h"
#include "ui/ProgramCommands.h"

#include "model/CQVXBox.h"
#include "project/CProject.h"
#include "shared/CQVXFilterData.h"

#include "support/FakeObjectCommandHost.h"
#include "support/TestImages.h"

#include <QTemporaryDir>

namespace {

// The fixture's white base has 254 dpi: one clipboard pixel is 100 units.
constexpr double kUnitsPerClipboardPixel = 100.0;

// Page rectangles are in page units and clipboard rectangles in thousandths of a pixel, so the
// tests convert between them: a clipboard shape 100 pixels wide is 100000 in the clipboard and
// 10000 units on the page, which is 40 pixels of the fitted view.
class PageSessionEditsTest : public PageSessionTest {
protected:
    void OpenPage(const CQVXLayerManager& page)
    {
        // The host gets its book before Open hands the host to the new session, so the commands
        // find a clipboard from the start.
        host.book = &book;
        Open(page, &host);
    }
    int States() const { return history.GetStateCount(); }
    void SelectAll(std::initializer_list<int> indices, int current)
    {
        CKD_LayerSelection selection;
        for (int i : indices)
            selection.Set(i);
        // Sets the current object and the selected set together. The current one is not derived
        // from the indices, so the caller has to name it.
        session->RestoreSelectionState(current, selection);
    }
    // Clipboard lengths are thousandths of a pixel.
    static CKD_RectW Pixels(double left, double top, double right, double bottom)
    {
        return CKD_RectW(left * 1000, top * 1000, right * 1000, bottom * 1000);
    }
    // A clipboard entry in pixels at the page resolution.
    CKD_LayerObjBase* Buffer(std::unique_ptr<CKD_LayerObjBase> object)
    {
        // Taken before the move empties the pointer. The book owns the entry, so the result is
        // valid only while the entry stays in the clipboard.
        CKD_LayerObjBase* raw = object.get();
        book.clipboardObjects.push_back(std::move(object));
        return raw;
    }

    CProject book;
    CFakeObjectCommandHost host;
};

TEST_F(PageSessionEditsTest, PastingAtThePointKeepsPlacesUnlocksTopLevelCopiesAndLeavesTheClipboard)
{
    auto lockedShape = Shape(Pixels(10, 10, 110, 60));
    lockedShape->locked = 1;
    CKD_LayerObjBase* shapeEntry = Buffer(std::move(lockedShape));
    auto group = std::make_unique<CQVXGroupObject>();
    auto first = Shape(Pixels(200, 10, 300, 60));
    auto second = Shape(Pixels(310, 10, 400, 60));
    second->locked = 1;
    // Members are plain pointers, so the shapes are released; otherwise their owners would delete
    // them at the end of the test body while the group still pointed to them.
    group->members = {first.release(), second.release()};
    group->rect = Pixels(200, 10, 400, 60);
    Buffer(std::move(group));
    // The union of both entries. Its top left corner, (10, 10), is what lands on the paste point,
    // so each copy moves by its distance from that corner.
    book.clipboardBounds = Pixels(10, 10, 400, 60);

    auto page = NewPage();
    page->AddObject(Box(Px(300, 250, 350, 300)));
    OpenPage(*page);
    // Client point (103, 103), which the canvas maps back to 100 pixels of the page, or 25000
    // units each way.
    settings.pastePoint = At(100, 100);
    const double x = 100 * kUnitsPerPixel;
    const double y = 100 * kUnitsPerPixel;

    TQVXCommandUpdate update;
    ASSERT_TRUE(session->ObjectCommands().OnUpdateCommand(ID_QVX_PASTE_AT_POINT, &update));
    EXPECT_TRUE(update.enabled);
    const int states = States();
    EXPECT_TRUE(session->ObjectCommands().OnCmdMsg(ID_QVX_PASTE_AT_POINT));
    EXPECT_EQ(States(), states + 1);
    // The box, the pasted shape and the group's two members. The group itself is not counted as an
    // object.
    ASSERT_EQ(Working()->GetObjectCount(), 4);
    const auto* shape = dynamic_cast<const CQVX_LayerObject_Rectangle*>(Working()->GetObjectAt(1));
    ASSERT_NE(shape, nullptr);
    EXPECT_DOUBLE_EQ(shape->rect.left, x);
    EXPECT_DOUBLE_EQ(shape->rect.top, y);
    // 25000 + 100 * 100 = 35000: the size is converted from clipboard pixels as well as the place.
    EXPECT_DOUBLE_EQ(shape->rect.right, x + 100 * kUnitsPerClipboardPixel);
    EXPECT_EQ(shape->locked, 0);
    ASSERT_EQ(Working()->GetGroupCount(), 1);
    // Copies go on top in clipboard order: the shape at 1, the members at 2 and 3. This one
    // started at 310, 300 from the corner, so its left is 25000 + 30000 = 55000.
    const auto* member = dynamic_cast<const CQVX_LayerObject_Rectangle*>(Working()->GetObjectAt(3));
    EXPECT_DOUBLE_EQ(member->rect.left, x + 300 * kUnitsPerClipboardPixel);
    EXPECT_EQ(member->locked, 1);
    EXPECT_DOUBLE_EQ(Working()->GetGroupAt(0)->rect.left, x + 190 * kUnitsPerClipboardPixel);
    // The shape and both members are selected; the box that was there before is not.
    EXPECT_EQ(session->GetSelection().Count(), 3);

    // The clipboard is as it was.
    EXPECT_EQ(shapeEntry->rect.left, 10000);
    EXPECT_EQ(static_cast<CQVX_LayerObject_Rectangle*>(shapeEntry)->locked, 1);
    EXPECT_EQ(book.clipboardObjects.size(), 2u);
}

TEST_F(PageSessionEditsTest, PastingPastALimitShowsItsMessageAndAddsNothing)
{
    auto page = NewPage();
    for (int i = 0; i < 254; ++i)
        page->AddObject(Shape(Px(1, 1, 2, 2)));
    OpenPage(*page);
    Buffer(Shape(Pixels(0, 0, 10, 10)));
    Buffer(Shape(Pixels(20, 0, 30, 10)));
    const int states = States();
    session->Edits().OnPasteAtPoint();
    // 254 objects and two entries would make 256. The paste is refused as a whole, with one
    // message and no state.
    EXPECT_EQ(host.messages, std::vector<int>{30007});
    EXPECT_EQ(States(), states);
    EXPECT_EQ(Working()->GetObjectCount(), 254);

    // Without a paste point nothing happens.
    settings.hasBook = false;
    // One entry stays in the clipboard, so it is the lack of a paste point, not an empty
    // clipboard, that this step tries.
    book.clipboardObjects.pop_back();
    session->Edits().OnPasteAtPoint();
    EXPECT_EQ(Working()->GetObjectCount(), 254);
}

TEST_F(PageSessionEditsTest, PastedEffectsReachOnlyUnlockedTargetsOfTheSourcesKind)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    // Fatal, since the boxes below name this photo as their image.
    ASSERT_TRUE(WriteTestJpeg(photo, 20, 20));
    auto page = NewPage();
    for (int i = 0; i < 3; ++i) {
        auto box = Box(Px(10 + 60 * i, 10, 50 + 60 * i, 50));
        box->hasImage = 1;
        box->path = box->originalPath = photo;
        // A tone with a value that is easy to recognise, to show later that pasting neither
        // removed nor reset it.
        box->colorTone = std::make_unique<CQVXFilterData>();
        box->colorTone->exposure = 7;
        page->AddObject(std::move(box));
    }
    // Boxes lock through lockValue, where shapes use locked. It is set before the page is pushed,
    // so the session's copy has it.
    static_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(2))->lockValue = 1;
    page->AddObject(Shape(Px(200, 10, 240, 50)));
    OpenPage(*page);

    CQVX_LayerObject_Box source;
    source.keyLineWidth = 5;
    source.keyLineColor = 0xFF0000FF;
    // The locked box and the rectangle are selected on purpose: leaving them out is up to
    // PasteEffects, not to the selection.
    SelectAll({0, 1, 2, 3}, 0);
    const int states = States();
    session->Edits().PasteEffects(source);
    EXPECT_EQ(States(), states + 1);
    for (int i = 0; i < 3; ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(Working()->GetObjectAt(i));
        // Boxes 0 and 1 take the source's 5; the locked box 2 keeps its 0.
        EXPECT_EQ(box->keyLineWidth, i < 2 ? 5 : 0) << i;
        // A source without colour tone leaves the targets' tone.
        ASSERT_NE(box->colorTone, nullptr);
        EXPECT_EQ(box->colorTone->exposure, 7);
    }

    // A rectangle source with only boxes selected changes nothing.
    SelectAll({0, 1}, 0);
    CQVX_LayerObject_Rectangle rectangle;
    session->Edits().PasteEffects(rectangle);
    // Still measured from the count before the first paste, so the second one added no state.
    EXPECT_EQ(States(), states + 1);
}

} // namespace
