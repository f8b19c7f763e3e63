// The delete-page strip: the pages of one kind with their book indices and
// photos, marks toggled by clicks with a notice each, pixel scrolling.

#include "organizer/CQVXOrgDelPageCellWnd.h"
#include "organizer/CQVXOrgDelPageScrollWnd.h"

#include "project/CProject.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeProjectServices.h"
#include "support/TestWait.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fills the delete-page strip from a five-page book and checks which pages become cells, how marks
// change and how far scrolling moves. FillPages() builds the cells, which are then addressed by
// their position in the strip, while GetItemPageIndex() leads back to the position in the book.
// The book starts with a Cover page, so the two numberings differ by one for the Inner pages and a
// mix-up shows in the expected values. Clicks go to a cell's viewport and their notices are
// awaited; scroll requests go straight to OnHScroll().
class OrgDelPageStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book = std::make_unique<CProject>();
        TQVXBookSpecData& spec = book->bookSpec;
        for (const char* kind : {"Cover", "Inner"}) {
            auto base = std::make_unique<CPageWhiteBase>();
            base->name = QString::fromLatin1(kind);
            spec.whiteBases[base->name] = std::move(base);
        }
        const char* kinds[] = {"Cover", "Inner", "Inner", "Inner", "Cover"};
        for (int i = 0; i < 5; ++i) {
            // The pages hold plain pointers into whiteBases, which owns the bases, so the bases
            // must be in the map first. Pages of one kind share one base.
            spec.pageList.push_back(spec.whiteBases[QString::fromLatin1(kinds[i])].get());
            spec.pageNames.append(QStringLiteral("P%1").arg(i));
            auto list = std::make_unique<CKD_ThumbnailDataManager>();
            if (i == 2) {
                auto photo = std::make_shared<CQVXOrgThumbnailData>();
                photo->m_path = QStringLiteral("/photos/a.jpg");
                list->Add(photo);
            }
            // A page without photos gets an empty list too, so that a list's position stays equal
            // to its page's book index.
            book->pageOrganizerLists.push_back(std::move(list));
        }
        host.resize(600, 200);
        strip = new CQVXOrgDelPageScrollWnd(&host);
        strip->setGeometry(0, 0, 300, 158);
        host.show();
    }

    CFakeProjectServices projectServices;
    std::unique_ptr<CProject> book;
    QWidget host;
    CQVXOrgDelPageScrollWnd* strip = nullptr; // a child of the host
};

TEST_F(OrgDelPageStripTest, PagesOfTheKindWithTheirBookIndices)
{
    // The book spells the kind "Inner"; the match ignores case.
    strip->FillPages(book.get(), "INNER");
    ASSERT_EQ(strip->GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip->GetItemPageIndex(i), i + 1);
        EXPECT_EQ(strip->GetCell(i)->GetPageName(), QStringLiteral("P%1").arg(i + 1));
        EXPECT_FALSE(strip->IsItemMarked(i));
    }
    EXPECT_EQ(strip->GetCell(1)->GetItemCount(), 1); // page 2's stored photos
    EXPECT_EQ(strip->GetCell(0)->GetItemCount(), 0);

    // A kind without pages is no error: the refill drops the three earlier cells and the content
    // width goes back to 0.
    strip->FillPages(book.get(), "Back");
    EXPECT_EQ(strip->GetItemCount(), 0);
    EXPECT_EQ(strip->GetContentRect().right, 0);
}

TEST_F(OrgDelPageStripTest, AClickTogglesTheMarkAndTellsTheDialog)
{
    std::vector<bool> notices;
    strip->SetToggleNotice([&notices](bool marked) { notices.push_back(marked); });
    strip->FillPages(book.get(), "Inner");
    CQVXOrgDelPageCellWnd* cell = strip->GetCell(2);
    QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    // Waiting for the notice before reading the mark lets the checks hold whether it comes during
    // the click or later.
    ASSERT_TRUE(WaitUntil([&] { return notices.size() == 1; }));
    EXPECT_TRUE(strip->IsItemMarked(2));
    EXPECT_EQ(strip->GetClickedItem(), 2);
    QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(strip->IsItemMarked(2));

    QTest::mouseClick(cell->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return notices.size() == 3; }));
    // Clearing a mark from code is not a click: the mark goes, but the count of notices stays at
    // 3.
    strip->ClearItemMark(2);
    EXPECT_FALSE(strip->IsItemMarked(2));
    EXPECT_EQ(notices.size(), 3u);
}

TEST_F(OrgDelPageStripTest, ALineIsOnePixel)
{
    strip->FillPages(book.get(), "Inner");
    // If the content fitted into the viewport there would be nothing to scroll and the steps below
    // would prove nothing.
    ASSERT_GT(strip->GetContentRect().right, strip->viewport()->width());
    strip->OnHScroll(ORGSB_LINERIGHT, 0);
    EXPECT_EQ(strip->GetScroll().pos, 1);
    // The cells move against the scroll position, so position 1 puts the first cell at x = -1.
    EXPECT_EQ(strip->GetCell(0)->x(), -1);
    strip->OnHScroll(ORGSB_PAGERIGHT, 0);
    // A page step is one viewport width, added to the 1 left by the line step.
    EXPECT_EQ(strip->GetScroll().pos, 1 + strip->viewport()->width());
}

} // namespace
