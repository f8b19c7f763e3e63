// The organizer grid as a window: size scale, selection by mouse with its
// notices, keys, menus and their commands, the drag out.

#include "OrgTestGrid.h"
#include "ui/ProgramCommands.h"

#include "organizer/OrgThumbnailRules.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"

#include "foundation/AppFolders.h"

#include "support/TestFiles.h"
#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"

#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the organizer grid with synthetic mouse and key events and checks what it selects, posts
// and asks of its surroundings. Each test gets a fresh photo area, host and grid: the fake
// services supply stored settings, the host collects notices and answers for pictures and use
// counts, and the area records messages, rotations and view switches. Notices are posted, not
// delivered at once, so a test flushes the host before reading them. Tests that click cells set
// the cell size first and fill afterwards, because filling lays out the grid from which the click
// points are taken.
class OrgGridTest : public ::testing::Test {
protected:
    // The grid is 440 wide in a host of 460, and 650 high. The fixed points used below, such as
    // (430, 640), are chosen for this size and have to move with it.
    void SetUp() override
    {
        m_area.resize(460, 700);
        m_host = new COrgGridHost(&m_area);
        m_host->resize(460, 700);
        m_grid = new CTestOrgGrid(&m_services, m_host);
        m_grid->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
        m_grid->setGeometry(0, 0, 440, 650);
        m_grid->Initialize(0);
        m_grid->m_renameAllowed = false;
        m_grid->m_rubberBandAllowed = true;
        m_grid->m_dragAllowed = true;
        m_area.show();
    }

    // Adds records named img0, img1 and so on, so on an empty grid the number in the name equals
    // the item's index, which the path checks rely on. Records go in under the data lock, and the
    // layout is recalculated only after it is released.
    void Fill(int count)
    {
        m_grid->LockData();
        for (int i = 0; i < count; ++i)
            m_grid->GetDataManager()->Add(MakeOrgViewCopy(*OrgRecord(QStringLiteral("/p/img%1.jpg").arg(i))));
        m_grid->UnlockData();
        m_grid->RecalcLayout();
    }

    // Lets everything posted so far arrive, then forgets it.
    void ForgetNotices()
    {
        // A failed assertion leaves only this helper: the old notices would then stay in the list
        // and the calling test would carry on.
        ASSERT_TRUE(m_host->Flush());
        m_host->m_notices.clear();
    }

    // Gives the indices in ascending order whatever order the items were clicked in, so the
    // expected lists are sorted too.
    std::vector<int> Selected() const
    {
        std::vector<int> on;
        for (int i = 0; i < m_grid->GetItemCount(); ++i) {
            if (m_grid->IsItemSelected(i))
                on.push_back(i);
        }
        return on;
    }

    // Searches depth first through submenus. An entry that opens a submenu is never matched
    // itself, and null means the menu does not offer the command, which the tests use to tell the
    // two menus apart. Command 0 would match an entry without data, such as a separator.
    QAction* MenuAction(QMenu* menu, UINT command)
    {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* inner = MenuAction(action->menu(), command))
                    return inner;
            } else if (action->data().toUInt() == command) {
                return action;
            }
        }
        return nullptr;
    }

    // Waits until the grid has let go of the menu, so that the next GetOpenMenu cannot return the
    // old one. The outcome of the wait is not checked here, and with no menu open the call does
    // nothing.
    void CloseMenu()
    {
        if (QMenu* menu = m_grid->GetOpenMenu())
            menu->close();
        WaitUntil([this] { return m_grid->GetOpenMenu() == nullptr; });
    }

    // The grid keeps a pointer to the services, so they are declared before the area: members are
    // destroyed in reverse order, and the services outlast the widgets built under the area.
    CFakeOrgServices m_services;
    CFakeOrgPhotoArea m_area;
    COrgGridHost* m_host = nullptr;
    CTestOrgGrid* m_grid = nullptr;
};

// The expected sizes follow a scale s: the width is 1.5 s + 50 and the height 1.5 s + 95, rounded
// down. A scale of 15 gives 72 x 117, and 200 gives 350 x 395.
TEST_F(OrgGridTest, StoredSizeAndTheScaleBounds)
{
    EXPECT_EQ(m_grid->GetCellSize().cx, 125); // 50 when none is stored
    m_services.m_stored[QStringLiteral("Organizer/Thumb_Slider_Pos")] = 15;
    // The stored size is read during initialization, so the value set above shows only after this
    // second call.
    m_grid->Initialize(0);
    EXPECT_EQ(m_grid->GetCellSize().cx, 72);
    EXPECT_EQ(m_grid->GetCellSize().cy, 117);
    m_grid->ApplyThumbnailSize(200);
    EXPECT_EQ(m_grid->GetCellSize().cx, 350);
    EXPECT_EQ(m_grid->GetCellSize().cy, 395);
    // 14 and 201 lie just outside the range of 15 to 200. Both are ignored rather than clamped:
    // clamping 14 would have left the width at 72 instead of 350.
    m_grid->ApplyThumbnailSize(14);
    m_grid->ApplyThumbnailSize(201);
    EXPECT_EQ(m_grid->GetCellSize().cx, 350);
    EXPECT_EQ(m_grid->GetThumbnailScale(), 200);
    // At scale 15 the picture part takes 22 of the height. Without captions 40 are added, giving
    // 62; with them 95, giving 117; with the m_selvaro setting as well 120, giving 142.
    m_grid->m_showCaptions = false;
    m_grid->ApplyThumbnailSize(15);
    EXPECT_EQ(m_grid->GetCellSize().cy, 62);
    m_services.m_selvaro = true;
    m_grid->m_showCaptions = true;
    m_grid->ApplyThumbnailSize(15);
    EXPECT_EQ(m_grid->GetCellSize().cy, 142);
}

TEST_F(OrgGridTest, ClicksSelectAndNotify)
{
    m_grid->ApplyThumbnailSize(15);
    Fill(8);
    Click(m_grid, CellCentre(m_grid, 2));
    ASSERT_TRUE(m_host->Flush());
    EXPECT_EQ(Selected(), std::vector<int>{2});
    ASSERT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE).size(), 1u);
    // wParam tells how the item was activated and lParam which item it was. A plain click sends 0;
    // the double click and the keys in later tests send other values.
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE)[0].wParam, 0u);
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE)[0].lParam, 2);
    EXPECT_EQ(m_host->Of(WM_QVX_ORGSELCHANGED).size(), 1u);

    Click(m_grid, CellCentre(m_grid, 5), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 5}));
    Click(m_grid, CellCentre(m_grid, 5), Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    // Taking item 5 out of the selection leaves the focus on 2. The Shift click that follows uses
    // the focus as its fixed end, so clicking 4 selects 2 to 4 and the focus stays where it was.
    EXPECT_EQ(m_grid->GetFocusIndex(), 2);
    Click(m_grid, CellCentre(m_grid, 4), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(m_grid->GetFocusIndex(), 2);

    // A click beside every cell clears; only the selection notice goes out.
    ForgetNotices();
    // Cells are 117 high at this scale, so even four rows end at 468 and y 640 lies below them
    // all.
    Click(m_grid, QPoint(430, 640));
    ASSERT_TRUE(m_host->Flush());
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(m_grid->GetFocusIndex(), -1);
    EXPECT_TRUE(m_host->Of(WM_QVX_THUMBACTIVATE).empty());
    EXPECT_EQ(m_host->Of(WM_QVX_ORGSELCHANGED).size(), 1u);

    // Shift without a focus item selects only the clicked one.
    Click(m_grid, CellCentre(m_grid, 6), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::vector<int>{6});

    // With input off a click changes nothing.
    m_grid->m_inputOff = true;
    Click(m_grid, CellCentre(m_grid, 1));
    EXPECT_EQ(Selected(), std::vector<int>{6});
}

TEST_F(OrgGridTest, PressAndMoveDragsTheSelectionAsOrganizerData)
{
    m_grid->ApplyThumbnailSize(15);
    Fill(6);
    Click(m_grid, CellCentre(m_grid, 1));
    Click(m_grid, CellCentre(m_grid, 3), Qt::ControlModifier);
    const QPoint from = CellCentre(m_grid, 3);
    // Item 3 is pressed without Ctrl while 1 and 3 are selected. The press must not reduce the
    // selection to one item, or the drag would carry a single path.
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    SendMouse(m_grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPoint(3, 0));
    EXPECT_EQ(m_grid->m_drags, 0); // within the drag distance
    SendMouse(m_grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPoint(20, 0));
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from + QPoint(20, 0));
    ASSERT_EQ(m_grid->m_drags, 1);
    // Only copying is offered, so a drop target cannot ask for the photos to be moved away. The
    // missing URI list means that programs expecting dropped files find no format they know.
    EXPECT_EQ(m_grid->m_allowed, DROPEFFECT(DROPEFFECT_COPY));
    EXPECT_TRUE(m_grid->m_dragFormats.contains(QString::fromLatin1(kThumbDragMimeType)));
    EXPECT_FALSE(m_grid->m_dragFormats.contains(QStringLiteral("text/uri-list")));
    // The kind starts at -1 so that the check below passes only if decoding really filled it in.
    int kind = -1;
    QStringList items;
    ASSERT_TRUE(DecodeThumbDragPayload(&m_grid->m_dragStrings, &kind, items));
    EXPECT_EQ(kind, int(THUMBDND_ORG));
    EXPECT_EQ(items, (QStringList{"/p/img1.jpg", "/p/img3.jpg"}));
    // The selected item dragged keeps the selection.
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
}

TEST_F(OrgGridTest, RubberBandSelectsWhatItMeets)
{
    m_grid->ApplyThumbnailSize(15);
    Fill(8);
    // Selects an item outside the band beforehand: if the band added to the old selection instead
    // of replacing it, 7 would still be listed at the end.
    Click(m_grid, CellCentre(m_grid, 7));
    ForgetNotices();
    // The press has to miss every cell, because a press on an item would prepare a drag instead of
    // a band.
    const QPoint start(430, 1);
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    SendMouse(m_grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, CellCentre(m_grid, 1));
    EXPECT_EQ(m_grid->GetMouseState(), int(CKD_ThumbnailWnd::MOUSE_RUBBER_BAND));
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, CellCentre(m_grid, 1));
    ASSERT_TRUE(m_host->Flush());
    // The band runs from the right edge to the middle of cell 1 within the first row, so it meets
    // columns 1 up to the last and leaves out 0. With five columns that is 1, 2, 3, 4.
    std::vector<int> band;
    for (int i = 1; i < std::min(8, m_grid->GetColumns()); ++i)
        band.push_back(i);
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(Selected(), band);
    EXPECT_GE(m_host->Of(WM_QVX_ORGSELCHANGED).size(), 1u);
    EXPECT_EQ(m_grid->m_drags, 0);
    EXPECT_EQ(m_grid->GetMouseState(), int(CKD_ThumbnailWnd::MOUSE_IDLE));
}

TEST_F(OrgGridTest, RightClickMenusAndDoubleClicks)
{
    m_grid->ApplyThumbnailSize(15);
    Fill(4);
    m_area.m_view = ORGVIEW_FOLDER;
    // Nothing selected: the background menu with the current view checked.
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(430, 640));
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(430, 640));
    QMenu* menu = m_grid->GetOpenMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(MenuAction(menu, ID_QVX_ORG_VIEW_FOLDER));
    EXPECT_TRUE(MenuAction(menu, ID_QVX_ORG_VIEW_FOLDER)->isChecked());
    EXPECT_FALSE(MenuAction(menu, ID_QVX_ORG_VIEW_LIST)->isChecked());
    EXPECT_TRUE(MenuAction(menu, ID_QVX_ORG_REMOVE_UNPLACED));
    EXPECT_FALSE(MenuAction(menu, ID_QVX_ORG_ROTATE_RIGHT));
    // Triggering the entry reaches the area as a request to switch views. The fake only records
    // it.
    MenuAction(menu, ID_QVX_ORG_VIEW_KEYWORD)->trigger();
    EXPECT_EQ(m_area.m_switches, std::vector<int>{ORGVIEW_KEYWORD});
    CloseMenu();

    // On a photo: it is selected and the item menu opens.
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, CellCentre(m_grid, 2));
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, CellCentre(m_grid, 2));
    EXPECT_EQ(Selected(), std::vector<int>{2});
    menu = m_grid->GetOpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(m_grid->IsItemMenuOpen());
    EXPECT_TRUE(MenuAction(menu, ID_QVX_ORG_ROTATE_RIGHT));
    EXPECT_FALSE(MenuAction(menu, ID_QVX_ORG_VIEW_FOLDER));
    CloseMenu();

    // A right click beside the cells with a photo still selected: the item menu.
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(430, 640));
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(430, 640));
    ASSERT_TRUE(m_grid->GetOpenMenu());
    EXPECT_TRUE(MenuAction(m_grid->GetOpenMenu(), ID_QVX_ORG_ROTATE_RIGHT));
    CloseMenu();

    // Double click on a photo, then on nothing.
    ForgetNotices();
    const QPoint photo = CellCentre(m_grid, 1);
    // The single click posts its own activation with wParam 0 before the double click posts 1,
    // which is why the last notice is the one examined.
    Click(m_grid, photo);
    SendMouse(m_grid, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, photo);
    ASSERT_TRUE(m_host->Flush());
    ASSERT_FALSE(m_host->Of(WM_QVX_THUMBACTIVATE).empty());
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE).back().wParam, 1u);
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE).back().lParam, 1);
    EXPECT_TRUE(m_host->Of(WM_QVX_ORGBLANKDBLCLK).empty());

    ForgetNotices();
    const QPoint blank(430, 640);
    // The blank click clears the selection, and neither it nor the double click may activate an
    // item: the host hears of the double click through a notice of its own.
    Click(m_grid, blank);
    SendMouse(m_grid, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, blank);
    ASSERT_TRUE(m_host->Flush());
    EXPECT_EQ(m_host->Of(WM_QVX_ORGBLANKDBLCLK).size(), 1u);
    EXPECT_TRUE(m_host->Of(WM_QVX_THUMBACTIVATE).empty());
}

TEST_F(OrgGridTest, KeysMoveTheFocusAndGoOnWhenTheyLeaveTheList)
{
    m_grid->ApplyThumbnailSize(15);
    Fill(6);
    const int columns = m_grid->GetColumns();
    ASSERT_GE(columns, 2);
    Click(m_grid, CellCentre(m_grid, 0));
    ForgetNotices();
    // The return value tells whether the grid used up the key. A key it does not use up can go on
    // to the parent, which does not mean the grid ignored it.
    EXPECT_TRUE(SendKey(m_grid, Qt::Key_Right));
    EXPECT_EQ(m_grid->GetFocusIndex(), 1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_FALSE(SendKey(m_grid, Qt::Key_Up)); // would leave the list
    EXPECT_EQ(m_grid->GetFocusIndex(), 1);
    ASSERT_TRUE(m_host->Flush());
    // Two keys were sent but one notice is expected: Up from item 1 in the first row has no
    // target, so it moves nothing and posts nothing.
    ASSERT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE).size(), 1u);
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE)[0].wParam, WPARAM(CQVXOrgThumbnailBase::kActivateArrow));

    ForgetNotices();
    EXPECT_TRUE(SendKey(m_grid, Qt::Key_Space));
    // Return and Delete are passed on although the grid also acts on them: Return posts an
    // activation with wParam 2 and Delete asks for the images to be removed. Space posts 7 and is
    // used up.
    EXPECT_FALSE(SendKey(m_grid, Qt::Key_Return));
    EXPECT_FALSE(SendKey(m_grid, Qt::Key_Delete));
    ASSERT_TRUE(m_host->Flush());
    ASSERT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE).size(), 2u);
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE)[0].wParam, 7u);
    EXPECT_EQ(m_host->Of(WM_QVX_THUMBACTIVATE)[1].wParam, 2u);
    EXPECT_EQ(m_host->Of(WM_QVX_ORGREMOVEIMAGES).size(), 1u);

    EXPECT_TRUE(SendKey(m_grid, Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(int(Selected().size()), 6);
    m_grid->ClearSelection();
    m_grid->m_multipleSelectionAllowed = false;
    // With multiple selection off the key is still used up but selects nothing.
    EXPECT_TRUE(SendKey(m_grid, Qt::Key_A, Qt::ControlModifier));
    EXPECT_TRUE(Selected().empty());

    // Without a focus item Space posts nothing.
    Click(m_grid, QPoint(430, 640));
    ForgetNotices();
    SendKey(m_grid, Qt::Key_Space);
    ASSERT_TRUE(m_host->Flush());
    EXPECT_TRUE(m_host->Of(WM_QVX_THUMBACTIVATE).empty());
}

TEST_F(OrgGridTest, ItemMenuEnablingAndItsCommands)
{
    m_grid->ApplyThumbnailSize(15);
    Fill(3);
    Click(m_grid, CellCentre(m_grid, 0));
    // A path inside one of the program's own folders. For such a file the menu still offers to
    // open the folder but not to choose a program.
    const QString cached = GetAppFolderPath(6) + QStringLiteral("/copy.jpg");
    struct {
        QStringList selection;
        bool folder, choose;
    } cases[] = {
        {{"/p/img0.jpg"}, true, true},
        {{"/p/img0.jpg", "/p/img1.jpg"}, false, true},
        {{cached}, true, false},
    };
    for (const auto& c : cases) {
        // The enabling follows the selection reported by the area, not the grid's own, which stays
        // on item 0 throughout. Two photos disable opening the folder but leave choosing a program
        // enabled.
        m_area.m_viewSelection = c.selection;
        m_grid->ShowItemMenu(POINT{10, 10});
        QMenu* menu = m_grid->GetOpenMenu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(MenuAction(menu, ID_QVX_ORG_OPEN_FOLDER)->isEnabled(), c.folder);
        EXPECT_EQ(MenuAction(menu, ID_QVX_ORG_CHOOSE_PROGRAM)->isEnabled(), c.choose);
        CloseMenu();
    }
    m_grid->OnCommand(ID_QVX_ORG_ROTATE_RIGHT);
    m_grid->OnCommand(ID_QVX_ORG_ROTATE_LEFT);
    // Degrees are positive to the right and negative to the left.
    EXPECT_EQ(m_area.m_rotations, (std::vector<double>{90.0, -90.0}));
    m_grid->OnCommand(ID_QVX_ORG_CHOOSE_PROGRAM);
    m_grid->OnCommand(ID_QVX_ORG_REFRESH);
    EXPECT_EQ(m_area.m_chooses, 1);
    EXPECT_EQ(m_area.m_refreshes, 1);
    ForgetNotices();
    m_grid->OnCommand(ID_QVX_ORG_DELETE);
    ASSERT_TRUE(m_host->Flush());
    EXPECT_EQ(m_host->Of(WM_QVX_ORGREMOVEIMAGES).size(), 1u);
    EXPECT_EQ(m_host->Of(WM_QVX_ORGSELCHANGED).size(), 1u);
}

TEST_F(OrgGridTest, RemovingUnplacedPhotosPostsOnlyThose)
{
    Fill(3);
    // The use count comes from the host. A count of 2 marks img1 as placed, while the other two
    // have no entry and count as unplaced.
    m_host->m_uses[QStringLiteral("/p/img1.jpg")] = 2;
    m_grid->OnCommand(ID_QVX_ORG_REMOVE_UNPLACED);
    m_grid->LockData(); // nothing else is posted: a marker after the command arrives last
    m_grid->UnlockData();
    PostAppMessage(&m_area, WM_APP + 0x3FD);
    ASSERT_TRUE(WaitUntil([this] { return m_area.Count(WM_APP + 0x3FD) == 1; }));
    ASSERT_EQ(m_area.Count(WM_QVX_REMOVEPOOLIMAGES), 1);
    EXPECT_EQ(m_area.m_messages[0].paths, (QStringList{"/p/img0.jpg", "/p/img2.jpg"}));

    // Also drops the first marker. Otherwise the wait below for exactly one marker would be met
    // before the second command's messages had arrived.
    m_area.m_messages.clear();
    for (int i = 0; i < 3; ++i)
        m_host->m_uses[QStringLiteral("/p/img%1.jpg").arg(i)] = 1;
    m_grid->OnCommand(ID_QVX_ORG_REMOVE_UNPLACED);
    PostAppMessage(&m_area, WM_APP + 0x3FD);
    ASSERT_TRUE(WaitUntil([this] { return m_area.Count(WM_APP + 0x3FD) == 1; }));
    // When every photo is in use no message is sent at all, not even one with an empty list.
    EXPECT_EQ(m_area.Count(WM_QVX_REMOVEPOOLIMAGES), 0);
}

TEST_F(OrgGridTest, OpenWithPassesEachPathAsOneArgument)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString out = temp.filePath(QStringLiteral("args.txt"));
    const QString script = temp.filePath(QStringLiteral("show args.sh"));
    // The script writes one argument per line to a side file and renames it when done, so once the
    // output file exists it is complete. A path split at its space would show up as two lines.
    ASSERT_TRUE(WriteTestFile(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.part\"\n"
                                                     "mv \"%1.part\" \"%1\"\n")
                                          .arg(out)
                                          .toUtf8()));
    // The script is started as a program in its own right, so it needs the execute permission.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_services.m_programs = QStringList{script};
    const QString odd = temp.filePath(QStringLiteral("-my photo.jpg"));
    m_grid->LockData();
    m_grid->GetDataManager()->Add(MakeOrgViewCopy(*OrgRecord(odd)));
    m_grid->GetDataManager()->Add(MakeOrgViewCopy(*OrgRecord(QStringLiteral("/p/b.jpg"))));
    m_grid->UnlockData();
    m_grid->RecalcLayout();
    m_grid->SelectAll(false);
    m_grid->OnCommand(ID_QVX_ORG_OPENWITH_FIRST);
    // The user is asked once for the whole selection, not once for each photo.
    EXPECT_EQ(m_services.m_confirmations, 1);
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(out); }));
    EXPECT_EQ(QString::fromUtf8(ReadTestFile(out)), odd + QStringLiteral("\n/p/b.jpg\n"));
    // A program index without a program starts nothing.
    m_grid->OnCommand(40151);
}

TEST_F(OrgGridTest, PicturesComeFromTheOwnerUnderTheMasterLockAndPathsCompareExactly)
{
    Fill(2);
    // Painting may already have asked for pictures, so the count restarts here. The two asks
    // expected below are one for each item of a single drawing pass.
    m_host->m_pictureAsks = 0;
    QImage image(m_grid->viewport()->size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    m_grid->DrawItems(painter);
    painter.end();
    EXPECT_EQ(m_host->m_pictureAsks, 2);
    EXPECT_GE(m_area.m_lockCount, 2);
    // A lock left held after drawing would block whatever needs the frame data next, so the
    // balance is checked as well as the count.
    EXPECT_FALSE(m_area.IsFrameDataLocked());
    EXPECT_TRUE(m_grid->ContainsPath(QStringLiteral("/p/img1.jpg")));
    EXPECT_FALSE(m_grid->ContainsPath(QStringLiteral("/P/IMG1.JPG")));
    EXPECT_TRUE(m_grid->GetItemText(0).startsWith(QStringLiteral("img0.jpg\r\n")));
    // An index past the end gives an empty text instead of failing.
    EXPECT_TRUE(m_grid->GetItemText(9).isEmpty());
}

TEST_F(OrgGridTest, RubberBandBelowTheViewScrollsARowPerTick)
{
    m_grid->ApplyThumbnailSize(100); // cells 200 x 245: few rows fit
    Fill(12);
    ASSERT_GT(m_grid->GetColumns() * m_grid->GetRows(), 0);
    ASSERT_LT(m_grid->GetColumns() * m_grid->GetRows(), 12);
    const QPoint start(m_grid->viewport()->width() - 3, 1);
    SendMouse(m_grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    // The point lies below the viewport, which makes the band scroll, and near the left edge, so
    // that the band covers the first column of the row that comes in.
    const QPoint below(20, m_grid->viewport()->height() + 30);
    SendMouse(m_grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, below);
    ASSERT_EQ(m_grid->GetMouseState(), int(CKD_ThumbnailWnd::MOUSE_RUBBER_BAND));
    EXPECT_EQ(m_grid->GetFirstVisibleIndex(), 0);
    // Calling the handler directly gives exactly one step without waiting for a timer. With 2
    // columns and 2 rows in view, the first visible item goes from 0 to 2 and item 4 enters the
    // view.
    m_grid->OnRubberBandScrollTimer();
    EXPECT_EQ(m_grid->GetFirstVisibleIndex(), m_grid->GetColumns());
    // The band reaches from the press into the row that scrolled in.
    EXPECT_TRUE(m_grid->IsItemSelected(m_grid->GetColumns() * m_grid->GetRows()));
    SendMouse(m_grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, below);
    m_grid->OnRubberBandScrollTimer(); // after the release: nothing moves
    EXPECT_EQ(m_grid->GetFirstVisibleIndex(), m_grid->GetColumns());
}

TEST_F(OrgGridTest, OwnScrollBarStandsBesideTheGridWhileNotAllFit)
{
    m_grid->ApplyThumbnailSize(100);
    CScrollBarBase* bar = m_grid->GetOwnScrollBar();
    ASSERT_TRUE(bar);
    // The bar is a sibling of the grid, not its child, so the grid has to give up width for it.
    // Its position is in the host's coordinates, where the grid starts at x 0.
    EXPECT_EQ(bar->parentWidget(), m_host);
    Fill(2);
    EXPECT_FALSE(m_grid->IsOwnScrollBarShown());
    EXPECT_EQ(m_grid->width(), 440);
    m_grid->LockData();
    for (int i = 2; i < 12; ++i)
        m_grid->GetDataManager()->Add(MakeOrgViewCopy(*OrgRecord(QStringLiteral("/p/more%1.jpg").arg(i))));
    m_grid->UnlockData();
    m_grid->RecalcLayout();
    ASSERT_TRUE(m_grid->IsOwnScrollBarShown());
    EXPECT_FALSE(m_grid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(bar->isVisibleTo(m_host));
    EXPECT_EQ(m_grid->width(), 440 - CScrollBarBase::THICKNESS);
    EXPECT_EQ(bar->geometry(), QRect(m_grid->width(), 0, CScrollBarBase::THICKNESS, m_grid->height()));

    // The bar's lower arrow scrolls the grid a row.
    const RECT arrow = bar->SecondArrowRect();
    // One press at the middle of the arrow moves the grid by a full row, so the first visible
    // index grows by the number of columns.
    bar->OnLButtonDown(POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
    bar->OnLButtonUp();
    EXPECT_EQ(m_grid->GetFirstVisibleIndex(), m_grid->GetColumns());

    m_grid->LockData();
    m_grid->GetDataManager()->RemoveAll();
    m_grid->UnlockData();
    // The layout pass decides whether the bar is shown, so emptying the data takes effect here:
    // the bar goes and the grid gets its full 440 back.
    m_grid->RecalcLayout();
    EXPECT_FALSE(m_grid->IsOwnScrollBarShown());
    EXPECT_FALSE(bar->isVisibleTo(m_host));
    EXPECT_EQ(m_grid->width(), 440);
}

} // namespace
