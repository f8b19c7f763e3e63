// The guide-line pane and its list: which sets fit the active page, the
// caption's counts, applying and dragging a set converted for the page, and
// deleting.
#include "panes/CGuideLinePane.h"
#include "ui/ProgramCommands.h"
#include "panes/CQVXGuideLineThumbnailWnd.h"

#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CPageWhiteBase.h"
#include "model/LengthUnits.h"
#include "platform/AppMessageNumbers.h"
#include "platform/DragObjectRegistry.h"
#include "ui/UiServices.h"

#include "support/FakeFoundationServices.h"
#include "support/FakePaneOwnerFrame.h"
#include "support/FakeUiServices.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Builds the text of a set file with one X and one Y line. The positions are text in the named
// unit, so "pixel", "300", "350" puts the X line at pixel 300 and the Y line at pixel 350.
QByteArray SetText(const QByteArray& type, const QByteArray& unit, const QByteArray& x1, const QByteArray& y1)
{
    return "[information]\r\nguidelinetype=" + type + "\r\nunit=" + unit
         + "\r\n[guideline-count]\r\nx=1\r\ny=1\r\n[X-guideline]\r\nx1=" + x1 + "\r\n[Y-guideline]\r\ny1=" + y1 + "\r\n";
}

class GuideLinePaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_messages.m_messages = {{110, QStringLiteral("Guides")},
                                 {450, QStringLiteral("All")},
                                 {453, QStringLiteral("Favorites")},
                                 {455, QStringLiteral("(%d of %d)")}};
        SetUiServices(&m_ui);
        m_folder = GetAppFolderPath(APPFOLDER_GUIDELINE);
        QDir().mkpath(m_folder);
        // The two pages differ in dpi alone, so when one set lands at other positions on the
        // second page, the resolution is the cause.
        for (CPageWhiteBase* base : {&m_page300, &m_page350}) {
            base->layoutBoxId = QStringLiteral("single");
            base->pageWidth = 200000;
            base->pageHeight = 100000;
            base->referenceWidth = 200000;
            base->referenceHeight = 100000;
        }
        m_page300.dpi = 300;
        m_page350.dpi = 350;
        m_frame.resize(600, 600);
    }

    void TearDown() override
    {
        // The fake is a member of the fixture, so the global pointer has to be cleared before the
        // fixture is destroyed.
        SetUiServices(nullptr);
        QDir(m_folder).removeRecursively();
    }

    // The relative path may name a category folder, as in "cat/b.txt", which is created first. A
    // failed write is reported with EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    QString Write(const QString& relative, const QByteArray& text)
    {
        const QString path = m_folder + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteTestFile(path, text));
        return path;
    }

    // The frame is the parent of the pane and deletes it, so tests use the returned pointer
    // without freeing it.
    CGuideLinePane* Make()
    {
        auto* pane = new CGuideLinePane(1364, 1, QStringLiteral("Guides"), 100, m_roles, &m_frame);
        m_frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
        m_frame.show();
        return pane;
    }

    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    // Holds a plain pointer to m_ui, and the frame that owns the pane is declared after both.
    // Members are destroyed in reverse order, so the pane goes while its roles and the fake still
    // exist.
    TPaneRolesRef m_roles = std::make_shared<TPaneRoles>(TPaneRoles{.ui = &m_ui});
    CFakePaneOwnerFrame m_frame;
    CPageWhiteBase m_page300;
    CPageWhiteBase m_page350;
    QString m_folder;
};

TEST_F(GuideLinePaneTest, SetsOfThePagesTypeAreListedAndCounted)
{
    Write(QStringLiteral("a.txt"), SetText("single", "mm", "10", "20"));
    // The type is written in capitals to show that matching it with the page ignores case.
    Write(QStringLiteral("cat/b.txt"), SetText("SINGLE", "%", "50", "50"));
    Write(QStringLiteral("c.txt"), SetText("cover", "mm", "10", "20"));
    CGuideLinePane* pane = Make();
    ASSERT_TRUE(pane->ReloadCategories());
    // All three sets are loaded whatever their type. The cover set drops out later, when a page is
    // shown.
    EXPECT_EQ(pane->GetSets().GetSize(), 3);
    pane->ShowGuideLinesForTemplate(&m_page300);
    CQVXGuideLineThumbnailWnd* list = pane->GetGuideList();
    EXPECT_EQ(list->GetItemCount(), 2);
    // Showing for a page leaves the caption alone.
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Guides"));
    pane->OnCommand(ID_QVX_PANE_CATEGORY_ALL);
    // The total is 2 and not 3, because a set that doesn't fit the page isn't counted.
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Guides (2 of 2)"));
    const int category = pane->GetCategoryCombo()->findData(m_folder + QStringLiteral("/cat"));
    // findData gives -1 for a path it doesn't hold, so this also stops the test before a bad index
    // is selected.
    ASSERT_GT(category, 1);
    pane->OnCategorySelected(category);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Guides (1 of 1)"));
    pane->ClearList();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Guides"));
    EXPECT_FALSE(pane->AreCategoriesReady());
    // The cells draw without a page and with one.
    QImage canvas(400, 400, QImage::Format_RGB32);
    // The painter is declared after its image, so it is destroyed first and never outlives the
    // surface it paints on.
    QPainter painter(&canvas);
    pane->ShowGuideLinesForTemplate(&m_page300);
    pane->OnCommand(ID_QVX_PANE_CATEGORY_ALL);
    list->DrawItems(painter);
}

TEST_F(GuideLinePaneTest, ApplyingSendsTheSetConvertedForTheActivePage)
{
    Write(QStringLiteral("px.txt"), SetText("single", "pixel", "300", "350"));
    CGuideLinePane* pane = Make();
    pane->ReloadCategories();
    pane->ShowGuideLinesForTemplate(&m_page300);
    CQVXGuideLineThumbnailWnd* list = pane->GetGuideList();
    ASSERT_EQ(list->GetItemCount(), 1);
    QImage canvas(400, 400, QImage::Format_RGB32);
    QPainter painter(&canvas);
    // Drawing makes the list convert the set for 300 dpi before the page changes. If that result
    // were kept, the second half of the test would see 25400 instead of 21771 for the X line.
    list->DrawItems(painter); // shown on the 300-dpi page first
    list->SelectItem(0, false, false);
    // Of these three kinds a single one may apply the set, hence one message below.
    for (int kind : {0, 1, 7})
        SendAppMessage(pane, WM_QVX_THUMBACTIVATE, WPARAM(kind));
    ASSERT_EQ(m_frame.messages.size(), 1u);
    EXPECT_EQ(m_frame.messages[0].message, WM_QVX_APPLYGUIDELINES);
    TQVXGuideLineSet at300;
    at300.unit = QVXUNIT_MILLIMETER;
    // Positions are in thousandths of a millimetre, and an inch is 25400 of them. At 300 dpi,
    // pixel 300 is 300 / 300 * 25400 = 25400 and pixel 350 is 29633 after rounding. The leading 0
    // marks the X line and 1 the Y line.
    at300.lines = {{0, 25400}, {1, 29633}};
    EXPECT_EQ(m_frame.messages[0].guides, at300);

    // Listed and applied on a 350-dpi page: its 350-dpi positions.
    pane->ShowGuideLinesForTemplate(&m_page350);
    list->SelectItem(0, false, false);
    SendAppMessage(pane, WM_QVX_THUMBACTIVATE, WPARAM(2));
    ASSERT_EQ(m_frame.messages.size(), 2u);
    EXPECT_EQ(m_frame.messages[1].wParam, 2u);
    EXPECT_EQ(m_frame.messages[1].guides.originX, 0);
    EXPECT_EQ(m_frame.messages[1].guides.originY, 0);
    // The same pixels at 350 dpi: 300 / 350 * 25400 = 21771 and 350 / 350 * 25400 = 25400.
    EXPECT_EQ(m_frame.messages[1].guides.lines, (std::vector<TQVXGuideLine>{{0, 21771}, {1, 25400}}));
}

TEST_F(GuideLinePaneTest, ADragCarriesItsOwnCopyOfOneSet)
{
    Write(QStringLiteral("a.txt"), SetText("single", "mm", "10", "20"));
    Write(QStringLiteral("b.txt"), SetText("single", "mm", "30", "40"));
    CGuideLinePane* pane = Make();
    pane->ReloadCategories();
    pane->ShowGuideLinesForTemplate(&m_page300);
    CQVXGuideLineThumbnailWnd* list = pane->GetGuideList();
    ASSERT_EQ(list->GetItemCount(), 2);
    int calls = 0;
    DragToken token = 0;
    TQVXGuideLineSet dropped;
    // Runs inside DragSelectedFiles, while the dragged copy is still registered. An ASSERT that
    // fails in here leaves the lambda but not the test, so the checks after the drag must notice
    // an empty result themselves.
    list->m_duringDrag = [&](const QMimeData& data) {
        ++calls;
        QStringList strings;
        int kind = -1;
        QStringList items;
        ASSERT_TRUE(ReadThumbDragData(&data, strings));
        ASSERT_TRUE(DecodeThumbDragPayload(&strings, &kind, items));
        EXPECT_EQ(kind, THUMBDND_GUIDE_LINE);
        ASSERT_EQ(items.size(), 1);
        // The payload carries a registry token as text, not a file path. It is kept outside the
        // lambda to look it up again once the drag is over.
        token = CDragObjectRegistry::TokenFromText(items.front());
        // The folder is read again while the mouse is down.
        pane->ReloadCategories();
        const TQVXGuideLineSet* set = CDragObjectRegistry::Instance().Find<TQVXGuideLineSet>(token);
        ASSERT_TRUE(set);
        dropped = *set;
    };
    list->SelectItem(0, false, false);
    // The last argument adds to the selection, so two sets are now selected and the drag must be
    // refused without reaching the hook.
    ASSERT_TRUE(list->SelectItem(1, false, true));
    EXPECT_FALSE(list->DragSelectedFiles(true, nullptr));
    EXPECT_EQ(calls, 0);
    list->SelectItem(0, false, false);
    const CQVXLayoutGuideLine* chosen = list->GetSetAt(0);
    ASSERT_TRUE(chosen);
    // Converted before the drag and kept by value, since the reload in the hook may replace the
    // set that chosen points to.
    const TQVXGuideLineSet expected = chosen->ConvertedForPage(300);
    list->DragSelectedFiles(true, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dropped, expected);
    // The registration lasts as long as the drag; afterwards the token finds nothing.
    EXPECT_FALSE(CDragObjectRegistry::Instance().Find<TQVXGuideLineSet>(token));
}

TEST_F(GuideLinePaneTest, DeleteAsksAndNoKeepsTheFile)
{
    const QString path = Write(QStringLiteral("a.txt"), SetText("single", "mm", "10", "20"));
    CGuideLinePane* pane = Make();
    pane->ReloadCategories();
    pane->ShowGuideLinesForTemplate(&m_page300);
    CQVXGuideLineThumbnailWnd* list = pane->GetGuideList();
    list->SelectItem(0, false, false);
    // The answer must be in place before the key is sent, because the question is asked and
    // answered within sendEvent.
    m_ui.m_answers = {IDNO};
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &del);
    ASSERT_EQ(m_ui.m_shown.size(), 1);
    EXPECT_EQ(m_ui.m_shown[0].first, 452);
    EXPECT_TRUE(QFileInfo::exists(path));
    pane->OnCommand(ID_QVX_PANE_FAVORITES);
    EXPECT_TRUE(QFileInfo::exists(pane->GetFavoriteFolder() + QStringLiteral("/a.txt")));
    m_ui.m_answers = {IDYES};
    // Selects again so that the deletion doesn't depend on what the favorites command left
    // selected.
    list->SelectItem(0, false, false);
    pane->OnCommand(ID_QVX_GUIDEPANE_DELETE_MENU);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(GuideLinePaneTest, AFavoriteFolderInAnotherCaseIsTheFavoriteFolder)
{
    Write(QStringLiteral("favorite/f.txt"), SetText("single", "mm", "10", "20"));
    Write(QStringLiteral("A&B/g.txt"), SetText("single", "mm", "10", "20"));
    CGuideLinePane* pane = Make();
    ASSERT_TRUE(pane->ReloadCategories());
    // The folder keeps its spelling on disk and comes first, although "A&B" would sort before it.
    EXPECT_EQ(pane->GetCategories(),
              QStringList({m_folder + QStringLiteral("/favorite"), m_folder + QStringLiteral("/A&B")}));
    QComboBox* combo = pane->GetCategoryCombo();
    // One item for "all" and one per folder: the lower-case folder doesn't lead to a second
    // favorites entry.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Favorites"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("A&B"));
    pane->ShowGuideLinesForTemplate(&m_page300);
    pane->OnCategorySelected(1);
    EXPECT_EQ(pane->GetCurrentFolder(), m_folder + QStringLiteral("/favorite"));
    EXPECT_EQ(pane->GetGuideList()->GetItemCount(), 1);
    EXPECT_TRUE(pane->IsFavoriteFolder(pane->GetCurrentFolder()));
    // Menu commands count from the first category, while the combo has "all" at item 0. Category 1
    // is therefore combo item 2.
    pane->OnCommand(ID_QVX_GUIDEPANE_CATEGORY_FIRST + 1);
    EXPECT_EQ(pane->GetCurrentFolder(), m_folder + QStringLiteral("/A&B"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_FALSE(pane->IsFavoriteFolder(pane->GetCurrentFolder()));
}

} // namespace
