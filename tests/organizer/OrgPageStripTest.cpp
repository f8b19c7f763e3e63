// The organizer's page strip: page moves that keep every page's kind, the
// stored photo lists, the scroll model, keys, the focus and stray notices.

#include "OrgPageStripFixture.h"

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "foundation/AppFolders.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/NumericUtils.h"
#include "ui/CScrollBarBase.h"

#include "support/FakeProjectServices.h"
#include "support/ProjectFixture.h"
#include "support/ProjectSaveRun.h"

#include <QFocusEvent>
#include <QTest>

namespace {

QStringList Names(const CQVXOrgPageScrollWnd* strip)
{
    QStringList names;
    for (int i = 0; i < strip->GetCellCount(); ++i)
        names.append(strip->GetCell(i)->GetPageName());
    return names;
}

} // namespace

TEST_F(OrgPageStripTest, PageMovesKeepKindsAndLeaveNamesWithPositions)
{
    QDir().mkpath(QFileInfo(GetPageThumbnailPath(1)).path());
    QImage thumb(30, 20, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    ASSERT_TRUE(thumb.save(GetPageThumbnailPath(1), "JPEG"));
    strip->CreateCells(&spec);
    const QString a = WritePhoto("a.jpg");
    Fill(3, {a});
    std::vector<CQVXOrgPageCellWnd*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(strip->GetCell(i));
    auto over = [&](int cell, const QString& page, bool right) {
        QStringList payload = MakeThumbDragPayload(THUMBDND_ORG_PACE_CELL, {page});
        CQVXOrgPageCellWnd* target = strip->GetCell(cell);
        const POINT point{right ? target->width() - 3 : 3, 5};
        return target->OnDragOverFiles(target, &payload, 0, point);
    };
    auto right = [&](int cell) { return POINT{strip->GetCell(cell)->width() - 3, 5}; };

    EXPECT_EQ(over(2, "P1", false), DROPEFFECT_NONE); // left half of the right neighbour
    EXPECT_EQ(strip->GetCell(2)->m_pageMoveMark, -1);
    EXPECT_EQ(over(2, "P1", true), DROPEFFECT_COPY);  // its right half
    EXPECT_EQ(strip->GetCell(2)->m_pageMoveMark, 1);
    EXPECT_EQ(over(1, "P0", true), DROPEFFECT_NONE);  // a cover among inner pages

    Drop(2, THUMBDND_ORG_PACE_CELL, {"P1"}, POINT{3, 5}); // nothing changes
    EXPECT_EQ(strip->GetCell(1), cells[1]);
    Drop(1, THUMBDND_ORG_PACE_CELL, {"P0"}, right(1)); // refused: kinds differ
    EXPECT_EQ(strip->GetCell(0), cells[0]);
    Drop(2, THUMBDND_ORG_PACE_CELL, {"P1"}, right(2)); // swaps
    EXPECT_EQ(strip->GetCell(1), cells[2]);
    EXPECT_EQ(strip->GetCell(2), cells[1]);
    EXPECT_EQ(Names(strip), (QStringList{"P0", "P1", "P2", "P3", "P4"}));
    EXPECT_EQ(strip->GetSelectedIndex(), 2);

    // In automatic mode the book moves the page first; a refused move leaves the cells.
    frame.m_autoMode = true;
    frame.m_takesMoves = false;
    Drop(1, THUMBDND_ORG_PACE_CELL, {"P3"}, POINT{3, 5});
    EXPECT_EQ(frame.m_moves, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(strip->GetCell(3), cells[3]);

    frame.m_takesMoves = true;
    Drop(1, THUMBDND_ORG_PACE_CELL, {"P3"}, POINT{3, 5});
    CQVXOrgPageCellWnd* moved = strip->GetCell(1);
    EXPECT_EQ(moved, cells[3]);
    EXPECT_EQ(moved->GetPageName(), "P1");
    EXPECT_EQ(moved->GetThumbnailPath(), GetPageThumbnailPath(1));
    EXPECT_TRUE(moved->HasPagePicture());
    EXPECT_EQ(Paths(moved), QStringList{a});
    EXPECT_EQ(Names(strip), (QStringList{"P0", "P1", "P2", "P3", "P4"}));
    EXPECT_EQ(strip->GetSelectedIndex(), 1);
    EXPECT_EQ(moved->m_state & CQVXOrgPageCellWnd::STATE_SELECTED, CQVXOrgPageCellWnd::STATE_SELECTED);
}

TEST_F(OrgPageStripTest, CellsTakeStoredListsOnlyWhenTheBookKeepsOnePerPage)
{
    CFakeProjectServices projectServices;
    CProject book;
    const QString a = WritePhoto("a.jpg");
    auto storeLists = [&](int count) {
        book.pageOrganizerLists.clear();
        for (int i = 0; i < count; ++i) {
            auto list = std::make_unique<CKD_ThumbnailDataManager>();
            if (i == 2)
                list->Add(Photo(a));
            book.pageOrganizerLists.push_back(std::move(list));
        }
    };
    storeLists(4);
    strip->CreateCells(&spec, &book);
    EXPECT_EQ(strip->GetCell(2)->GetItemCount(), 0);
    storeLists(5);
    strip->CreateCells(&spec, &book);
    EXPECT_EQ(Paths(strip->GetCell(2)), QStringList{a});
    EXPECT_EQ(strip->GetCell(2)->GetWatchedFolders(), QStringList{temp.path()});
    // The cell holds a copy: the book's record stays the book's.
    EXPECT_NE(strip->GetCell(2)->FindPhoto(a), book.pageOrganizerLists[2]->GetAt(0));
}

TEST_F(OrgPageStripTest, ScrollRangeLinesPagesAndTheAutomaticStripInStep)
{
    strip->CreateCells(&spec);
    const int total = strip->GetContentRect().right;
    ASSERT_GT(total, 0);
    strip->resize(total + 50, strip->height());
    EXPECT_EQ(strip->GetScroll().page, kOrgStripRange); // all cells fit

    strip->resize(400, strip->height());
    const int client = strip->viewport()->width();
    EXPECT_EQ(strip->GetScroll().page, RoundToInt(client * 32767.0 / strip->GetContentRect().right));
    strip->OnHScroll(ORGSB_LINERIGHT, 0);
    EXPECT_EQ(strip->GetPixelOffset(), 30);
    EXPECT_EQ(strip->GetCell(0)->x(), -30);
    strip->OnHScroll(ORGSB_PAGERIGHT, 0);
    EXPECT_EQ(strip->GetPixelOffset(), 30 + client);
    ASSERT_FALSE(autoStrip.m_scrolls.empty());
    EXPECT_EQ(autoStrip.m_scrolls.back(), strip->GetScroll().pos);

    // Scrolled by the automatic strip: not passed back.
    autoStrip.m_scrolls.clear();
    strip->m_synchronising = true;
    strip->OnHScroll(ORGSB_LINELEFT, 0);
    strip->m_synchronising = false;
    EXPECT_TRUE(autoStrip.m_scrolls.empty());

    strip->EnsureCellVisible(strip->GetCell(0));
    EXPECT_EQ(strip->GetScroll().pos, 0);
    strip->EnsureCellVisible(strip->GetCell(4));
    EXPECT_EQ(strip->GetScroll().pos, strip->GetScroll().MaxPos());
    QTest::keyClick(strip, Qt::Key_Home);
    EXPECT_EQ(strip->GetScroll().pos, 0);
}

TEST_F(OrgPageStripTest, TheScrollBarLeavesTheCellsTheirCaptions)
{
    // A strip whose bar appears as it is first shown, as when the organizer
    // opens: the cells end where the bar begins.
    auto* fresh = new CQVXOrgPageScrollWnd(base);
    fresh->CreateCells(&spec);
    fresh->setGeometry(0, 200, 600, 169);
    fresh->show();
    ASSERT_TRUE(fresh->IsScrollBarShown());
    const CScrollBarBase* bar = fresh->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->y(), fresh->y() + fresh->height());
    for (int i = 0; i < fresh->GetCellCount(); ++i) {
        const CQVXOrgPageCellWnd* cell = fresh->GetCell(i);
        EXPECT_LE(cell->y() + cell->height(), fresh->viewport()->height()) << "cell " << i;
    }
}

TEST_F(OrgPageStripTest, OtherKeysReachTheSelectedCellAndLosingTheFocusClearsMarks)
{
    strip->CreateCells(&spec);
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    Fill(1, {a, b});
    // A photo the last layout of the page left out stays marked when the
    // page is chosen.
    auto* leftOut = dynamic_cast<CQVXOrgThumbnailData*>(strip->GetCell(1)->GetDataManager()->GetAt(1));
    ASSERT_NE(leftOut, nullptr);
    leftOut->m_notPlaced = 1;
    strip->OnCellNotify(strip->GetCell(1)->GetNotifyToken(), CKD_ThumbnailWnd::THUMBN_LBUTTONDOWN);
    EXPECT_EQ(strip->GetSelectedIndex(), 1);
    EXPECT_EQ(base->m_marked.back(), (QStringList{a, b}));
    EXPECT_EQ(leftOut->m_notPlaced, 1);
    EXPECT_EQ(base->m_autoSelections.back(), 1);
    strip->GetCell(1)->SelectItem(0, false, false);

    QTest::keyClick(strip, Qt::Key_Right); // the focus moves to the next photo
    EXPECT_EQ(strip->GetCell(1)->GetFocusIndex(), 1);
    const int redraws = base->m_photoViewRedraws;
    QTest::keyClick(strip, Qt::Key_Delete); // peels off the selected photo
    EXPECT_EQ(Paths(strip->GetCell(1)), QStringList{a});
    // The photo views count the photo's placements again: its badge goes.
    EXPECT_GT(base->m_photoViewRedraws, redraws);

    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(strip, &out);
    EXPECT_EQ(strip->GetSelectedIndex(), -1);
    EXPECT_EQ(strip->GetCell(1)->m_state & CQVXOrgPageCellWnd::STATE_SELECTED, 0);
    EXPECT_TRUE(base->m_marked.back().isEmpty());
    EXPECT_EQ(base->m_autoSelections.back(), -1);

    // A notice of a window that is no cell of the strip changes nothing.
    const size_t selections = base->m_autoSelections.size();
    strip->OnCellNotify(WPARAM(-7), CKD_ThumbnailWnd::THUMBN_LBUTTONDOWN);
    EXPECT_EQ(strip->GetSelectedIndex(), -1);
    EXPECT_EQ(base->m_autoSelections.size(), selections);
}

TEST_F(OrgPageStripTest, CellsPreviewTheBooksPagePicturesWhichItsSavesKeep)
{
    // A new book's pages have no page-image cache file; an opened book's
    // have one each, which the save takes into the book and deletes. The
    // book keeps the pictures either way.
    CProjectFixture books;
    books.model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
    const QString folder = temp.filePath(QStringLiteral("books"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        ASSERT_TRUE(books.CreateBook());
        books.ChangePage(1, [](CQVXLayerManager& page) {
            auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
            shape->rect = CKD_RectW(0, 0, 50000, 50000);
            page.AddObject(std::move(shape));
        });
        CQVXThumbPictInfo* picture = books.project->RefreshPageThumbnail(1);
        ASSERT_NE(picture, nullptr);
        if (opened) {
            // As the open leaves a page's picture: the file's bytes, kept compressed.
            const QString cached = GetPageThumbnailPath(1);
            QDir().mkpath(QFileInfo(cached).path());
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            ASSERT_TRUE(image.save(cached, "JPEG"));
            QFile file(cached);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            picture->picture.reset();
            picture->rendered = 0;
            picture->KeepCompressed(file.readAll(), 64, 48);
            picture->path = cached;
        }
        const QString path = QDir(folder).filePath(QStringLiteral("Book%1.qv2").arg(int(opened)));
        ASSERT_EQ(RunProjectSave(*books.project, path, 1, 1, kProjectModeSaveAs).Result(), kProjectProgressDone);
        ASSERT_FALSE(QFileInfo::exists(GetPageThumbnailPath(1)));

        strip->CreateCells(&books.project->bookSpec, books.project.get());
        ASSERT_GT(strip->GetCellCount(), 1);
        EXPECT_TRUE(strip->GetCell(1)->HasPagePicture());
        strip->DestroyCells();
    }
}
