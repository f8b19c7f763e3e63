// An organizer page cell: its size and column notices, inserting and
// turning photos, folder watching and refreshing from real files, drops of
// each kind, peeling photos off and the photo menu.

#include "OrgPageStripFixture.h"
#include "ui/ProgramCommands.h"

#include "foundation/AppFolders.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"

#include <QFile>
#include <QMenu>

namespace {

// A parent that records the cell's notices, sent or posted.
class CNoticeRecorder : public QWidget, public CAppMessageHandler {
public:
    // The notice code travels in lParam; the other arguments are ignored, and other messages leave
    // no trace.
    LRESULT OnAppMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == WM_QVX_CELLNOTIFY)
            codes.push_back(int(lParam));
        return 0;
    }
    int Count(int code) const { return int(std::count(codes.begin(), codes.end(), code)); }
    std::vector<int> codes;

protected:
    // Application messages arrive as Qt events and are tried first; what the handler does not take
    // goes on to QWidget.
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};

} // namespace

TEST_F(OrgPageStripTest, CellSizeAndTheColumnNotice)
{
    CNoticeRecorder parent;
    // The parent owns the cell and deletes it when it goes out of scope, so the test frees
    // nothing.
    auto* cell = new CQVXOrgPageCellWnd(&services, &parent);
    cell->resize(200, 47);
    parent.show();
    cell->InitPageCell("P0", QString(), nullptr, WM_QVX_CELLNOTIFY);
    // At height 46 the cell keeps its own width of 200 and becomes 30 high. -1 stands for the
    // present height, 47, where the width follows the columns: an empty cell has four, (1 + 5) * 4
    // + 5 = 29.
    EXPECT_EQ(cell->CalcSize(46), (SIZE{200, 30}));
    EXPECT_EQ(cell->CalcSize(-1), (SIZE{29, 47}));
    for (int i = 0; i < 10; ++i) {
        cell->InsertPhotos({Photo(QStringLiteral("/none/%1.jpg").arg(i))}, -1);
        // Photos fill two rows, so four columns hold eight and the ninth opens a fifth, widening
        // the cell from 29 to 35. The notice goes out once for that change and is not repeated for
        // the tenth photo.
        const int columns = i + 1 <= 8 ? 4 : 5;
        EXPECT_EQ(cell->CalcSize(47).cx, (1 + 5) * columns + 5) << i + 1 << " photos";
        EXPECT_EQ(parent.Count(CQVXOrgPageCellWnd::CELLN_COLUMNS), i + 1 >= 9 ? 1 : 0) << i + 1 << " photos";
    }
}

TEST_F(OrgPageStripTest, InsertAdvancesAppendsRepairsTheFocusAndWatchesFolders)
{
    strip->CreateCells(&spec);
    CQVXOrgPageCellWnd* cell = strip->GetCell(1);
    // A photo from the cache folder is inserted like the others, but its folder must not turn up
    // among the watched ones.
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    QDir().mkpath(cache);
    EXPECT_EQ(cell->GetFocusIndex(), -1);
    EXPECT_EQ(cell->InsertPhotos({Photo(temp.path() + "/x.jpg"), Photo(cache + "/c.jpg")}, -1), 2);
    EXPECT_EQ(cell->GetFocusIndex(), 0);
    // The new photos keep their order and start at index 1, between x.jpg and c.jpg.
    EXPECT_EQ(cell->InsertPhotos({Photo(temp.path() + "/a/1.jpg"), Photo(temp.path() + "/a/2.jpg")}, 1), 2);
    EXPECT_EQ(Paths(cell), (QStringList{temp.path() + "/x.jpg", temp.path() + "/a/1.jpg", temp.path() + "/a/2.jpg",
                                        cache + "/c.jpg"}));
    EXPECT_EQ(cell->InsertPhotos({Photo(temp.path() + "/y.jpg")}, 99), 1); // beyond the end appends
    EXPECT_EQ(Paths(cell).last(), temp.path() + "/y.jpg");
    // Each folder is listed once however many photos come from it: x.jpg and y.jpg share the
    // first, both numbered photos the second.
    EXPECT_EQ(cell->GetWatchedFolders(), (QStringList{temp.path(), temp.path() + "/a"}));
    EXPECT_TRUE(cell->UsesFolder(temp.path() + "/a"));
    // Folders and photo paths are compared with case, so /A and X.jpg are strangers to the cell.
    EXPECT_FALSE(cell->UsesFolder(temp.path() + "/A"));
    EXPECT_FALSE(cell->ContainsPhoto(temp.path() + "/X.jpg"));
    EXPECT_EQ(cell->CountPhoto(temp.path() + "/x.jpg"), 1);
    auto clone = cell->ClonePhoto(temp.path() + "/x.jpg");
    ASSERT_NE(clone, nullptr);
    // The clone is an object of its own, so changing it leaves the photo on the page alone.
    EXPECT_NE(clone.get(), cell->FindPhoto(temp.path() + "/x.jpg"));
}

TEST_F(OrgPageStripTest, RotateTurnsByQuarterTurnsOnlyPhotosThatExist)
{
    strip->CreateCells(&spec);
    CQVXOrgPageCellWnd* cell = strip->GetCell(0);
    const QString real = WritePhoto("r.jpg");
    // The photo's own path does not exist, but its working copy is a real file, which is enough
    // for turning it.
    auto copyOnly = Photo("/gone/c.jpg");
    copyOnly->m_workingCopy = real;
    cell->InsertPhotos({Photo(real), Photo("/gone/g.jpg"), copyOnly}, -1);
    for (int i = 0; i < 4; ++i)
        cell->RotatePhoto(real, 90.0);
    // The angle wraps: four turns end at 0 and not 360, and a turn of -90 from there gives 270.
    EXPECT_EQ(cell->FindPhoto(real)->m_rotation, 0.0);
    cell->RotatePhoto(real, -90.0);
    EXPECT_EQ(cell->FindPhoto(real)->m_rotation, 270.0);
    cell->RotatePhoto("/gone/g.jpg", 90.0); // file and copy missing
    EXPECT_EQ(cell->FindPhoto("/gone/g.jpg")->m_rotation, 0.0);
    cell->RotatePhoto("/gone/c.jpg", 90.0); // the working copy stands in
    EXPECT_EQ(cell->FindPhoto("/gone/c.jpg")->m_rotation, 90.0);
}

TEST_F(OrgPageStripTest, RefreshFollowsTheFilesOnDisk)
{
    strip->CreateCells(&spec);
    CQVXOrgPageCellWnd* cell = strip->GetCell(0);
    QString path = WritePhoto("p.jpg");
    // Made from the real file, the photo carries its write time, which the refreshes below compare
    // with the file on disk.
    std::unique_ptr<CQVXOrgThumbnailData> made = CreateOrgThumbnailData(path);
    ASSERT_NE(made, nullptr);
    made->m_rotation = 90.0;
    // Copied now, because made gives up its object when it is moved into the cell.
    const QDateTime recorded = made->m_lastWriteTime;
    ASSERT_TRUE(recorded.isValid());
    cell->InsertPhotos({std::shared_ptr<CQVXOrgThumbnailData>(std::move(made))}, -1);
    // Times are set relative to the first recorded one, not to the previous step, so the test need
    // not wait for the clock. ReadWrite leaves the content of the file as it is.
    auto setTime = [&](qint64 ms) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(recorded.addMSecs(ms), QFileDevice::FileModificationTime));
    };

    // The address identifies the object: the same pointer after a refresh means that the photo was
    // not made again.
    CQVXOrgThumbnailData* before = cell->FindPhoto(path);
    setTime(300); // within half a second
    cell->RefreshPhotoFile(path);
    EXPECT_EQ(cell->FindPhoto(path), before);

    setTime(10000); // changed: made again in place, the angle kept
    cell->RefreshFolderPhotos(temp.path());
    CQVXOrgThumbnailData* remade = cell->FindPhoto(path);
    ASSERT_NE(remade, nullptr);
    EXPECT_NE(remade, before);
    EXPECT_EQ(remade->m_rotation, 90.0);
    EXPECT_EQ(Paths(cell), QStringList{path});

    remade->m_workingCopy = temp.path() + "/copy.jpg"; // with a working copy: untouched
    // The file is now ten seconds newer than the remade photo, which would call for another remake
    // if there were no working copy.
    setTime(20000);
    cell->RefreshPhotoFile(path);
    EXPECT_EQ(cell->FindPhoto(path), remade);
    // Without this the photo would still count as having a working copy, and the steps below are
    // about plain files.
    remade->m_workingCopy.clear();

    ASSERT_TRUE(QFile::remove(path)); // vanished: the red cross
    // The photo keeps its place on the page although its file is gone; it is marked unavailable
    // and loses its write time.
    cell->RefreshFolderPhotos(temp.path());
    EXPECT_EQ(cell->FindPhoto(path)->m_available, 0);
    EXPECT_FALSE(cell->FindPhoto(path)->m_lastWriteTime.isValid());

    WritePhoto("p.jpg"); // back: restored
    cell->RefreshPhotoFile(path);
    EXPECT_EQ(cell->FindPhoto(path)->m_available, 1);
    EXPECT_TRUE(cell->FindPhoto(path)->m_lastWriteTime.isValid());
}

TEST_F(OrgPageStripTest, DropsOfFilesAndOrganizerPhotos)
{
    strip->CreateCells(&spec);
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    base->AddPhoto(a);
    base->AddPhoto(b);
    // The page starts with a alone, while the pool knows both photos.
    Fill(1, {a});
    CQVXOrgPageCellWnd* cell = strip->GetCell(1);

    // A file already on the page adds nothing, yet counts as handled.
    EXPECT_EQ(Drop(1, THUMBDND_IMAGEFILE, {a}, POINT{1, 1}), DROPEFFECT_COPY);
    // 1 is the result for a drop that was handled here; photos taken from another page give 2,
    // which tells the two apart.
    EXPECT_EQ(cell->GetDropResult(), 1);
    EXPECT_TRUE(base->m_added.empty());
    EXPECT_EQ(Paths(cell), QStringList{a});

    // A new file: the pool takes the whole drop, the page the new one, at the point.
    EXPECT_EQ(Drop(1, THUMBDND_IMAGEFILE, {b, a}, POINT{1, 1}), DROPEFFECT_COPY);
    ASSERT_EQ(base->m_added.size(), 1u);
    EXPECT_EQ(base->m_added[0], (QStringList{b, a}));
    // The point lies before the first photo, so b is inserted ahead of a.
    EXPECT_EQ(Paths(cell), (QStringList{b, a}));
    // One mark for both drops: the first added nothing and left the book unmodified.
    EXPECT_EQ(frame.m_modified, 1);

    // In Selvaro mode plain files are refused; organizer photos are not.
    services.m_selvaro = true;
    Fill(2, {});
    EXPECT_EQ(Drop(2, THUMBDND_IMAGEFILE, {a}, POINT{1, 1}), DROPEFFECT_NONE);
    EXPECT_EQ(strip->GetCell(2)->GetItemCount(), 0);
    // The same photo that was just refused as a plain file is taken when it comes from the
    // organizer.
    EXPECT_EQ(Drop(2, THUMBDND_ORG, {a}, POINT{1, 1}), DROPEFFECT_COPY);
    EXPECT_EQ(Paths(strip->GetCell(2)), QStringList{a});
    EXPECT_EQ(strip->GetSelectedIndex(), 2); // the drop selects the page
    EXPECT_EQ(base->m_marked.back(), QStringList{a});
}

TEST_F(OrgPageStripTest, PhotosOfAnotherPageMoveAndOnTheirOwnPageReorder)
{
    strip->CreateCells(&spec);
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    const QString c = WritePhoto("c.jpg");
    Fill(1, {a, b, c});
    Fill(3, {c});
    frame.m_autoMode = true;

    // b and c of P1 dropped on P3: b moves, c is there already and stays on P1.
    EXPECT_EQ(Drop(3, THUMBDND_ORG_PACE, {"P1", "0", b, c}, POINT{1, 1}), DROPEFFECT_COPY);
    EXPECT_EQ(strip->GetCell(3)->GetDropResult(), 2);
    EXPECT_EQ(Paths(strip->GetCell(3)), (QStringList{b, c}));
    EXPECT_EQ(Paths(strip->GetCell(1)), (QStringList{a, c}));
    EXPECT_EQ(strip->GetSelectedIndex(), 3);

    // On their own page: a moved after c.
    RECT second;
    // After the move above, P1 holds a and c, so item 1 is c. A point just right of it asks for
    // index 2; taking a out first lowers that to 1, which puts a after c.
    strip->GetCell(1)->GetItemRect(&second, 1);
    const POINT afterLast{second.right + 2, second.top + 2};
    EXPECT_EQ(Drop(1, THUMBDND_ORG_PACE, {"P1", "0", a}, afterLast), DROPEFFECT_COPY);
    EXPECT_EQ(strip->GetCell(1)->GetDropResult(), 1);
    EXPECT_EQ(Paths(strip->GetCell(1)), (QStringList{c, a}));
    EXPECT_EQ(base->m_layouts.back(), (CFakeOrgPhotoArea::TLayout{1, true, true}));
}

TEST_F(OrgPageStripTest, PeelOffOutsideTheCellRemovesAndUnwatches)
{
    strip->CreateCells(&spec);
    // The photos lie in separate folders, so removing one leaves its folder without a photo and
    // its watch has to end.
    const QString a = WritePhoto("a.jpg", "one");
    const QString b = WritePhoto("b.jpg", "two");
    Fill(0, {a, b});
    CQVXOrgPageCellWnd* cell = strip->GetCell(0);
    ASSERT_EQ(cell->GetWatchedFolders().size(), 2);
    cell->SelectItem(0, false, false);

    cell->FinishPhotoDrag(DROPEFFECT_NONE, POINT{5, 5}); // released over the cell
    cell->FinishPhotoDrag(DROPEFFECT_COPY, POINT{-50, 5}); // somewhere took it
    EXPECT_EQ(Paths(cell), (QStringList{a, b}));

    // Both conditions are needed: the release lies outside the cell and no target accepted the
    // photos. The two calls before this one each met only one of them.
    cell->FinishPhotoDrag(DROPEFFECT_NONE, POINT{-50, 5}); // outside, nothing took it
    EXPECT_EQ(Paths(cell), QStringList{b});
    EXPECT_EQ(cell->GetWatchedFolders(), QStringList{temp.path() + "/two"});
    EXPECT_EQ(frame.m_modified, 1);

    // The drag data of the selection names the page, the focus and the files.
    cell->SelectItem(0, false, false);
    cell->FindPhoto(b)->m_picture = LoadImageFileToDib(b, 1, 0, 0);
    const QStringList payload = cell->MakeDragPayload(POINT{5, 5});
    EXPECT_EQ(payload, MakeThumbDragPayload(THUMBDND_ORG_PACE, {"P0", QString::number(cell->GetFocusIndex()), b}));
    // Three pixels above the bottom edge there is no photo, so the drag carries the page itself
    // and its payload holds just the page name.
    EXPECT_EQ(cell->MakeDragPayload(POINT{5, cell->viewport()->height() - 3}),
              MakeThumbDragPayload(THUMBDND_ORG_PACE_CELL, {"P0"}));
}

TEST_F(OrgPageStripTest, PhotoMenuOfWorkingCopiesAndPeelAll)
{
    strip->CreateCells(&spec);
    services.m_programs = {"/usr/bin/viewer"};
    auto copyOnly = Photo(temp.path() + "/w.jpg");
    copyOnly->m_workingCopy = temp.path() + "/work/w.jpg";
    CQVXOrgPageCellWnd* cell = strip->GetCell(0);
    cell->InsertPhotos({copyOnly, Photo(temp.path() + "/s.jpg")}, -1);
    cell->SelectItem(0, false, false);

    // Goes one submenu deep and records commands by their number. Entries without data, such as
    // separators, are left out, and so is the entry that opens a submenu.
    auto enabledOf = [](QMenu* menu) {
        std::map<int, bool> enabled;
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                for (QAction* inner : action->menu()->actions()) {
                    if (inner->data().isValid())
                        enabled[inner->data().toInt()] = inner->isEnabled();
                }
            } else if (action->data().isValid()) {
                enabled[action->data().toInt()] = action->isEnabled();
            }
        }
        return enabled;
    };
    cell->ShowPhotoMenu(POINT{5, 5});
    ASSERT_NE(cell->GetOpenMenu(), nullptr);
    std::map<int, bool> enabled = enabledOf(cell->GetOpenMenu());
    // Only a photo with a working copy is selected, which rules out opening and refreshing but not
    // turning. at() throws for a command that is absent, so a menu lacking the entry fails as
    // well.
    EXPECT_FALSE(enabled.at(ID_QVX_ORG_CELL_OPENWITH_FIRST));
    EXPECT_FALSE(enabled.at(ID_QVX_ORG_CELL_CHOOSE_PROGRAM));
    EXPECT_FALSE(enabled.at(ID_QVX_ORG_CELL_REFRESH));
    EXPECT_TRUE(enabled.at(ID_QVX_ORG_CELL_ROTATE_RIGHT));
    EXPECT_EQ(enabled.count(33596), 0u); // no properties sheet here
    cell->GetOpenMenu()->close();

    // Adds the second photo to the selection. One photo without a working copy is enough to enable
    // the open commands for both.
    cell->SelectItem(1, false, true);
    cell->ShowPhotoMenu(POINT{5, 5});
    enabled = enabledOf(cell->GetOpenMenu());
    EXPECT_TRUE(enabled.at(ID_QVX_ORG_CELL_OPENWITH_FIRST));
    EXPECT_TRUE(enabled.at(ID_QVX_ORG_CELL_CHOOSE_PROGRAM));
    cell->GetOpenMenu()->close();

    // Only the first question is answered with Cancel, which keeps both photos. The second finds
    // no prepared answer and goes ahead, so the page and its watched folders end up empty.
    ui.m_answers = {IDCANCEL};
    cell->OnCommand(ID_QVX_ORG_CELL_PEEL_ALL);
    EXPECT_EQ(cell->GetItemCount(), 2);
    cell->OnCommand(ID_QVX_ORG_CELL_PEEL_ALL);
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{26110, 26110}));
    EXPECT_EQ(cell->GetItemCount(), 0);
    EXPECT_TRUE(cell->GetWatchedFolders().isEmpty());
}
