// The box pane and its list: categories, mirroring, the box-count combo, the
// empty-list hint and caption, the drawing of layouts and their drags.

#include "panes/CBoxPane.h"
#include "ui/ProgramCommands.h"
#include "panes/CQVXBoxThumbnailWnd.h"

#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CPageWhiteBase.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXMenu.h"

#include "support/FakeBoxLibrary.h"
#include "support/FakeBoxPaneFrame.h"
#include "support/FakeFoundationServices.h"
#include "support/TestWait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QMainWindow>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The path is built from folder and name, and the box id matches the set that the fixture's white
// base defines, so such a layout is allowed on the test page unless a test changes its id.
CQVXLayoutBox BoxPaneLayout(const QString& name, const QString& folder, std::vector<TQVXLayoutBoxLocate> locations)
{
    CQVXLayoutBox layout;
    layout.name = name;
    layout.folder = folder;
    layout.path = folder + u'/' + name + QStringLiteral(".txt");
    layout.boxId = QStringLiteral("single");
    layout.locations = std::move(locations);
    return layout;
}

TQVXLayoutBoxLocate BoxPaneLocation(double x1, double y1, double x2, double y2)
{
    TQVXLayoutBoxLocate location;
    location.kind = QStringLiteral("box");
    location.offset = QStringLiteral("a");
    location.x1 = x1;
    location.y1 = y1;
    location.x2 = x2;
    location.y2 = y2;
    return location;
}

class BoxPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pane takes its texts by number from the services, and the tests compare combos and
        // captions with these words.
        m_messages.m_messages = {{101, QStringLiteral("Boxes")},        {400, QStringLiteral("All layouts")},
                                 {401, QStringLiteral("Any number")},   {403, QStringLiteral("Favorites")},
                                 {404, QStringLiteral("Show all")},     {405, QStringLiteral("(%d allowed, %d shown)")},
                                 {1151, QStringLiteral("Category")}};
        boxFolder = GetAppFolderPath(APPFOLDER_TEMPLATE);
        ASSERT_FALSE(boxFolder.isEmpty());
        QDir().mkpath(boxFolder);
        // One page kind of a 1000 x 800 book whose largest page is 2000 x 800.
        auto set = std::make_unique<CQVXXmlBox>(QStringLiteral("single"), QStringLiteral("s"));
        // Inner and outer rectangles are equal, so percentages mean the same whichever edges a
        // location uses.
        set->offsets.insert(QStringLiteral("a"), CQVXXmlBox::TQVXBoxRect{RECT{0, 0, 1000, 800}, RECT{0, 0, 1000, 800}});
        whiteBase.boxAreas.push_back(std::move(set));
        whiteBase.pageWidth = 1000;
        whiteBase.pageHeight = 800;
        whiteBase.referenceWidth = 1000;
        whiteBase.referenceHeight = 800;
        // Two layouts in subfolders and one in the top folder itself; the tests rely on "left"
        // coming before "two" in the list.
        library.layouts = {BoxPaneLayout(QStringLiteral("left"), boxFolder + QStringLiteral("/A&B"), {BoxPaneLocation(0, 0, 50, 50)}),
                           BoxPaneLayout(QStringLiteral("two"), boxFolder + QStringLiteral("/zeta"),
                                  {BoxPaneLocation(0, 0, 40, 100), BoxPaneLocation(60, 0, 100, 100)}),
                           BoxPaneLayout(QStringLiteral("other kind"), boxFolder, {BoxPaneLocation(0, 0, 10, 10)})};
        // This id has no set in the white base, so the layout is loaded with its folder but not
        // allowed on the page. Captions therefore say 2 allowed although three layouts exist.
        library.layouts[2].boxId = QStringLiteral("cover");
        frame.whiteBase = &whiteBase;
        m_main.resize(600, 600);
    }

    CBoxPane* MakePane()
    {
        // The main window is the parent and deletes the pane, so the returned pointer is valid
        // until the fixture is destroyed and must not be deleted by a test.
        auto* pane = new CBoxPane(1303, 3, QStringLiteral("Boxes"), 100, m_roles, &m_main);
        m_main.addDockWidget(Qt::LeftDockWidgetArea, pane);
        m_main.show();
        return pane;
    }

    static QStringList ComboTexts(const QComboBox* combo)
    {
        QStringList texts;
        // A missing combo yields an empty list, so a test fails on the comparison instead of
        // crashing.
        for (int i = 0; combo && i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    CFakeFoundationServices m_messages;
    CFakeBoxLibrary library;
    CFakeBoxPaneFrame frame;
    // The roles hold plain pointers to the two fakes, which is why those are declared before this
    // member.
    TPaneRolesRef m_roles = std::make_shared<TPaneRoles>(TPaneRoles{.boxes = &frame, .boxLibrary = &library});
    CPageWhiteBase whiteBase;
    QString boxFolder;
    // Last member, and so destroyed first: the panes go with it while the roles, the fakes and the
    // white base they point to still exist.
    QMainWindow m_main;
};

TEST_F(BoxPaneTest, CategoriesPutFavoriteFirstAndChooseFoldersByComboAndMenu)
{
    // Two real folders are made, one with an ampersand in its name, because menus and combos treat
    // that character differently.
    QDir().mkpath(boxFolder + QStringLiteral("/A&B"));
    QDir().mkpath(boxFolder + QStringLiteral("/zeta"));
    CBoxPane* pane = MakePane();
    pane->ShowBoxesForTemplate(&whiteBase);
    ASSERT_TRUE(pane->ReloadCategories());
    // The Favorite folder is offered although it does not exist.
    EXPECT_EQ(pane->GetSubfolders(), QStringList({pane->GetFavoriteFolder(), boxFolder + QStringLiteral("/A&B"),
                                                  boxFolder + QStringLiteral("/zeta")}));
    EXPECT_EQ(ComboTexts(pane->GetCategoryCombo()),
              QStringList({QStringLiteral("All layouts"), QStringLiteral("Favorites"), QStringLiteral("A&B"),
                           QStringLiteral("zeta")}));

    // Combo entry 0 stands for all layouts, so entry 2 is the second subfolder, A&B.
    pane->OnCategorySelected(2);
    EXPECT_EQ(pane->GetCurrentFolder(), boxFolder + QStringLiteral("/A&B"));
    ASSERT_EQ(pane->GetLayouts().GetSize(), 1);
    EXPECT_EQ(pane->GetLayouts().GetAt(0)->name, QStringLiteral("left"));

    pane->OnCommand(ID_QVX_PANE_CATEGORY_ALL);
    EXPECT_EQ(pane->GetCurrentFolder(), boxFolder);
    // The loaded layouts are not limited to the page kind: the one with the id "cover" is counted
    // here too.
    EXPECT_EQ(pane->GetLayouts().GetSize(), 3);
    // The menu doubles "&" in its texts and reaches the same folder.
    CQVXMenu* menu = pane->BuildPaneMenu();
    QStringList texts;
    // The categories sit in a submenu, so the texts are gathered one level below the top entries.
    for (QAction* action : menu->actions())
        if (action->menu())
            for (QAction* item : action->menu()->actions())
                texts << item->text();
    // In a menu text a single ampersand marks the shortcut letter and would disappear from view;
    // doubled, it shows as one.
    EXPECT_TRUE(texts.contains(QStringLiteral("A&&B")));
    // Menu commands count from the first subfolder and have no entry for all layouts, so an offset
    // of 1 reaches the same folder as combo index 2.
    pane->OnCommand(ID_QVX_BOXPANE_CATEGORY_FIRST + 1);
    EXPECT_EQ(pane->GetCurrentFolder(), boxFolder + QStringLiteral("/A&B"));
    EXPECT_EQ(pane->GetCategoryCombo()->currentText(), QStringLiteral("A&B"));
    pane->OnCommand(ID_QVX_BOXPANE_CATEGORY_FIRST);
    EXPECT_EQ(pane->GetCurrentFolder(), pane->GetFavoriteFolder());
    EXPECT_EQ(pane->GetCategoryCombo()->currentText(), QStringLiteral("Favorites"));
}

TEST_F(BoxPaneTest, TwoFlipsRestoreAndACategoryLoadResets)
{
    CBoxPane* pane = MakePane();
    pane->ReloadCategories();
    pane->ShowBoxesForTemplate(&whiteBase);
    // Reads the flags afresh on each call, since loading a folder refills the layouts. Both flags
    // are folded into one number: 10 for mirrorX plus 1 for mirrorY.
    auto mirrors = [pane] {
        std::vector<int> flags;
        for (const auto& layout : pane->GetLayouts().Layouts())
            flags.push_back(layout->mirrorX * 10 + layout->mirrorY);
        return flags;
    };
    // Each direction has two commands that share one state. The test flips with one command of
    // each pair and flips back with the other.
    pane->OnCommand(ID_QVX_BOXPANE_FLIP_H);
    pane->OnCommand(ID_QVX_MIRROR_VERTICAL);
    // 17 is 16 plus 1, one flag for each direction, both set.
    EXPECT_EQ(pane->GetFlipState(), 17);
    EXPECT_EQ(mirrors(), (std::vector<int>{11, 11, 11}));
    pane->OnCommand(ID_QVX_MIRROR_HORIZONTAL);
    pane->OnCommand(ID_QVX_BOXPANE_FLIP_V);
    EXPECT_EQ(pane->GetFlipState(), 0);
    EXPECT_EQ(mirrors(), (std::vector<int>{0, 0, 0}));

    pane->OnCommand(ID_QVX_BOXPANE_FLIP_H);
    // Loading the folder again clears the flip state and brings the layouts back unmirrored, so
    // the two cannot drift apart.
    pane->LoadFolder(pane->GetCurrentFolder());
    EXPECT_EQ(pane->GetFlipState(), 0);
    EXPECT_EQ(mirrors(), (std::vector<int>{0, 0, 0}));
}

TEST_F(BoxPaneTest, CountComboWithoutMaximumListsEveryAllowedLayout)
{
    // Switches the pane from the options to the count combo; it is set before the pane is made.
    library.state.selectByOptions = false;
    library.maxCount = 0;
    CBoxPane* pane = MakePane();
    pane->ShowBoxesForTemplate(&whiteBase);
    ASSERT_TRUE(pane->ReloadCategories());
    EXPECT_EQ(ComboTexts(pane->GetCountCombo()), QStringList({QStringLiteral("Any number")}));
    pane->FilterBoxList();
    EXPECT_EQ(pane->GetBoxList()->GetItemCount(), 2);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Boxes (2 allowed, 2 shown)"));

    // The new maximum reaches the combo when the categories are loaded again.
    library.maxCount = 3;
    pane->ReloadCategories();
    EXPECT_EQ(ComboTexts(pane->GetCountCombo()),
              QStringList({QStringLiteral("Any number"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Entry 0 means any number, so the index equals the wanted number of boxes.
    pane->GetCountCombo()->setCurrentIndex(2);
    pane->FilterBoxList();
    ASSERT_EQ(pane->GetBoxList()->GetItemCount(), 1);
    EXPECT_EQ(pane->GetBoxList()->GetLayoutAt(0)->name, QStringLiteral("two"));
}

TEST_F(BoxPaneTest, EmptyChoiceShowsTheHintAndAClickListsEveryAllowedLayout)
{
    // Aspect ratio and linkage on, no boxes selected, no photos for the page.
    CBoxPane* pane = MakePane();
    pane->ReloadCategories();
    pane->ShowBoxesForTemplate(&whiteBase);
    // Applying the options is what empties the list: two layouts are allowed, but there are no
    // photos to match, so none is shown.
    pane->FilterBoxList();
    CQVXBoxThumbnailWnd* list = pane->GetBoxList();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(list->GetHint());
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Boxes (2 allowed, 0 shown)"));

    // The click is aimed at the centre of the hint, because it has to hit the hint itself and not
    // just the empty list.
    const RECT hint = list->GetEmptyHintRect();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(int(hint.left + hint.right) / 2, int(hint.top + hint.bottom) / 2));
    // The list is awaited through the event loop instead of being checked right after the click.
    ASSERT_TRUE(WaitUntil([list] { return list->GetItemCount() == 2; }));
    // Counts and caption stay as they were.
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Boxes (2 allowed, 0 shown)"));

    // Clearing goes further than an empty choice: counts and hint disappear, and the categories
    // have to be loaded again before they count as ready.
    pane->ClearList();
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Boxes"));
    EXPECT_FALSE(list->GetHint());
    EXPECT_FALSE(pane->AreCategoriesReady());
}

TEST_F(BoxPaneTest, APostedRefreshListsForThePageTheFrameHasNowAndEmptiesWithoutOne)
{
    CBoxPane* pane = MakePane();
    pane->ReloadCategories();
    // Stands for a page that was shown when the message was posted; the frame's white base is a
    // different object.
    CPageWhiteBase gone;
    pane->ShowBoxesForTemplate(&gone);
    CQVXBoxThumbnailWnd* list = pane->GetBoxList();

    // The page changed before the refresh came: it lists for the frame's page.
    PostAppMessage(pane, WM_QVX_BOXPANEREFRESH);
    // Delivers the pane's pending messages at once, without running a whole event loop.
    QCoreApplication::sendPostedEvents(pane);
    EXPECT_EQ(list->GetWhiteBase(), &whiteBase);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Boxes (2 allowed, 0 shown)"));

    // The book went before the refresh and the hint's click came: the list
    // is empty and points at no page.
    frame.whiteBase = nullptr;
    // All three messages can arrive late, so each must ask the frame for its page instead of using
    // the one the list remembers.
    for (UINT message : {WM_QVX_BOXPANEREFRESH, WM_QVX_BOXPANERELOAD, WM_QVX_THUMBACTIVATE}) {
        // Puts the old page back for each message, so an empty pointer afterwards is the work of
        // that message and not left over from the previous turn.
        pane->ShowBoxesForTemplate(&gone);
        PostAppMessage(pane, message, message == WM_QVX_THUMBACTIVATE ? WPARAM(THUMBACTIVATE_HINT) : 0);
        QCoreApplication::sendPostedEvents(pane);
        EXPECT_EQ(list->GetWhiteBase(), nullptr) << message;
        EXPECT_EQ(list->GetItemCount(), 0) << message;
        EXPECT_EQ(pane->windowTitle(), QStringLiteral("Boxes")) << message;
    }
}

TEST_F(BoxPaneTest, OptionTogglesAreStoredAndAspectRatioTurnsSquaresOff)
{
    library.state.aspectRatio = false;
    library.state.includeSquare = true;
    CBoxPane* pane = MakePane();
    // Despite its name the command toggles: aspect ratio was off and is now on. Turning it on
    // clears the square option too, and both changes go into one store.
    pane->OnCommand(ID_QVX_BOXPANE_ASPECT_OFF);
    EXPECT_TRUE(library.state.aspectRatio);
    EXPECT_FALSE(library.state.includeSquare);
    // Include square does nothing while aspect ratio is on.
    pane->OnCommand(ID_QVX_BOXPANE_SQUARE_OFF);
    EXPECT_FALSE(library.state.includeSquare);
    pane->OnCommand(ID_QVX_BOXPANE_MENU_ORG);
    EXPECT_FALSE(library.state.orgLinkage);
    // One store for the aspect ratio and one for the linkage; the ignored square command stored
    // nothing.
    EXPECT_EQ(library.stores, 2);
    pane->OnCommand(ID_QVX_BOXPANE_REMOVE_EMPTY);
    EXPECT_EQ(frame.removals, 1);

    // Slider positions 15 to 200 scale the cells; others are ignored.
    SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, 150);
    EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), 2.0);
    // One past the upper limit, so the scale set just before must survive.
    SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, 201);
    EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), 2.0);
}

TEST_F(BoxPaneTest, DragCarriesOneLayoutThatOutlivesAReload)
{
    CBoxPane* pane = MakePane();
    pane->ReloadCategories();
    pane->ShowBoxesForTemplate(&whiteBase);
    CQVXBoxThumbnailWnd* list = pane->GetBoxList();
    // FilterBoxList has not been called here, so the list holds both allowed layouts and not the
    // empty result of the options.
    ASSERT_EQ(list->GetItemCount(), 2);
    // Clears the selection; without a selected layout no drag starts.
    list->SelectAll(false);
    EXPECT_FALSE(list->DragSelectedFiles(true, nullptr));

    list->SelectItem(1, false, false);
    bool dropped = false;
    QString token;
    // The hook runs inside the drag and works on local variables by reference, which is fine
    // because the drag below returns before they go out of scope.
    list->m_duringDrag = [&](const QMimeData& data) {
        // The pane refills its layouts while the mouse is down.
        pane->OnCommand(ID_QVX_LIST_REFRESH);
        QStringList strings;
        // A failed assertion in here leaves the lambda but not the test, so the flag set further
        // down tells whether the checks were reached.
        ASSERT_TRUE(ReadThumbDragData(&data, strings));
        int kind = THUMBDND_NONE;
        QStringList items;
        ASSERT_TRUE(DecodeThumbDragPayload(&strings, &kind, items));
        EXPECT_EQ(kind, THUMBDND_BOX);
        token = items.value(0);
        // The payload carries a token instead of the layout. Looking it up after the refresh still
        // finds name and locations, so the drag has to own a copy; a pointer into the pane's list
        // would be stale by now.
        const CQVXLayoutBox* layout = FindThumbDragObject<CQVXLayoutBox>(token);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->name, QStringLiteral("two"));
        EXPECT_EQ(layout->locations.size(), 2u);
        dropped = true;

        // The same bytes without this process's mark are refused.
        QMimeData foreign;
        // Only the payload bytes are copied into the new object, so a reader that checked the
        // format alone would accept it.
        foreign.setData(QString::fromLatin1(kThumbDragMimeType), data.data(QString::fromLatin1(kThumbDragMimeType)));
        QStringList none;
        EXPECT_FALSE(ReadThumbDragData(&foreign, none));
    };
    list->DragSelectedFiles(true, nullptr);
    EXPECT_TRUE(dropped);
    // The drag's copy is gone with the drag.
    EXPECT_EQ(FindThumbDragObject<CQVXLayoutBox>(token), nullptr);
}

TEST_F(BoxPaneTest, FolderNoticesAndDroppedLayoutFiles)
{
    CBoxPane* pane = MakePane();
    pane->ReloadCategories();
    pane->ShowBoxesForTemplate(&whiteBase);
    // A change the pane made reloads the folder only; any other rescans first.
    CBoxPane::s_ownChange = true;
    pane->OnFolderChanged();
    EXPECT_FALSE(CBoxPane::s_ownChange);
    EXPECT_EQ(library.reloads, 0);
    pane->OnFolderChanged();
    EXPECT_EQ(library.reloads, 1);
    EXPECT_TRUE(library.lastRescan);
    EXPECT_EQ(pane->GetBoxList()->GetItemCount(), 2);

    // Drops copy layout files into the current folder, never over a file.
    pane->OnCommand(ID_QVX_BOXPANE_CATEGORY_FIRST);
    const QString from = QDir::tempPath() + QStringLiteral("/box-drop-%1").arg(QCoreApplication::applicationPid());
    // A directory whose name ends like a layout file; it is dropped along with the files and must
    // not be copied.
    QDir().mkpath(from + QStringLiteral("/folder.txt"));
    QStringList files;
    // One file for each rule: a plain layout, a hidden one, a wrong extension, and a name that
    // already exists in the target folder.
    for (const char* name : {"new.txt", "._hidden.txt", "photo.jpg", "same.TXT"}) {
        QFile file(from + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("dropped");
        files << file.fileName();
    }
    files << from + QStringLiteral("/folder.txt");
    const QString favorite = pane->GetFavoriteFolder();
    // The favourites folder is offered without existing, so it has to be created before a file can
    // be put there.
    QDir().mkpath(favorite);
    QFile old(favorite + QStringLiteral("/same.TXT"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("mine");
    old.close();
    CQVXBoxThumbnailWnd* list = pane->GetBoxList();
    EXPECT_EQ(list->OnDropExFiles(list, &files, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{1, 1}), DROPEFFECT_COPY);
    // Hidden files are listed as well, otherwise a wrongly copied ._hidden.txt would go unnoticed.
    QStringList copied = QDir(favorite).entryList(QDir::Files | QDir::Hidden);
    copied.sort();
    EXPECT_EQ(copied, QStringList({"new.txt", "same.TXT"}));
    // Four bytes are the "mine" written above; an overwritten file would hold the seven of
    // "dropped".
    EXPECT_EQ(old.size(), 4);
    QDir(from).removeRecursively();
}

TEST_F(BoxPaneTest, FavouritesAndDeletionWorkOnTheSelectedLayoutFiles)
{
    const QString folder = boxFolder + QStringLiteral("/Flowers");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/rose.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A small but complete layout file: the box id fits the fixture's page, and one numbered
    // section describes a single location on area a.
    file.write("[information]\r\nboxid=single\r\n[num1]\r\noffset=a\r\nx1=10\r\ny1=20\r\nx2=30\r\ny2=40\r\nrotate=0\r\n");
    file.close();
    // Removes the fixture's layouts so that the file on disk is the one item in the list.
    library.layouts.clear();
    library.AddBoxToLibrary(path);
    ASSERT_EQ(library.layouts.size(), 1u);

    CBoxPane* pane = MakePane();
    pane->ReloadCategories();
    pane->ShowBoxesForTemplate(&whiteBase);
    CQVXBoxThumbnailWnd* list = pane->GetBoxList();
    ASSERT_EQ(list->GetItemCount(), 1);
    list->SelectItem(0, false, false);
    // Twice: the second copy replaces the first, the library keeps one entry.
    pane->OnAddToFavorites();
    pane->OnAddToFavorites();
    const QString copy = pane->GetFavoriteFolder() + QStringLiteral("/rose.txt");
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(std::count_if(library.layouts.begin(), library.layouts.end(),
                            [&copy](const CQVXLayoutBox& l) { return l.path == copy; }),
              1);
    EXPECT_TRUE(CBoxPane::s_ownChange);
    // The flag is static and would otherwise reach the next test, where a folder notice would be
    // taken for the pane's own.
    CBoxPane::s_ownChange = false;

    // Deleted files go to a trash of the test's own.
    QTemporaryDir trash;
    // On Linux desktops the trash lies below this directory, so pointing it at a temporary folder
    // keeps the user's real trash out of the test.
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", trash.path().toLocal8Bit());
    list->SelectItem(0, false, false);
    // With false the file stays on disk; with true the same call removes it.
    pane->OnDeleteBoxes(false);
    EXPECT_TRUE(QFileInfo::exists(path));
    pane->OnDeleteBoxes(true);
    EXPECT_FALSE(QFileInfo::exists(path));
    // A variable that was unset reads as empty and is removed again rather than left behind as an
    // empty value.
    if (oldDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
    EXPECT_TRUE(CBoxPane::s_ownChange);
    CBoxPane::s_ownChange = false;
}

TEST_F(BoxPaneTest, TheListKeepsDeleteForThePaneFromTheWindowsShortcuts)
{
    CBoxPane* pane = MakePane();
    CQVXBoxThumbnailWnd* list = pane->GetBoxList();
    ASSERT_NE(list, nullptr);
    for (const auto& [key, kept] : {std::pair{int(Qt::Key_Delete), true}, std::pair{int(Qt::Key_Z), false}}) {
        // Qt sends this event before it looks for a matching shortcut. A widget that accepts it
        // gets the key as an ordinary key press; otherwise the window's shortcut may take it, as
        // is wanted for Ctrl+Z here.
        QKeyEvent override(QEvent::ShortcutOverride, key, key == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier);
        // Starts from ignored, so an accepted event can only be the work of the list.
        override.ignore();
        QCoreApplication::sendEvent(list, &override);
        EXPECT_EQ(override.isAccepted(), kept) << key;
    }
}

// The pixels of one cell drawn at the origin.
QImage DrawCell(CQVXBoxThumbnailWnd* list, int index)
{
    QImage image(list->GetCellSize().cx, list->GetCellSize().cy, QImage::Format_ARGB32);
    // The grey is neither dark enough to count as outline nor equal to white, so page, outline and
    // background can be told apart.
    image.fill(Qt::gray);
    QPainter painter(&image);
    const POINT origin{0, 0};
    list->DrawItem(painter, index, &origin);
    return image;
}

// The width of the black outline on the middle row of the image.
int OutlineWidth(const QImage& image)
{
    const int y = image.height() / 3;
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 40) {
            if (first < 0)
                first = x;
            last = x;
        }
    return first < 0 ? 0 : last - first;
}

TEST_F(BoxPaneTest, CellsDrawPagesAtOneScaleAndMirroredLayoutsTurned)
{
    CBoxPane* pane = MakePane();
    pane->ReloadCategories();
    pane->ShowBoxesForTemplate(&whiteBase);
    CQVXBoxThumbnailWnd* list = pane->GetBoxList();
    ASSERT_GE(list->GetItemCount(), 1);
    const int full = OutlineWidth(DrawCell(list, 0));
    // Makes sure an outline was found at all, since the comparison below would mean little with a
    // width near 0.
    ASSERT_GT(full, 20);
    // The same page in a book whose largest page is twice as wide.
    whiteBase.referenceWidth = 2000;
    const int smaller = OutlineWidth(DrawCell(list, 0));
    // Twice the reference width should halve the outline; the limit of 60 percent leaves room for
    // rounding and line thickness.
    EXPECT_LT(smaller, full * 6 / 10);
    whiteBase.referenceWidth = 1000;

    // "left" fills the top-left quarter: mirrored both ways it fills the bottom-right one.
    auto quarter = [list](bool bottomRight) {
        const QImage cell = DrawCell(list, 0);
        RECT image;
        // Both rectangles are in the list's coordinates, while the cell was drawn at the origin.
        // Subtracting the cell's corner turns the image area into coordinates of the drawn
        // picture.
        list->GetItemImageRect(&image, 0);
        RECT cellRect;
        list->GetItemRect(&cellRect, 0);
        const int left = int(image.left - cellRect.left);
        const int top = int(image.top - cellRect.top);
        const int w = int(image.right - image.left);
        const int h = int(image.bottom - image.top);
        // The two sample points mirror each other through the centre, at 25 and 35 percent and at
        // 75 and 65 percent. The tenth of the height moves both towards the middle.
        const QPoint at = bottomRight ? QPoint(left + w * 3 / 4, top + h * 3 / 4 - h / 10)
                                      : QPoint(left + w / 4, top + h / 4 + h / 10);
        return cell.pixelColor(at);
    };
    const auto white = [](const QColor& c) { return c == QColor(Qt::white); };
    // The page is white and a box is not, so a coloured sample means that the box covers this
    // quarter.
    EXPECT_FALSE(white(quarter(false)));
    EXPECT_TRUE(white(quarter(true)));
    pane->OnCommand(ID_QVX_BOXPANE_FLIP_H);
    pane->OnCommand(ID_QVX_BOXPANE_FLIP_V);
    EXPECT_TRUE(white(quarter(false)));
    EXPECT_FALSE(white(quarter(true)));
}

// The list with its cell geometry in reach.
class CProbeBoxList : public CQVXBoxThumbnailWnd {
public:
    // The height of exactly two rows: the top margin, two cells and the one gap between them. The
    // sizes come from the list itself, so the test follows any change of the cell size.
    int TwoRows() const { return int(m_margin.y + 2 * m_cellSize.cy + m_spacing.cy); }
};

TEST_F(BoxPaneTest, ListExactlyTwoCellsHighFlowsHorizontally)
{
    CProbeBoxList list;
    list.InitializeList();
    list.SetCellScale(1.0);
    list.show();
    const int bar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // The part of the height taken by the frame; it is added back below because resizing sets the
    // outer height and not that of the client area.
    const int frame = list.height() - list.viewport()->height();
    // With 0 the height fits two rows exactly and the list scrolls horizontally; a single pixel
    // more makes it scroll vertically.
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        // Client height plus a scroll bar's height against two rows.
        list.resize(400, list.TwoRows() + extra - bar + frame);
        list.RecalcLayout();
        // Confirms that the list has the intended height; if it did not, the direction below would
        // be tested for some other size.
        EXPECT_EQ(list.viewport()->height() + bar, list.TwoRows() + extra);
        EXPECT_EQ(list.m_scrollDirection,
                  extra == 0 ? CKD_ThumbnailWnd::SCROLL_HORIZONTAL : CKD_ThumbnailWnd::SCROLL_VERTICAL);
    }
}

} // namespace
