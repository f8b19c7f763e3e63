// The material panes (mounts, sloppy borders, masks, illustrations) and
// their lists: listing by category, the apply and remove messages, deleting,
// the drag payloads, the item menu's hit area and files dropped on the
// illustration list.
#include "panes/CMaterialPane.h"
#include "ui/ProgramCommands.h"
#include "panes/CQVXMaterialThumbnailWnd.h"

#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXMenu.h"
#include "ui/UiServices.h"

#include "support/FakeFoundationServices.h"
#include "support/FakePaneOwnerFrame.h"
#include "support/FakeUiServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using PaneMaker = std::function<CMaterialPane*(TPaneRolesRef, QWidget*)>;

// Wraps the construction of one pane class so that a table of cases can mix classes. Unlike the
// fixture's Make, it neither docks the pane nor shows the frame, and the tests delete the pane
// after each case.
template <class TPane>
PaneMaker Maker()
{
    return [](TPaneRolesRef roles, QWidget* parent) {
        return new TPane(100, 1, QStringLiteral("Pane"), 100, std::move(roles), parent);
    };
}

// Writes a small real image, creating its category folder when needed. A failing ASSERT leaves
// just this helper: the test is marked as failed but goes on.
void WritePng(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path, "PNG"));
}

void WriteJpeg(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(WriteTestJpeg(path, 8, 8));
}

// The names are sorted, so comparisons don't depend on the order in which the list shows its
// items. A pane without a list gives an empty result.
QStringList Listed(const CMaterialPane& pane)
{
    QStringList names;
    const CQVXMaterialThumbnailWnd* list = pane.GetMaterialList();
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        names << list->GetItemDisplayName(i);
    names.sort();
    return names;
}

class MaterialPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_messages.m_messages = {{900, QStringLiteral("All mounts")}, {902, QStringLiteral("All illustrations")},
                                 {500, QStringLiteral("All borders")}, {600, QStringLiteral("All masks")},
                                 {1209, QStringLiteral("Category")}};
        SetUiServices(&m_ui);
        m_frame.resize(600, 600);
    }

    void TearDown() override
    {
        SetUiServices(nullptr);
        // The folders outlive a single test, and files left in them would change the counts and
        // names that the next test expects.
        for (int id : {APPFOLDER_BOARD, APPFOLDER_SLOPPYBORDERS, APPFOLDER_MASK, APPFOLDER_ILLUST})
            QDir(GetAppFolderPath(id)).removeRecursively();
    }

    // Creates a docked pane in a shown frame. The frame owns it, so the caller doesn't delete it.
    template <class TPane>
    TPane* Make()
    {
        auto* pane = new TPane(100, 1, QStringLiteral("Pane"), 100, m_roles, &m_frame);
        m_frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
        m_frame.show();
        return pane;
    }

    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    // Points to m_ui without owning it. The frame comes after both, so it destroys its panes
    // before the roles and the fake go away.
    TPaneRolesRef m_roles = std::make_shared<TPaneRoles>(TPaneRoles{.ui = &m_ui});
    CFakePaneOwnerFrame m_frame;
};

TEST_F(MaterialPaneTest, AllListsEveryCategoryAndCombosAndMenusChooseByPath)
{
    const QString root = GetAppFolderPath(APPFOLDER_BOARD);
    WriteJpeg(root + QStringLiteral("/top.jpg"));
    // The folder names are awkward on purpose: "&" is special in menus, "v1.2" looks like a name
    // with an extension, and "All mounts" equals the text of the "all" item.
    WriteJpeg(root + QStringLiteral("/A&B/ab.jpg"));
    WritePng(root + QStringLiteral("/v1.2/v.png"));
    WritePng(root + QStringLiteral("/All mounts/named.png"));
    CMountPane* pane = Make<CMountPane>();
    // Constructing the pane loads nothing; categories and combo items arrive with
    // ReloadCategories.
    EXPECT_FALSE(pane->AreCategoriesReady());
    ASSERT_TRUE(pane->GetCategoryCombo());
    EXPECT_EQ(pane->GetCategoryCombo()->count(), 0);
    pane->OnCategorySelected(0); // nothing before the first load
    EXPECT_TRUE(pane->GetCurrentFolder().isEmpty());

    ASSERT_TRUE(pane->ReloadCategories());
    EXPECT_EQ(pane->GetCurrentFolder(), root);
    // The root lists its own file together with those of the three subfolders.
    EXPECT_EQ(Listed(*pane), QStringList({QStringLiteral("ab.jpg"), QStringLiteral("named.png"),
                                          QStringLiteral("top.jpg"), QStringLiteral("v.png")}));
    QComboBox* combo = pane->GetCategoryCombo();
    for (const QString& name : {QStringLiteral("A&B"), QStringLiteral("v1.2"), QStringLiteral("All mounts")}) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = root + u'/' + name;
        // By the combo: the item of that folder shows its name.
        const int index = combo->findData(folder);
        EXPECT_EQ(combo->itemText(index), name);
        // Item 0 is "all". For the folder "All mounts" a search by text could stop there, which is
        // why the item is looked up by its path.
        ASSERT_GT(index, 0);
        pane->OnCategorySelected(index);
        EXPECT_EQ(pane->GetCurrentFolder(), folder);
        EXPECT_EQ(Listed(*pane).size(), 1);
        // By the menu, after "all".
        pane->OnCommand(ID_QVX_PANE_CATEGORY_ALL);
        EXPECT_EQ(pane->GetCurrentFolder(), root);
        EXPECT_EQ(combo->currentIndex(), 0);
        // The menu command is the position in GetCategories added to the pane's first category
        // number, without the "all" item that shifts the combo by one.
        const int category = int(pane->GetCategories().indexOf(folder));
        ASSERT_GE(category, 0);
        pane->OnCommand(pane->GetRecord().categoryFirst + UINT(category));
        EXPECT_EQ(pane->GetCurrentFolder(), folder);
        EXPECT_EQ(combo->currentIndex(), index);
        EXPECT_EQ(Listed(*pane).size(), 1);
    }
    // Numbers past the categories are refused.
    pane->OnCommand(pane->GetRecord().categoryFirst + 50);
    // The folder is still the one chosen in the last round of the loop, so the refused command
    // changed nothing.
    EXPECT_EQ(pane->GetCurrentFolder(), root + QStringLiteral("/All mounts"));
    // The menu doubles "&".
    QStringList texts;
    for (QAction* action : pane->BuildPaneMenu()->actions())
        if (action->menu())
            for (QAction* item : action->menu()->actions())
                texts << item->text();
    // Qt reads a single "&" in a menu text as the mark of a shortcut letter, so the name needs two
    // to show one. The combo, checked above, keeps the plain name.
    EXPECT_TRUE(texts.contains(QStringLiteral("A&&B")));
}

TEST_F(MaterialPaneTest, AFolderChangeListsWithThePanesOwnPatterns)
{
    struct TCase {
        const char* label;
        PaneMaker make;
        int folderId;
    };
    for (const TCase& c : {TCase{"mount", Maker<CMountPane>(), APPFOLDER_BOARD},
                           TCase{"illustration", Maker<CIllustPane>(), APPFOLDER_ILLUST}}) {
        SCOPED_TRACE(c.label);
        const QString root = GetAppFolderPath(c.folderId);
        WriteJpeg(root + QStringLiteral("/a.jpg"));
        WritePng(root + QStringLiteral("/b.png"));
        CMaterialPane* pane = c.make(m_roles, &m_frame);
        pane->ReloadCategories();
        ASSERT_EQ(Listed(*pane).size(), 2);
        // Added after the load and with the longer extension, so it can appear only if the folder
        // is read again with patterns that include "*.jpeg".
        WriteJpeg(root + QStringLiteral("/c.jpeg"));
        // Sent directly, so the test doesn't wait for a real change notice from the file system.
        SendAppMessage(pane, CKD_ThumbnailWnd::WM_KD_FOLDERCHANGED, 1);
        EXPECT_EQ(Listed(*pane), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("c.jpeg")}));
        // The frame would otherwise keep this pane alive next to the one of the following case.
        delete pane;
    }
}

TEST_F(MaterialPaneTest, ActivationAppliesOnDoubleClickAndEnterOnly)
{
    const QString root = GetAppFolderPath(APPFOLDER_MASK);
    WritePng(root + QStringLiteral("/m.png"));
    CStencilPane* pane = Make<CStencilPane>();
    pane->ReloadCategories();
    ASSERT_TRUE(pane->GetMaterialList()->SelectItemByPath(root + QStringLiteral("/m.png"), false, false));
    // Kinds 1 and 2 apply the mask, while 0 and 7 must be ignored. The messages are sent and not
    // posted, so the frame has them as soon as the loop ends.
    for (int kind : {0, 1, 2, 7})
        SendAppMessage(pane, WM_QVX_THUMBACTIVATE, WPARAM(kind));
    ASSERT_EQ(m_frame.messages.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m_frame.messages[i].message, WM_QVX_APPLYSTENCIL);
        // The kind is passed on unchanged: the first message carries 1, the second 2.
        EXPECT_EQ(m_frame.messages[i].wParam, WPARAM(i + 1));
        EXPECT_EQ(m_frame.messages[i].paths, QStringList({root + QStringLiteral("/m.png")}));
    }
}

TEST_F(MaterialPaneTest, RemoveCommandsPostTheirMessages)
{
    struct TCase {
        PaneMaker make;
        UINT command;
        UINT message;
    };
    for (const TCase& c : {TCase{Maker<CMountPane>(), ID_QVX_MOUNTPANE_REMOVE, WM_QVX_REMOVEMOUNT},
                           TCase{Maker<CSlopyBorder>(), ID_QVX_SLOPYPANE_REMOVE, WM_QVX_CANCELSLOPYBORDER},
                           TCase{Maker<CStencilPane>(), ID_QVX_CANCEL_STENCIL, WM_QVX_CANCELSTENCIL}}) {
        // The frame is shared by the cases, so the message of the previous one has to go before
        // the empty check below means anything.
        m_frame.messages.clear();
        CMaterialPane* pane = c.make(m_roles, &m_frame);
        pane->OnCommand(c.command);
        EXPECT_TRUE(m_frame.messages.empty()); // posted, not sent
        // A posted message arrives once events are processed, so the pane must not be deleted
        // before this wait is over.
        EXPECT_TRUE(WaitUntil([&] { return !m_frame.messages.empty(); }));
        ASSERT_EQ(m_frame.messages.size(), 1u);
        EXPECT_EQ(m_frame.messages[0].message, c.message);
        delete pane;
    }
}

TEST_F(MaterialPaneTest, DeletingABorderTrashesItsFrameImageAndNoKeepsAll)
{
    const QString root = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
    const QString border = root + QStringLiteral("/a.slpb");
    ASSERT_TRUE(WriteTestFile(border, "border"));
    // The frame image is tied to its border by the base name: "a.slpb" goes with "a.jpeg".
    WriteJpeg(root + QStringLiteral("/a.jpeg"));
    CSlopyBorder* pane = Make<CSlopyBorder>();
    pane->ReloadCategories();
    // One selected border becomes two paths, the border first and then its image.
    EXPECT_EQ(pane->PathsToDelete({border}), QStringList({border, root + QStringLiteral("/a.jpeg")}));
    ASSERT_TRUE(pane->GetMaterialList()->SelectItemByPath(border, false, false));

    m_ui.m_answers = {IDNO};
    // The list's Delete key reaches the pane's delete command.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The event is handled before sendEvent returns, so the question has already been answered
    // with no when the next line looks at it.
    QCoreApplication::sendEvent(pane->GetMaterialList(), &del);
    ASSERT_EQ(m_ui.m_shown.size(), 1);
    EXPECT_EQ(m_ui.m_shown[0].first, 501);
    EXPECT_TRUE(QFileInfo::exists(border));

    m_ui.m_answers = {IDYES};
    // This command deletes the selected border. Nothing is selected again here, so it also shows
    // that answering no kept the selection.
    pane->OnCommand(ID_QVX_SLOPYPANE_LIST);
    EXPECT_FALSE(QFileInfo::exists(border));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/a.jpeg")));
}

TEST_F(MaterialPaneTest, ThumbnailSizesOutsideTheRangeAreIgnored)
{
    CIllustPane* pane = Make<CIllustPane>();
    pane->OnThumbSizeChanged(15);
    // Size 15 gives 0.65 and size 200 below gives 2.5; both fit size / 100 + 0.5.
    EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), 0.65);
    // One step past either end. Such sizes are dropped and not clamped: a clamped 201 would set
    // the scale to 2.5, yet it stays at 0.65.
    for (int size : {14, 201}) {
        SendAppMessage(pane, WM_QVX_DOCZOOMSLIDER, WPARAM(size));
        EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), 0.65);
        EXPECT_EQ(pane->GetCurrentThumbSize(), 15);
    }
    // The upper limit itself is still accepted.
    pane->OnThumbSizeChanged(200);
    EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), 2.5);
}

TEST_F(MaterialPaneTest, ListsDragOneItemWithTheirKind)
{
    struct TCase {
        PaneMaker make;
        int folderId;
        QString file;
        int kind;
        QString payloadFile;
    };
    // A border is dragged as its frame image, so its payload names "a.jpeg" where the list shows
    // "a.slpb". The other three panes drag the listed file itself.
    const std::vector<TCase> cases{
        {Maker<CMountPane>(), APPFOLDER_BOARD, QStringLiteral("m.jpg"), THUMBDND_MOUNT, QStringLiteral("m.jpg")},
        {Maker<CSlopyBorder>(), APPFOLDER_SLOPPYBORDERS, QStringLiteral("a.slpb"), THUMBDND_SLOPY, QStringLiteral("a.jpeg")},
        {Maker<CStencilPane>(), APPFOLDER_MASK, QStringLiteral("s.png"), THUMBDND_STENCIL, QStringLiteral("s.png")},
        {Maker<CIllustPane>(), APPFOLDER_ILLUST, QStringLiteral("i.png"), THUMBDND_ILLUST, QStringLiteral("i.png")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString root = GetAppFolderPath(c.folderId);
        const QString path = root + u'/' + c.file;
        if (c.file.endsWith(QLatin1String(".slpb"))) {
            ASSERT_TRUE(WriteTestFile(path, "border"));
            WriteJpeg(root + QStringLiteral("/a.jpeg"));
        } else if (c.file.endsWith(QLatin1String(".png"))) {
            WritePng(path);
        } else {
            WriteJpeg(path);
        }
        // Both kinds of second file are written, so whichever pane is under test finds another
        // item to select for the last step.
        WritePng(root + QStringLiteral("/second.png"));
        ASSERT_TRUE(WriteTestFile(root + QStringLiteral("/second.slpb"), "border"));
        CMaterialPane* pane = c.make(m_roles, &m_frame);
        pane->ReloadCategories();
        CQVXMaterialThumbnailWnd* list = pane->GetMaterialList();
        ASSERT_TRUE(list->SelectItemByPath(path, false, false));
        // Starts at a value that is no valid kind, so a payload that was never decoded can't pass
        // the comparison.
        int kind = -1;
        QStringList items;
        int calls = 0;
        // The hook captures locals of this round by reference. The pane, and the list with it, is
        // deleted at the end of the round, before those locals are gone.
        list->m_duringDrag = [&](const QMimeData& data) {
            ++calls;
            QStringList strings;
            ASSERT_TRUE(ReadThumbDragData(&data, strings));
            ASSERT_TRUE(DecodeThumbDragPayload(&strings, &kind, items));
        };
        list->DragSelectedFiles(true, nullptr);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(items, QStringList({root + u'/' + c.payloadFile}));
        // Two selected: nothing is dragged.
        ASSERT_TRUE(list->SelectItemByPath(root + (c.kind == THUMBDND_SLOPY ? QStringLiteral("/second.slpb")
                                                                             : QStringLiteral("/second.png")),
                                           false, true));
        EXPECT_FALSE(list->DragSelectedFiles(true, nullptr));
        // The count stays at 1: the refused drag never got as far as the hook.
        EXPECT_EQ(calls, 1);
        delete pane;
    }
}

TEST_F(MaterialPaneTest, TheItemMenuOpensOnlyOnAVisiblePartOfACell)
{
    const QString root = GetAppFolderPath(APPFOLDER_BOARD);
    WriteJpeg(root + QStringLiteral("/a.jpg"));
    CMountPane* pane = Make<CMountPane>();
    pane->ReloadCategories();
    CQVXMaterialThumbnailWnd* list = pane->GetMaterialList();
    ASSERT_EQ(list->GetItemCount(), 1);
    RECT cell;
    list->GetItemRect(&cell, 0);
    EXPECT_EQ(list->VisibleItemAt(QPoint(int(cell.left) + 2, int(cell.top) + 2)), 0);
    // Below the last cell: the pane's menu.
    EXPECT_EQ(list->VisibleItemAt(QPoint(int(cell.left) + 2, int(cell.bottom) + 5)), -1);
    // A cell reaching past the client area counts only where it shows.
    list->viewport()->resize(int(cell.right) - 10, list->viewport()->height());
    // The rectangle is read again because the narrower viewport may have moved the cells.
    list->GetItemRect(&cell, 0);
    // The check makes sense only while the cell still sticks out. With a right edge of 120 the
    // viewport is 110 wide, and the point at x = 112 lies in the cell but outside the shown area.
    if (cell.right > list->viewport()->width()) {
        EXPECT_EQ(list->VisibleItemAt(QPoint(list->viewport()->width() + 2, int(cell.top) + 2)), -1);
    }
}

TEST_F(MaterialPaneTest, DroppedFilesAreCopiedIntoTheShownFolder)
{
    QTemporaryDir source;
    const QString png = source.filePath(QStringLiteral("x.png"));
    const QString jpeg = source.filePath(QStringLiteral("y.jpg"));
    const QString bmp = source.filePath(QStringLiteral("z.bmp"));
    const QString tiff = source.filePath(QStringLiteral("t.tif"));
    const QString dot = source.filePath(QStringLiteral("._d.png"));
    const QString existing = source.filePath(QStringLiteral("e.png"));
    WritePng(png);
    WriteJpeg(jpeg);
    // A real PNG, so it is the leading "._" in its name that gets it refused.
    WritePng(dot);
    WritePng(existing);
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(bmp, "BMP"));
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end.
    ASSERT_TRUE(WriteTestFile(tiff, QByteArray("II*\0", 4)));
    // A directory with an image's name, to show that the extension alone doesn't get an item
    // copied.
    QDir().mkpath(source.filePath(QStringLiteral("folder.png")));

    CIllustPane* pane = Make<CIllustPane>();
    CQVXMaterialThumbnailWnd* list = pane->GetMaterialList();
    QStringList files{png, jpeg, bmp, tiff, dot, existing, source.filePath(QStringLiteral("folder.png"))};
    // Nothing before the first category load.
    list->OnDropExFiles(list, &files, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{0, 0});
    const QString root = GetAppFolderPath(APPFOLDER_ILLUST);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/x.png")));

    QDir().mkpath(root);
    // Holds plain text instead of an image, so overwriting it with the dropped "e.png" would show
    // in its content.
    ASSERT_TRUE(WriteTestFile(root + QStringLiteral("/e.png"), "kept"));
    pane->ReloadCategories();
    // The drop reports a copy although just two of the seven entries are taken over.
    EXPECT_EQ(list->OnDropExFiles(list, &files, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{0, 0}), DROPEFFECT_COPY);
    // Directories are listed too, since a copied "folder.png" would otherwise go unnoticed.
    QStringList copied = QDir(root).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    copied.sort();
    EXPECT_EQ(copied, QStringList({QStringLiteral("e.png"), QStringLiteral("x.png"), QStringLiteral("y.jpg")}));
    EXPECT_EQ(ReadTestFile(root + QStringLiteral("/e.png")), QByteArray("kept"));

    // The mount list takes no drops.
    CMountPane* mounts = Make<CMountPane>();
    mounts->ReloadCategories();
    // The files are the ones the illustration list has just accepted, so the refusal comes from
    // the mount list and not from the files.
    EXPECT_EQ(mounts->GetMaterialList()->OnDropExFiles(nullptr, &files, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{0, 0}),
              DROPEFFECT_NONE);
}

} // namespace
