// The organizer's view dialogs between the photo area and their grids:
// refills that keep the selection, grouped placement, notices passed on,
// activation, and the empty view.

#include "OrgTestGrid.h"

#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgNoSelectDlg.h"
#include "organizer/CQVXOrgThumbFolderDlg.h"
#include "organizer/CQVXOrgThumbKeywordDlg.h"
#include "organizer/CQVXOrgThumbListDlg.h"
#include "ui/CQVXThumbnailWnd.h"

#include "shared/CKD_DibBuffer.h"

#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"
#include "support/FakeFoundationServices.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Runs the organizer's view dialogs between a fake photo area, whose master list supplies the
// photos, and their grids. SetItems refills a grid from that list, in the area's sort order and,
// in the grouped views, under group keys; the helpers read the grid back as paths, keys and
// selected indexes. Photos therefore have to be added to the area before SetItems is called.
// Notices go in at the view as messages and come out as calls or posted messages on the area, and
// the posted ones need FlushArea before they are counted.
QStringList PathsOf(const CQVXOrgThumbBaseDlg& dialog)
{
    QStringList paths;
    CQVXOrgThumbnailBase* grid = dialog.GetGrid();
    for (int i = 0; i < grid->GetItemCount(); ++i)
        paths.append(grid->GetDataManager()->GetAt(i)->m_path);
    return paths;
}

QStringList GroupsOf(const CQVXOrgThumbBaseDlg& dialog)
{
    QStringList keys;
    CQVXOrgThumbnailBase* grid = dialog.GetGrid();
    // The key is read from the organizer's own record type, so the cast relies on these grids
    // holding no other kind of record.
    for (int i = 0; i < grid->GetItemCount(); ++i)
        keys.append(static_cast<CQVXOrgThumbnailData*>(grid->GetDataManager()->GetAt(i))->m_groupKey);
    return keys;
}

// The indexes come out in grid order, whatever order the items were selected in.
std::vector<int> SelectedOf(const CQVXOrgThumbBaseDlg& dialog)
{
    std::vector<int> on;
    for (int i = 0; i < dialog.GetGrid()->GetItemCount(); ++i) {
        if (dialog.GetGrid()->IsItemSelected(i))
            on.push_back(i);
    }
    return on;
}

class OrgViewTest : public ::testing::Test {
protected:
    template <class T>
    T* MakeView()
    {
        auto* view = new T(&m_services, &m_area);
        view->resize(600, 700);
        view->InitDialog();
        m_area.resize(600, 700);
        // Shown after the view has been made: Qt shows the children a widget has at that moment,
        // while a child added to a visible parent stays hidden until it is shown itself.
        m_area.show();
        return view;
    }

    bool FlushArea() { return FlushPostedTo(m_area); }

    // Members are destroyed from last to first, so the area, and a view still under it, goes
    // before the services whose address the view was given.
    CFakeOrgServices m_services;
    CFakeFoundationServices m_messages;
    CFakeOrgPhotoArea m_area;
};

TEST_F(OrgViewTest, ListViewRefillsSortedAndKeepsTheSelectionByPath)
{
    auto* view = MakeView<CQVXOrgThumbListDlg>();
    EXPECT_FALSE(view->isWindow()); // a view inside the organizer's window
    m_area.AddPhoto(QStringLiteral("/p/img10.jpg"));
    m_area.AddPhoto(QStringLiteral("/p/img2.jpg"));
    // The answer is 0 although two photos went in; the grouped views further down answer with the
    // number of items placed.
    EXPECT_EQ(view->SetItems(m_area.m_master), 0);
    // Numbers in names are compared as numbers: 2 comes before 10, where plain text order would
    // put img10 first.
    EXPECT_EQ(PathsOf(*view), (QStringList{"/p/img2.jpg", "/p/img10.jpg"}));
    view->SelectPath(QStringLiteral("/p/img10.jpg"));

    m_area.AddPhoto(QStringLiteral("/p/IMG10.jpg")); // another file
    m_area.AddPhoto(QStringLiteral("/p/a.jpg"));
    view->SetItems(m_area.m_master);
    ASSERT_EQ(view->GetItemCount(), 4);
    QStringList selected;
    view->GetSelectedFiles(selected);
    EXPECT_EQ(selected, QStringList{"/p/img10.jpg"});
    EXPECT_EQ(view->GetLastSelectedFile(), QStringLiteral("/p/img10.jpg"));

    // Copies carry no pictures: the grid asks the master list.
    auto picture = std::make_unique<CKD_DibBuffer>();
    ASSERT_TRUE(CreateDibBuffer(picture.get(), 4, 3, 32, 0xFF0000, 255));
    m_area.m_master[1]->m_picture = std::move(picture);
    // This is the master list's own buffer and not a copy, so the pointer is good only while the
    // master entry keeps its picture.
    EXPECT_EQ(view->GetPictureForPath(QStringLiteral("/p/img2.jpg")), m_area.m_master[1]->m_picture.get());
    EXPECT_EQ(view->GetPictureForPath(QStringLiteral("/P/IMG2.JPG")), nullptr);
    for (int i = 0; i < view->GetItemCount(); ++i)
        EXPECT_FALSE(view->GetGrid()->GetDataManager()->GetAt(i)->m_picture);

    auto copy = view->FindItemCopy(QStringLiteral("/p/a.jpg"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_displayName, QStringLiteral("a.jpg"));
    EXPECT_FALSE(view->FindItemCopy(QStringLiteral("/p/A.jpg")));

    m_area.m_uses[QStringLiteral("/p/a.jpg")] = 3;
    EXPECT_EQ(view->GetUseCount(QStringLiteral("/p/a.jpg")), 3);
    view->MarkPath(QStringLiteral("/p/a.jpg"), false);
    EXPECT_EQ(view->FindItemCopy(QStringLiteral("/p/a.jpg"))->m_marked, 1);
    view->ClearMarks();
    EXPECT_EQ(view->FindItemCopy(QStringLiteral("/p/a.jpg"))->m_marked, 0);
    EXPECT_TRUE(view->RefreshPath(QStringLiteral("/p/a.jpg")));
    EXPECT_FALSE(view->RefreshPath(QStringLiteral("/p/none.jpg")));
}

TEST_F(OrgViewTest, KeywordViewRepeatsPhotosPerKeywordAndReselectsByPathAndKey)
{
    m_messages.m_messages[kMsgOrgNoKeywordGroup] = QStringLiteral("(no keyword)");
    auto* view = MakeView<CQVXOrgThumbKeywordDlg>();
    m_area.AddPhoto(QStringLiteral("/p/plain.jpg"));
    m_area.AddPhoto(QStringLiteral("/p/seasky.jpg"), {QStringLiteral("sea"), QStringLiteral("sky")});
    m_area.AddPhoto(QStringLiteral("/p/zoo.jpg"), {QStringLiteral("Zoo")});
    m_area.AddPhoto(QStringLiteral("/p/beach.jpg"), {QStringLiteral("beach"), QStringLiteral("Sea")});
    // Each keyword gives an item of its own: one for plain.jpg, two for seasky.jpg, one for
    // zoo.jpg and two for beach.jpg make 6.
    EXPECT_EQ(view->SetItems(m_area.m_master), 6);
    EXPECT_EQ(PathsOf(*view), (QStringList{"/p/beach.jpg", "/p/beach.jpg", "/p/seasky.jpg", "/p/seasky.jpg",
                                           "/p/zoo.jpg", "/p/plain.jpg"}));
    EXPECT_EQ(GroupsOf(*view), (QStringList{"beach", "Sea", "sea", "sky", "Zoo", ""}));
    // Groups ignore case: "Sea" and "sea" are one group, shown in the spelling of the photo added
    // first, while each item above keeps its own spelling. Photos without a keyword come last,
    // after "Zoo".
    EXPECT_EQ(view->GetGroupKeys(), (QStringList{"beach", "sea", "sky", "Zoo", "(no keyword)"}));

    // Only the copy under "sky" is selected: only it is selected again.
    view->GetGrid()->SelectItem(3, false, true);
    view->SetItems(m_area.m_master);
    EXPECT_EQ(SelectedOf(*view), std::vector<int>{3});
    // Index 2 is the same photo under "sea". Two items with one path are now selected, and both
    // have to be found again by path and key together.
    view->GetGrid()->SelectItem(2, false, true);
    view->SetItems(m_area.m_master);
    EXPECT_EQ(SelectedOf(*view), (std::vector<int>{2, 3}));

    QStringList keywords;
    view->CollectKeywords(keywords);
    // The list covers the whole view and not just the selected photo. Words that differ in case
    // are merged here too, but in the spelling that comes first in the grid, "Sea" from beach.jpg.
    EXPECT_EQ(keywords, (QStringList{"beach", "Sea", "sky", "Zoo"}));
}

TEST_F(OrgViewTest, FolderViewGroupsInNaturalOrderWhateverTheOrderAdded)
{
    m_area.m_sortKey = 3; // leaves each group in the order of placement
    auto* view = MakeView<CQVXOrgThumbFolderDlg>();
    m_area.AddPhoto(QStringLiteral("/t/Trip10/b.jpg"));
    m_area.AddPhoto(QStringLiteral("/t/Trip9/z.jpg"));
    m_area.AddPhoto(QStringLiteral("/t/Trip10/a.jpg"));
    m_area.AddPhoto(QStringLiteral("/t/trip9/y.jpg"));
    EXPECT_EQ(view->SetItems(m_area.m_master), 4);
    // Trip9 comes before Trip10 because 9 is less than 10, although a Trip10 photo was added
    // first.
    EXPECT_EQ(PathsOf(*view), (QStringList{"/t/Trip9/z.jpg", "/t/trip9/y.jpg", "/t/Trip10/b.jpg", "/t/Trip10/a.jpg"}));
    QStringList names;
    // Folders are paths: two that differ in case are two groups.
    EXPECT_EQ(view->GetFolderNames(names), 3);
    EXPECT_EQ(names, (QStringList{"/t/Trip9", "/t/trip9", "/t/Trip10"}));
    EXPECT_EQ(view->GetGrid()->m_folderNames, names);

    m_area.m_sortKey = 0;
    // Index 3 is Trip10/a.jpg, placed after b.jpg. Under sort key 0 it moves ahead of b.jpg, so
    // the same photo must be selected at index 2 after the refill.
    view->GetGrid()->SelectItem(3, false, true);
    view->SetItems(m_area.m_master);
    EXPECT_EQ(PathsOf(*view), (QStringList{"/t/Trip9/z.jpg", "/t/trip9/y.jpg", "/t/Trip10/a.jpg", "/t/Trip10/b.jpg"}));
    EXPECT_EQ(SelectedOf(*view), std::vector<int>{2});
}

TEST_F(OrgViewTest, SelvaroFolderViewFollowsTheListOrder)
{
    m_services.m_selvaro = true;
    m_services.m_selvaroFolders = QStringList{"zeta", "alpha"};
    auto* view = MakeView<CQVXOrgThumbFolderDlg>();
    m_area.AddPhoto(QStringLiteral("/p/a.jpg"))->m_selvaroFolders = QStringList{"alpha"};
    m_area.AddPhoto(QStringLiteral("/p/b.jpg"))->m_selvaroFolders = QStringList{"alpha", "zeta"};
    m_area.AddPhoto(QStringLiteral("/p/c.jpg")); // listed in no folder
    // b.jpg names both folders and is placed twice, a.jpg once and c.jpg not at all, which makes
    // 3. The groups follow m_selvaroFolders, so zeta comes before alpha against the alphabet.
    EXPECT_EQ(view->SetItems(m_area.m_master), 3);
    EXPECT_EQ(PathsOf(*view), (QStringList{"/p/b.jpg", "/p/a.jpg", "/p/b.jpg"}));
    EXPECT_EQ(view->GetGroupKeys(), (QStringList{"zeta", "alpha"}));
    QStringList names;
    view->GetFolderNames(names);
    EXPECT_EQ(names, (QStringList{"zeta", "alpha"}));
}

TEST_F(OrgViewTest, NoticesGoOnToThePhotoArea)
{
    auto* view = MakeView<CQVXOrgThumbListDlg>();
    m_area.AddPhoto(QStringLiteral("/p/a.jpg"));
    m_area.AddPhoto(QStringLiteral("/p/b b.jpg"));
    view->SetItems(m_area.m_master);
    view->SelectAll();
    PostAppMessage(view, WM_QVX_ORGREMOVEIMAGES);
    PostAppMessage(view, WM_QVX_ORGSELCHANGED);
    ASSERT_TRUE(FlushArea()); // the view's handling
    ASSERT_TRUE(FlushArea()); // what it posted on
    ASSERT_EQ(m_area.Count(WM_QVX_REMOVEPOOLIMAGES), 1);
    // The area has recorded the sentinels and the selection notice as well, so the removal is
    // picked out by its number. The name with a space in it must arrive as one path.
    for (const auto& message : m_area.m_messages) {
        if (message.message == WM_QVX_REMOVEPOOLIMAGES) {
            EXPECT_EQ(message.paths, (QStringList{"/p/a.jpg", "/p/b b.jpg"}));
        }
    }
    EXPECT_EQ(m_area.Count(WM_QVX_ORGSELECTIONCHANGED), 1);

    // A double click on nothing browses only while nothing is selected.
    SendAppMessage(view, WM_QVX_ORGBLANKDBLCLK);
    EXPECT_EQ(m_area.m_browses, 0);
    view->ClearSelection();
    SendAppMessage(view, WM_QVX_ORGBLANKDBLCLK);
    EXPECT_EQ(m_area.m_browses, 1);
}

TEST_F(OrgViewTest, ActivationShowsThePhotoAndOpensViewsAndPreview)
{
    auto* view = MakeView<CQVXOrgThumbListDlg>();
    m_area.AddPhoto(QStringLiteral("/p/a.jpg"));
    m_area.AddPhoto(QStringLiteral("/p/b.jpg"));
    view->SetItems(m_area.m_master);
    // wParam is the kind of activation and lParam the item: kind 0 on item 1 shows b.jpg and does
    // no more. Kind 1 also switches to the large view, and kind 7 also opens the preview.
    SendAppMessage(view, WM_QVX_THUMBACTIVATE, 0, 1);
    EXPECT_EQ(m_area.m_shown, QStringList{"/p/b.jpg"});
    EXPECT_TRUE(m_area.m_switches.empty());
    SendAppMessage(view, WM_QVX_THUMBACTIVATE, 1, 0);
    EXPECT_EQ(m_area.m_switches, std::vector<int>{ORGVIEW_LARGE});
    EXPECT_TRUE(m_services.m_previews.empty());
    SendAppMessage(view, WM_QVX_THUMBACTIVATE, 7, 0);
    ASSERT_EQ(m_services.m_previews.size(), 1u);
    EXPECT_EQ(m_services.m_previews[0].first, view->GetGrid());
    EXPECT_EQ(m_services.m_previews[0].second, 1);
    // Other kinds do nothing; -1 takes the last selected photo.
    SendAppMessage(view, WM_QVX_THUMBACTIVATE, 2, 0);
    // Kinds 0, 1 and 7 have each shown a photo, which makes 3; kind 2 added none.
    EXPECT_EQ(m_area.m_shown.size(), 3);
    view->SelectPath(QStringLiteral("/p/a.jpg"));
    SendAppMessage(view, WM_QVX_THUMBACTIVATE, 256, -1);
    EXPECT_EQ(m_area.m_shown.last(), QStringLiteral("/p/a.jpg"));

    // Space through the grid: no focus item, no preview.
    m_services.m_previews.clear();
    view->GetGrid()->setFocus();
    // a.jpg is still selected from SelectPath above, so a selection alone is not enough for the
    // space key to open a preview.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(view->GetGrid(), &space);
    // The empty list means something only after an activation posted by the key would have
    // arrived.
    ASSERT_TRUE(FlushArea());
    EXPECT_TRUE(m_services.m_previews.empty());
}

TEST_F(OrgViewTest, EmptyViewHasNoGridAndBrowsesOnDoubleClick)
{
    m_messages.m_messages[kMsgOrgPrompt] = QStringLiteral("Drop photos here");
    auto* view = MakeView<CQVXOrgNoSelectDlg>();
    EXPECT_EQ(view->GetGrid(), nullptr);
    // The count must work without a grid to ask.
    EXPECT_EQ(view->GetItemCount(), 0);
    const QRect box = CQVXOrgNoSelectDlg::HintBoxRect(QRect(0, 0, 600, 700), 100);
    // The box is 30 wider than the text width of 100 and centred: (600 - 130) / 2 = 235 and (700 -
    // 28) / 2 = 336.
    EXPECT_EQ(box, QRect(235, 336, 130, 28));
    QImage image(view->size(), QImage::Format_ARGB32);
    view->render(&image);
    // This point lies well above the box, which starts at 336, so it shows the plain background.
    EXPECT_EQ(image.pixelColor(300, 10), QColor(Qt::white));
    // (50, 50) is outside the hint box, so the double click does not have to hit the box to
    // browse.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(view, &dbl);
    EXPECT_EQ(m_area.m_browses, 1);
}

} // namespace
