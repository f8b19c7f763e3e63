// Page order: what a reorder moves and what it refuses, the history-only
// reorder, and cutting a page's undo history down to its current state.

#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The number is padded with zeros to three digits, so page 2 gives "/002.tmp". It has to match the
// name the working copy is written under, or the file checks below would look in the wrong place.
QString PageFile(int page)
{
    return GetAppFolderPath(APPFOLDER_PAGEDATA) + QStringLiteral("/%1.tmp").arg(page, 3, 10, QLatin1Char('0'));
}

// Everything a reorder may move, by identity or value.
struct SPageLists {
    // The addresses are kept as plain pointers for comparison only; the snapshot owns nothing. Two
    // snapshots are equal when the very same objects stand in the same places, so a copy with
    // equal contents would count as a change.
    std::vector<const void*> pages;
    std::vector<const void*> pictures;
    std::vector<const void*> guides;
    std::vector<const void*> organizer;
    QStringList layoutPaths;
    std::vector<int> proofFlags;
    std::vector<int> proofNumbers;
    std::vector<QDateTime> proofTimes;

    explicit SPageLists(const CProject& project)
    {
        for (const auto& p : project.pages)
            pages.push_back(p.get());
        for (const auto& p : project.pagePictures)
            pictures.push_back(p.get());
        for (const auto& p : project.guideLineSets)
            guides.push_back(p.get());
        for (const auto& p : project.pageOrganizerLists)
            organizer.push_back(p.get());
        layoutPaths = project.pageLayoutPaths;
        proofFlags = project.proofUpdateFlags;
        proofNumbers = project.proofNumbers;
        proofTimes = project.proofTimes;
    }
    // The default comparison covers all eight members. A list added to this struct must also be
    // filled in the constructor, or it would be empty on both sides and compare equal whatever
    // happened.
    bool operator==(const SPageLists&) const = default;
};

class PageOrderTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        // Pages 2 and 3 are both inner pages; tell them apart.
        for (int page = 2; page < 4; ++page) {
            // The rectangle is 3000 wide on page 2 and 4000 on page 3, so their saved files differ
            // and a swap can be seen on disk.
            ChangePage(page, [page](CQVXLayerManager& state) {
                auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
                rectangle->rect = CKD_RectW(0, 0, 1000.0 * (page + 1), 1000);
                state.AddObject(std::move(rectangle));
            });
        }
        project->pageLayoutPaths = {QStringLiteral("l0"), QStringLiteral("l1"), QStringLiteral("l2"),
                                    QStringLiteral("l3")};
        // Pages 2 and 3 get different flags, and below a time is set for page 2 alone; equal
        // values would hide a swap that was left out.
        project->proofUpdateFlags = {1, 1, 0, 1};
        project->proofTimes[2] = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    }

    int Modified(int page) const
    {
        return static_cast<const CQVXLayerManager*>(project->GetCurrentState(page))->status.modified;
    }
};

TEST_F(PageOrderTest, RefusedOrdersChangeNothing)
{
    const SPageLists before(*project);
    const std::vector<std::vector<int>> refused = {
        {1, 0, 2, 3}, // the cover onto the spread
        {0, 0, 2, 3}, // not a permutation
        {0, 1, 2},    // too short
        {0, 1, 2, 3, 4},
        {0, 1, 2, 4},
        {0, 1, 2, -1},
    };
    for (const auto& order : refused) {
        // Names the order in the output when a check in the loop fails, since all cases share the
        // same lines.
        SCOPED_TRACE(testing::PrintToString(order));
        // Each order is tried as a real move, as a check only and on the page list, because all
        // three have to refuse it and leave the lists as they were.
        EXPECT_EQ(project->ReorderPages(order, false), 0);
        EXPECT_EQ(project->ReorderPages(order, true), 0);
        EXPECT_EQ(project->ReorderPageList(order), 0);
        EXPECT_TRUE(SPageLists(*project) == before);
    }
    // Checking a valid order moves nothing either.
    EXPECT_EQ(project->ReorderPages({0, 1, 3, 2}, true), 1);
    EXPECT_TRUE(SPageLists(*project) == before);
    // The writer works in the background, so it has to finish before the missing file means
    // anything. Nothing in this test saved a working copy, so a file for page 2 could only come
    // from a reorder.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_FALSE(QFileInfo::exists(PageFile(2)));
}

TEST_F(PageOrderTest, SwappingTwoPagesMovesEverythingThatBelongsToThem)
{
    // The page files must be on disk before the reorder, so that there is something to swap.
    ASSERT_EQ(project->SaveWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    const QByteArray file2 = ReadTestFile(PageFile(2));
    const QByteArray file3 = ReadTestFile(PageFile(3));
    // If the two files were equal, the file checks at the end would pass without any swap.
    ASSERT_NE(file2, file3);
    const SPageLists before(*project);
    // Clears the flag on page 3's current state. That history moves to place 2, so finding the
    // flag set there afterwards shows that the reorder itself set it.
    static_cast<CQVXLayerManager*>(project->GetPageHistory(3)->GetStateForChange(
                                       project->GetPageHistory(3)->GetCurrentIndex()))
        ->status.modified = 0;

    ASSERT_EQ(project->ReorderPages({0, 1, 3, 2}, false), 1);
    const SPageLists after(*project);
    // The list is taken by value, so the snapshot from before stays as it was and each call
    // returns a swapped copy.
    const auto swapped = [](auto list) {
        std::swap(list[2], list[3]);
        return list;
    };
    EXPECT_EQ(after.pages, swapped(before.pages));
    EXPECT_EQ(after.pictures, swapped(before.pictures));
    EXPECT_EQ(after.guides, swapped(before.guides));
    EXPECT_EQ(after.organizer, swapped(before.organizer));
    EXPECT_EQ(after.layoutPaths, swapped(before.layoutPaths));
    EXPECT_EQ(after.proofFlags, swapped(before.proofFlags));
    EXPECT_EQ(after.proofNumbers, swapped(before.proofNumbers));
    EXPECT_EQ(after.proofTimes, swapped(before.proofTimes));
    EXPECT_EQ(after.pages[0], before.pages[0]);
    EXPECT_EQ(Modified(2), 1);
    EXPECT_EQ(Modified(3), 1);
    // The working-copy files follow their pages.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    EXPECT_EQ(ReadTestFile(PageFile(2)), file3);
    EXPECT_EQ(ReadTestFile(PageFile(3)), file2);
}

// A page's organizer photos and layout path go with it, as its proof data
// does: left in place, the organizer would show and lay out the photos of
// the page that stood there on the page that came. Lists that stop short of
// the book (a book of an older format) hold nothing for the pages after them.
TEST_F(PageOrderTest, APagesOrganizerPhotosAndLayoutGoWithItEvenFromShortLists)
{
    // Three entries for a book of four pages: page 3 has neither an organizer nor a layout path of
    // its own.
    project->pageOrganizerLists.resize(3);
    project->pageLayoutPaths = {QStringLiteral("l0"), QStringLiteral("l1"), QStringLiteral("l2")};
    const CKD_ThumbnailDataManager* third = project->pageOrganizerLists[2].get();
    ASSERT_NE(third, nullptr);

    ASSERT_EQ(project->ReorderPages({0, 1, 3, 2}, false), 1);
    // The list has grown to four, because the entry of page 2 now belongs at index 3.
    ASSERT_EQ(project->pageOrganizerLists.size(), 4u);
    // The page that came from place 3 had no entry, so place 2 is left empty and does not keep the
    // old one. The next line checks that the organizer itself moved and was not copied.
    EXPECT_EQ(project->pageOrganizerLists[2].get(), nullptr);
    EXPECT_EQ(project->pageOrganizerLists[3].get(), third);
    EXPECT_EQ(project->pageLayoutPaths,
              (QStringList{QStringLiteral("l0"), QStringLiteral("l1"), QString(), QStringLiteral("l2")}));
}

TEST_F(PageOrderTest, ReorderingThePageListMovesOnlyTheHistories)
{
    ASSERT_EQ(project->SaveWorkCopy(), 1);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    const QByteArray file2 = ReadTestFile(PageFile(2));
    const SPageLists before(*project);
    ASSERT_EQ(project->ReorderPageList({0, 1, 3, 2}), 1);
    SPageLists expected = before;
    // Only the histories are swapped in the expected snapshot. Comparing it whole also proves that
    // pictures, guides, organizers, layout paths and proof data stayed in place.
    std::swap(expected.pages[2], expected.pages[3]);
    EXPECT_TRUE(SPageLists(*project) == expected);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    // Unlike ReorderPages, this reorder leaves the working-copy files where they are.
    EXPECT_EQ(ReadTestFile(PageFile(2)), file2);
}

TEST_F(PageOrderTest, TrimmingKeepsTheCurrentStateAndWhatFollows)
{
    // Builds a history of three states with the texts 0, 1 and 2, then undoes until the wanted
    // state is current. history(1) therefore has one state to undo and one to redo.
    const auto history = [this](int current) {
        auto list = std::make_unique<CQVXLayerManagerList>();
        for (int i = 0; i < 3; ++i) {
            CQVXLayerManager state;
            state.layout.text = QString::number(i);
            list->Push(state);
        }
        while (list->GetCurrentIndex() > current)
            list->Undo();
        return list;
    };
    const auto texts = [](const CQVXLayerManagerList& list) {
        QStringList out;
        for (int i = 0; i < list.GetStateCount(); ++i)
            out.append(static_cast<const CQVXLayerManager*>(list.GetState(i))->layout.text);
        return out;
    };
    project->pages[2] = history(1);
    project->TrimPageUndoHistory(2);
    // State 0, which lay before the current one, is gone, and state 2 can still be redone. The
    // current state moves from index 1 to 0 because the entry in front of it was dropped.
    EXPECT_EQ(texts(*project->pages[2]), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(project->pages[2]->GetCurrentIndex(), 0);

    // With the first state current there is nothing before it to drop, so all three stay.
    project->pages[2] = history(0);
    project->TrimPageUndoHistory(2);
    EXPECT_EQ(texts(*project->pages[2]), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(project->pages[2]->GetCurrentIndex(), 0);

    // Page numbers outside the book, on both sides, must be passed over; the test only needs these
    // calls to return.
    project->TrimPageUndoHistory(-1);
    project->TrimPageUndoHistory(99);
}

} // namespace
