// The object clipboard in pixels at the page resolution, deleting entries by
// index, and page copy and paste through the page copy file.

#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"

#include "support/FullDisk.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include <gtest/gtest.h>

namespace {

QString CopyFile() { return GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/CopyCache.tmp"); }

// 25,400 thousandths of a millimetre are 300 pixels at 300 dpi; the pixel
// unit counts thousandths of a pixel.
constexpr double kInch = 25400;
// One pixel in clipboard units, so an inch at 300 dpi becomes 300 * kPx = 300000.
constexpr double kPx = 1000;

class ClipboardTest : public CProjectTest {
protected:
    // The cast is unchecked: the page's current state has to be a layer manager. The result may be
    // null, so callers test it before use.
    const CQVXLayerManager* Current(int page) const
    {
        return static_cast<const CQVXLayerManager*>(project->GetCurrentState(page));
    }
};

TEST_F(ClipboardTest, AGroupOfATextAndALineBecomesOneEntryInPixels)
{
    CQVX_LayerObject_Text text;
    text.rect = CKD_RectW(0, kInch, kInch, 2 * kInch);
    text.text = QStringLiteral("T");
    CQVX_LayerObject_Line line;
    line.beginX = kInch;
    line.endX = 2 * kInch;
    line.endY = kInch / 2;
    line.width = 254; // 3 pixels
    CQVXGroupObject group;
    // The group holds plain pointers to objects on this stack, so the clipboard needs copies of
    // its own; the check below that the first member is another object guards this.
    group.members = {&text, &line};
    group.rect = CKD_RectW(0, 0, 2 * kInch, 2 * kInch);

    // The group goes in as one entry with its members inside it, and the conversion has to reach
    // the members as well as the group's own bounds.
    project->AddClipboardObject(&group, 300);
    ASSERT_EQ(project->clipboardObjects.size(), 1u);
    const auto* copy = dynamic_cast<const CQVXGroupObject*>(project->clipboardObjects[0].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->rect.right, 600 * kPx);
    ASSERT_EQ(copy->members.size(), 2u);
    EXPECT_NE(copy->members[0], &text);
    const auto* textCopy = dynamic_cast<const CQVX_LayerObject_Text*>(copy->members[0]);
    ASSERT_NE(textCopy, nullptr);
    EXPECT_DOUBLE_EQ(textCopy->rect.top, 300 * kPx);
    EXPECT_DOUBLE_EQ(textCopy->rect.bottom, 600 * kPx);
    const auto* lineCopy = dynamic_cast<const CQVX_LayerObject_Line*>(copy->members[1]);
    ASSERT_NE(lineCopy, nullptr);
    EXPECT_DOUBLE_EQ(lineCopy->beginX, 300 * kPx);
    EXPECT_DOUBLE_EQ(lineCopy->endX, 600 * kPx);
    // Half an inch is 12700, and 12700 * 300 / 25400 = 150 pixels.
    EXPECT_DOUBLE_EQ(lineCopy->endY, 150 * kPx);
    // The line width is converted like the coordinates: 254 * 300 / 25400 = 3 pixels, which is
    // 3000 in thousandths.
    EXPECT_EQ(lineCopy->width, 3000);

    // A line alone is converted the same way.
    project->AddClipboardObject(&line, 300);
    ASSERT_EQ(project->clipboardObjects.size(), 2u);
    const auto* single = dynamic_cast<const CQVX_LayerObject_Line*>(project->clipboardObjects[1].get());
    ASSERT_NE(single, nullptr);
    EXPECT_DOUBLE_EQ(single->endX, 600 * kPx);
    EXPECT_EQ(single->width, 3000);

    project->ClearClipboard();
    EXPECT_TRUE(project->clipboardObjects.empty());
}

TEST_F(ClipboardTest, TheFirstBoundsAfterZeroingAreTakenAsTheyAre)
{
    project->ClearClipboard();
    // A plain union with the zeroed bounds would pull left and top to 0; the first rectangle has
    // to replace them, which leaves both at 300 pixels.
    project->ExtendClipboardBounds(CKD_RectW(kInch, kInch, 2 * kInch, 2 * kInch), 300);
    EXPECT_DOUBLE_EQ(project->clipboardBounds.left, 300 * kPx);
    EXPECT_DOUBLE_EQ(project->clipboardBounds.top, 300 * kPx);
    EXPECT_DOUBLE_EQ(project->clipboardBounds.right, 600 * kPx);
    // From here on the bounds grow as a union. The new rectangle spans 0 to 300 pixels across and
    // 600 to 900 down, so left and bottom move while top and right stay.
    project->ExtendClipboardBounds(CKD_RectW(0, 2 * kInch, kInch, 3 * kInch), 300);
    EXPECT_DOUBLE_EQ(project->clipboardBounds.left, 0);
    EXPECT_DOUBLE_EQ(project->clipboardBounds.top, 300 * kPx);
    EXPECT_DOUBLE_EQ(project->clipboardBounds.right, 600 * kPx);
    EXPECT_DOUBLE_EQ(project->clipboardBounds.bottom, 900 * kPx);
}

TEST_F(ClipboardTest, DeletingByIndexRemovesTheRightEntries)
{
    // The indices mean positions before the deletion. For {0, 2}, removing entry 0 first would
    // shift the last entry to 1, so a simple loop would miss it. The other rows give the reverse
    // order, a duplicate that must delete once, an index past the end that is passed over, and an
    // empty list.
    const struct {
        std::vector<DWORD> indices;
        std::vector<double> remaining; // the left edges of the entries left
    } cases[] = {
        {{0, 2}, {1}},
        {{2, 0}, {1}},
        {{2, 2}, {0, 1}},
        {{7, 1}, {0, 2}},
        {{}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.indices));
        project->ClearClipboard();
        for (int i = 0; i < 3; ++i) {
            CQVX_LayerObject_Rectangle rectangle;
            // The left edge carries the entry's number: entry 2 starts at 2 inches, which is 600
            // pixels, and dividing by 300 pixels below gives 2 again. Rounding removes what the
            // conversion may leave in the last digits.
            rectangle.rect = CKD_RectW(i * kInch, 0, 4 * kInch, kInch);
            project->AddClipboardObject(&rectangle, 300);
        }
        project->DeleteClipboardObjects(c.indices);
        std::vector<double> lefts;
        for (const auto& object : project->clipboardObjects)
            lefts.push_back(std::round(object->rect.left / (300 * kPx)));
        EXPECT_EQ(lefts, c.remaining);
    }
}

class PageCopyTest : public ClipboardTest {
protected:
    // Page indices: page 1 is a spread and page 2 is not, as the paste test confirms before it
    // copies.
    static constexpr int kSpread = 1;
    static constexpr int kInner = 2;

    // Fills the inner page with four objects, a group, a board, a fill colour and guide lines, so
    // that a paste has something of each kind to carry over. The objects are added in the order
    // rectangle, box, ellipse, line, and the tests rely on that order.
    void SetUp() override
    {
        ClipboardTest::SetUp();
        boardFile = FixturePath(QStringLiteral("board.jpg"));
        ASSERT_TRUE(WriteTestJpeg(boardFile, 40, 30, Qt::green));
        ChangePage(kInner, [&](CQVXLayerManager& state) {
            state.board.originalPath = boardFile;
            state.board.path = boardFile;
            // A failed assertion in here leaves just the lambda, not SetUp; it keeps the next line
            // from indexing an empty list.
            ASSERT_FALSE(state.fillAreas.colors.empty());
            state.fillAreas.colors[0] = 0x00445566u;
            auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
            rectangle->rect = CKD_RectW(0, 0, 1000, 2000);
            // Taken before the move, which leaves the unique_ptr empty; the group further down
            // needs the address.
            CKD_LayerObjBase* rectanglePointer = rectangle.get();
            state.AddObject(std::move(rectangle));
            // Fixed by the page template: a paste leaves it out.
            auto fixed = std::make_unique<CQVX_LayerObject_Box>();
            fixed->rect = CKD_RectW(0, 0, 3000, 3000);
            fixed->description = 1;
            // Second in the list, so leaving it out of a paste moves the ellipse from index 2 to 1
            // and the line from 3 to 2.
            state.AddObject(std::move(fixed));
            auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
            ellipse->rect = CKD_RectW(100, 100, 900, 900);
            state.AddObject(std::move(ellipse));
            auto line = std::make_unique<CQVX_LayerObject_Line>();
            line->endX = 5000;
            line->endY = 5000;
            CKD_LayerObjBase* linePointer = line.get();
            state.AddObject(std::move(line));
            // The group comes last because it refers to objects that the state already owns.
            auto group = std::make_unique<CQVXGroupObject>();
            group->members = {rectanglePointer, linePointer};
            group->rect = CKD_RectW(0, 0, 5000, 5000);
            state.AddGroup(std::move(group));
        });
        // Guide lines are kept by the project beside the page states, so they are set outside the
        // page change.
        project->guideLineSets[kInner]->lines = {TQVXGuideLine{0, 1500}, TQVXGuideLine{1, 700}};
    }

    QString boardFile;
};

TEST_F(PageCopyTest, APastedPageBringsItsContentWithoutTemplateBoxes)
{
    // Without a copy, no page accepts a paste.
    for (int page = 0; page < project->GetPageCount(); ++page)
        EXPECT_EQ(project->CanPastePage(page), 0) << page;
    EXPECT_EQ(project->IsSpreadPage(kSpread), 1);
    EXPECT_EQ(project->IsSpreadPage(kInner), 0);
    // An index past the last page is answered with 0.
    EXPECT_EQ(project->IsSpreadPage(99), 0);

    ASSERT_TRUE(project->CopyPage(kInner));
    EXPECT_TRUE(QFileInfo::exists(CopyFile()));
    // The copy of page 2 may go to the spread, but not back to its own page nor to page 0.
    EXPECT_EQ(project->CanPastePage(kSpread), 1);
    EXPECT_EQ(project->CanPastePage(kInner), 0);
    EXPECT_EQ(project->CanPastePage(0), 0);

    ASSERT_EQ(project->PastePage(kSpread), 1);
    const CQVXLayerManager* pasted = Current(kSpread);
    ASSERT_NE(pasted, nullptr);
    // Four objects were on the copied page; the box stays behind.
    ASSERT_EQ(pasted->GetObjectCount(), 3);
    std::vector<int> types;
    for (int i = 0; i < pasted->GetObjectCount(); ++i)
        types.push_back(pasted->GetObjectAt(i)->typeCode);
    EXPECT_EQ(types, (std::vector<int>{LAYEROBJ_RECTANGLE, LAYEROBJ_ELLIPSE, LAYEROBJ_LINE}));
    ASSERT_FALSE(pasted->fillAreas.colors.empty());
    EXPECT_EQ(pasted->fillAreas.colors[0], 0x00445566u);
    EXPECT_EQ(project->guideLineSets[kSpread]->lines, project->guideLineSets[kInner]->lines);

    // The group binds the objects it was written with, across the gap the
    // template box left in the written indices.
    ASSERT_EQ(pasted->GetGroupCount(), 1);
    // The line had index 3 on the copied page and has index 2 here. Members looked up by the old
    // index would miss it, so the group is checked by the objects' addresses.
    const CQVXGroupObject* group = pasted->GetGroupAt(0);
    ASSERT_EQ(group->members.size(), 2u);
    EXPECT_EQ(group->members[0], pasted->GetObjectAt(0));
    EXPECT_EQ(group->members[1], pasted->GetObjectAt(2));

    // The board goes through the mount table with a tiled file of its own.
    EXPECT_EQ(pasted->board.originalPath, boardFile);
    EXPECT_EQ(pasted->board.path, boardFile);
    const CQVMount* mount = nullptr;
    // The table may hold empty entries, hence the test before the path is read.
    for (const auto& entry : project->mounts) {
        if (entry && entry->path == boardFile)
            mount = entry.get();
    }
    ASSERT_NE(mount, nullptr);
    EXPECT_TRUE(mount->file.startsWith(GetAppFolderPath(APPFOLDER_BOARD_CACHE)));
    EXPECT_TRUE(QFileInfo::exists(mount->file));
    EXPECT_NE(mount->picture, nullptr);

    // The page's working copy was written, and the copy file stays.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    // The file is looked for after Finish has succeeded, so that pending writing cannot make the
    // check fail. The name is the page index 1 in three digits.
    EXPECT_TRUE(QFileInfo::exists(GetAppFolderPath(APPFOLDER_PAGEDATA) + QStringLiteral("/001.tmp")));
    // The same copy may be pasted again.
    EXPECT_EQ(project->CanPastePage(kSpread), 1);
}

TEST_F(PageCopyTest, ADamagedCopyIsDeletedByThePaste)
{
    ASSERT_TRUE(project->CopyPage(kInner));
    QByteArray bytes = ReadTestFile(CopyFile());
    // The swapped letters keep the file's length, so the damage shows in the content and not in
    // the size.
    bytes.replace("rectangle", "rectangel");
    ASSERT_TRUE(WriteTestFile(CopyFile(), bytes));
    // Counted before the paste, to show that a failed one adds no state to the page's history.
    const int states = project->GetPageHistory(kSpread)->GetStateCount();
    EXPECT_EQ(project->PastePage(kSpread), 0);
    EXPECT_FALSE(QFileInfo::exists(CopyFile()));
    EXPECT_EQ(project->CanPastePage(kSpread), 0);
    EXPECT_EQ(project->GetPageHistory(kSpread)->GetStateCount(), states);
    // With the copy file gone, a further paste fails in the same way.
    EXPECT_EQ(project->PastePage(kSpread), 0);
}

TEST_F(PageCopyTest, AFailedCopyLeavesNoCopyFile)
{
    // A good copy has to exist first: the failing copy must also remove this older one, or a later
    // paste would bring content the user did not just copy.
    ASSERT_TRUE(project->CopyPage(kInner));
    {
        CFullDisk full;
        EXPECT_FALSE(project->CopyPage(kInner));
    }
    EXPECT_FALSE(QFileInfo::exists(CopyFile()));
    EXPECT_EQ(project->CanPastePage(kSpread), 0);

    // Copied afresh, so that the bad page index has a file to remove too.
    ASSERT_TRUE(project->CopyPage(kInner));
    EXPECT_FALSE(project->CopyPage(99));
    EXPECT_FALSE(QFileInfo::exists(CopyFile()));
    // Hidden files are listed as well, so that a leftover under a longer or temporary name that
    // contains CopyCache is found.
    for (const QString& name : QDir(GetAppFolderPath(APPFOLDER_CACHE)).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(name.contains(QLatin1String("CopyCache"))) << name.toStdString();
}

} // namespace
