// The organizer window base over real page cells: pane placement, collected
// photos, page queries, the save's file check, the preview notice order and
// the messages it sends on.

#include "OrgPageStripFixture.h"

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXSplitterWnd.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <QFile>
#include <QTest>

namespace {

// A pane that records the messages it gets, tagged with its name.

class CRecordingWidget : public QWidget, public CAppMessageHandler {
public:
    CRecordingWidget(const char* name, std::vector<std::pair<QString, UINT>>* log)
        : m_name(QString::fromLatin1(name))
        , m_log(log)
    {
    }
    // Appends to the log shared by the four panes, so the order in which different panes got a
    // message can be read from it; m_lastWParam keeps just the newest value and is overwritten by
    // the next message.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        m_log->push_back({m_name, message});
        m_lastWParam = wParam;
        return 0;
    }
    WPARAM m_lastWParam = 0;

protected:
    bool event(QEvent* event) override
    {
        return HandleAppMessageEvent(event, this) || QWidget::event(event);
    }

private:
    QString m_name;
    std::vector<std::pair<QString, UINT>>* m_log;
};

class OrgWindowBaseTest : public OrgPageStripTest {
protected:
    void SetUp() override
    {
        OrgPageStripTest::SetUp();
        strip->CreateCells(&spec);
        info = new CRecordingWidget("info", &log);
        area = new CRecordingWidget("area", &log);
        pageHost = new CRecordingWidget("pages", &log);
        autoHost = new CRecordingWidget("auto", &log);
        window = std::make_unique<CQVXOrgWindowBase>(&frame, &services);
        // The size behind the geometry numbers of the tests: 800 rows divide into 400 + 12 + 200 +
        // 12 + 176, and the 1000 columns of the top area into 220 + 12 + 768, with 12 for each
        // bar.
        window->resize(1000, 800);
        TOrgWindowPanes panes;
        panes.infoPane = info;
        panes.photoAreaWindow = area;
        // The photo area is split in two here: the recorder takes the place and the messages of
        // the area window, while photo queries go to the fixture's base object, which is also the
        // photo list.
        panes.photoArea = base->GetPhotoArea();
        panes.pageHost = pageHost;
        panes.pageStrip = strip;
        panes.autoHost = autoHost;
        panes.autoStrip = &autoStrip;
        panes.photoList = base;
        window->SetPanes(panes);
    }
    static std::unique_ptr<CQVXOrgThumbnailData> Record(const QString& path)
    {
        auto record = std::make_unique<CQVXOrgThumbnailData>();
        record->m_path = path;
        record->m_folder = path.left(path.lastIndexOf(QLatin1Char('/')));
        return record;
    }

    // Declared ahead of window and therefore destroyed after it: the panes write into this vector
    // through a plain pointer.
    std::vector<std::pair<QString, UINT>> log;
    CRecordingWidget* info = nullptr;
    CRecordingWidget* area = nullptr;
    CRecordingWidget* pageHost = nullptr;
    CRecordingWidget* autoHost = nullptr;
    std::unique_ptr<CQVXOrgWindowBase> window;
};

TEST_F(OrgWindowBaseTest, FirstSizesPlaceTheFourPanes)
{
    frame.m_autoMode = true;
    window->InitialUpdate({});
    EXPECT_EQ(info->geometry(), QRect(0, 0, 220, 400));
    EXPECT_EQ(area->geometry(), QRect(232, 0, 768, 400));
    EXPECT_EQ(pageHost->geometry(), QRect(0, 412, 1000, 200));
    EXPECT_EQ(autoHost->geometry(), QRect(0, 624, 1000, 176));

    // The splitter's buttons: the top area collapses and comes back.
    SendAppMessage(window.get(), WM_QVX_ORGSPLITTERBUTTON, ORGBAR_ROW, 0);
    // isVisibleTo asks whether the pane would show if the window did; the window is still hidden
    // here, so isVisible would be false for every pane.
    EXPECT_FALSE(info->isVisibleTo(window.get()));
    EXPECT_EQ(pageHost->geometry().top(), 12);
    // The last argument is the height the top area is to take: 0 collapsed it, leaving the page
    // row under the 12 pixel bar, and 400 puts that row back at 400 + 12 = 412.
    SendAppMessage(window.get(), WM_QVX_ORGSPLITTERBUTTON, ORGBAR_ROW, 400);
    EXPECT_EQ(pageHost->geometry().top(), 412);
    // Hiding the automatic row gives the page row the whole bottom.
    SendAppMessage(window.get(), WM_QVX_ORGAUTOROWTOGGLE, 1, 0);
    EXPECT_EQ(pageHost->height(), 388);
    EXPECT_FALSE(autoHost->isVisibleTo(window.get()));
    SendAppMessage(window.get(), WM_QVX_ORGAUTOROWTOGGLE, 0, 0);
    // The returning automatic row does not bring back the first division: the page row gets 194,
    // half of the 388 pixels below the outer bar, and not the 200 it began with.
    EXPECT_EQ(pageHost->height(), 194);

    // A resize gives the height change to the top area.
    window->show();
    // The window is shown first because Qt holds back the resize event of a hidden widget until it
    // is shown. The 100 extra rows go to the top area, 400 + 100 = 500, and the page row moves
    // down to 512.
    window->resize(1000, 900);
    EXPECT_EQ(info->height(), 500);
    EXPECT_EQ(pageHost->geometry().top(), 512);
}

TEST_F(OrgWindowBaseTest, CollectedPhotosLandAtThePageStartOrAreFreed)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    const QString c = WritePhoto("c.jpg");
    Fill(1, {c});

    window->CollectImage(Record(a));
    window->CollectImage(Record(b));
    window->CollectImage(nullptr); // ignored
    window->PlaceCollected(-1);    // a negative page keeps them
    EXPECT_EQ(window->GetCollectedCount(), 2);
    SendAppMessage(window.get(), WM_QVX_ORGPLACECOLLECTED, 1, 0);
    // The message carries the page number in its first argument. The collected photos go in as a
    // block before c, in the order they were collected, and the window's list is empty afterwards.
    EXPECT_EQ(Paths(strip->GetCell(1)), (QStringList{a, b, c}));
    EXPECT_EQ(window->GetCollectedCount(), 0);

    // Beyond the strip: freed (the sanitizer build sees a leak otherwise).
    window->CollectImage(Record(a));
    window->PlaceCollected(strip->GetCellCount());
    EXPECT_EQ(window->GetCollectedCount(), 0);
    EXPECT_EQ(window->CountImageUses(a), 1);
}

TEST_F(OrgWindowBaseTest, PageQueriesAndTheSaveCheck)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    Fill(0, {a, b});
    Fill(2, {a});
    strip->GetCell(0)->FindPhoto(b)->m_rotation = 90.0;

    EXPECT_EQ(window->CountImageUses(a), 2);
    // -1.0 is the answer when there is no angle to give, for the empty page 1 and for page 9
    // alike. The 90.0 is stored and handed back unchanged, so comparing the doubles exactly works.
    EXPECT_EQ(window->GetImageAngle(0, b), 90.0);
    EXPECT_EQ(window->GetImageAngle(1, b), -1.0);
    EXPECT_EQ(window->GetImageAngle(9, b), -1.0);

    QString missing;
    EXPECT_TRUE(window->CheckImageFilesExist(&missing)); // empty pages pass
    // The cell still lists b after the file is gone, so the check has to look at the disk; it
    // hands back the path it missed.
    ASSERT_TRUE(QFile::remove(b));
    EXPECT_FALSE(window->CheckImageFilesExist(&missing));
    EXPECT_EQ(missing, b);

    // Without a project page state: counted, no boxes.
    CProject project;
    std::vector<TOrgBoxPlan> boxes;
    EXPECT_EQ(window->BuildPageBoxes(0, &project, boxes), 2);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->BuildPageBoxes(7, &project, boxes), 0);

    // Marks only when the counts match.
    window->MarkPlacedImages(0, {true});
    EXPECT_EQ(strip->GetCell(0)->FindPhoto(b)->m_notPlaced, 0);
    // One entry per photo in the cell's order, true meaning placed; m_notPlaced holds the
    // opposite, so {true, false} leaves a at 0 and sets b to 1. The single entry before it does
    // not fit two photos and was dropped whole.
    window->MarkPlacedImages(0, {true, false});
    EXPECT_EQ(strip->GetCell(0)->FindPhoto(a)->m_notPlaced, 0);
    EXPECT_EQ(strip->GetCell(0)->FindPhoto(b)->m_notPlaced, 1);
}

TEST_F(OrgWindowBaseTest, PreviewNoticeReachesTheInformationPaneThenThePhotoArea)
{
    const QString a = WritePhoto("a.jpg");
    window->SetPreviewLoader(std::make_unique<COrgPreviewLoader>(
        [](const QString&, const std::function<bool()>&) { return std::make_unique<CKD_DibBuffer>(); }));
    window->SetPhotoLookup([](const QStringList& paths) {
        std::vector<std::shared_ptr<CQVXOrgThumbnailData>> out;
        for (const QString& path : paths) {
            auto record = std::make_shared<CQVXOrgThumbnailData>();
            record->m_path = path;
            record->m_rotation = 270.0;
            out.push_back(record);
        }
        return out;
    });
    window->ShowPreviewForFile(a);
    // The preview may be set at a later moment than the request, hence the wait. The rotation
    // comes from the looked-up record, since the loading function supplies nothing but an empty
    // buffer.
    ASSERT_TRUE(WaitUntil([&] { return window->GetPreview() != nullptr; }));
    EXPECT_EQ(window->GetPreview()->rotation, 270.0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::make_pair(QStringLiteral("info"), WM_QVX_ORGPREVIEWREADY));
    EXPECT_EQ(log[1], std::make_pair(QStringLiteral("area"), WM_QVX_ORGPREVIEWREADY));
    EXPECT_EQ(area->m_lastWParam, reinterpret_cast<WPARAM>(window->GetPreview()));
}

TEST_F(OrgWindowBaseTest, MessagesAreSentOnUnchanged)
{
    const struct {
        UINT message;
        const char* receiver;
    } cases[] = {
        {WM_QVX_ORGAPPLYPAGES, "pages"},
        {WM_QVX_ORGAUTOLAYOUTPAGES, "pages"},
        {WM_QVX_ORGPREVIEWVIEWPORT, "info"},
    };
    for (const auto& c : cases) {
        log.clear();
        SendAppMessage(window.get(), c.message, 1, 1);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].first, QString::fromLatin1(c.receiver));
        EXPECT_EQ(log[0].second, c.message);
    }
}

TEST_F(OrgWindowBaseTest, BarsCollapseRestoreAndDragWithinTheirLimits)
{
    frame.m_autoMode = true;
    window->InitialUpdate({});
    window->show();
    CQVXSplitterWnd* outer = window->GetBar(CQVXSplitterWnd::OUTER_BAR);
    CQVXSplitterWnd* bottom = window->GetBar(CQVXSplitterWnd::BOTTOM_BAR);
    CQVXSplitterWnd* column = window->GetBar(CQVXSplitterWnd::COLUMN_BAR);
    EXPECT_EQ(outer->geometry(), QRect(0, 400, 1000, 12));
    EXPECT_EQ(bottom->geometry(), QRect(0, 612, 1000, 12));
    EXPECT_EQ(column->geometry(), QRect(220, 0, 12, 400));

    // The column collapses to 2 pixels and comes back.
    QTest::mouseClick(column, Qt::LeftButton, {}, QPoint(6, 200));
    EXPECT_EQ(info->width(), ORGBAR_COLLAPSED);
    QTest::mouseClick(column, Qt::LeftButton, {}, QPoint(6, 200));
    EXPECT_EQ(info->width(), 220);

    // The top area collapses; the bottom button is then inert.
    QTest::mouseClick(outer, Qt::LeftButton, {}, QPoint(500, 6));
    EXPECT_EQ(pageHost->geometry().top(), 12);
    const QRect pagesCollapsed = pageHost->geometry();
    QTest::mouseClick(window->GetBar(CQVXSplitterWnd::BOTTOM_BAR), Qt::LeftButton, {}, QPoint(500, 6));
    EXPECT_FALSE(window->GetSplit().IsAutoRowHidden());
    EXPECT_EQ(pageHost->geometry(), pagesCollapsed);
    QTest::mouseClick(outer, Qt::LeftButton, {}, QPoint(500, 6));
    EXPECT_EQ(info->height(), 400);

    // The bottom button hides the automatic row; off the button nothing
    // collapses.
    QTest::mouseClick(bottom, Qt::LeftButton, {}, QPoint(500, 6));
    EXPECT_TRUE(window->GetSplit().IsAutoRowHidden());
    EXPECT_EQ(pageHost->height(), 388);
    QTest::mouseClick(outer, Qt::LeftButton, {}, QPoint(10, 6));
    EXPECT_FALSE(window->GetSplit().IsTopCollapsed());

    // A column drag stops at a quarter of the width less the bar.
    QTest::mousePress(column, Qt::LeftButton, {}, QPoint(6, 10));
    // The press was at y = 10, away from the button halfway down the bar, so it starts a drag. The
    // pointer goes 700 - 6 = 694 pixels to the right, which would ask for a width of 914; the
    // limit for a width of 1000 cuts that off.
    QTest::mouseMove(column, QPoint(700, 10));
    QTest::mouseRelease(column, Qt::LeftButton, {}, QPoint(700, 10));
    EXPECT_EQ(info->width(), GetOrgColumnDragLimit(1000));
}

TEST_F(OrgWindowBaseTest, SaveStepsCopyThePhotoListAndStoreTheLayoutBoxes)
{
    CProject project;
    base->AddPhoto(QStringLiteral("/p/a.jpg"));
    base->AddPhoto(QStringLiteral("/p/b.jpg"));
    window->CopyImageListToProject(&project);
    ASSERT_TRUE(project.organizerThumbnails);
    ASSERT_EQ(project.organizerThumbnails->GetCount(), 2);
    EXPECT_EQ(project.organizerThumbnails->GetAt(1)->m_path, QStringLiteral("/p/b.jpg"));
    // Copies, not the master's records.
    EXPECT_NE(project.organizerThumbnails->GetAt(0), base->GetMasterList().front().get());
    window->CopyImageListToProject(&project); // replaced, not appended
    EXPECT_EQ(project.organizerThumbnails->GetCount(), 2);

    // The stale entry shows that the list is rebuilt: three pages give three entries, and a page
    // without a chosen box still takes its place, so an index is a page number.
    project.pageLayoutPaths = QStringList{"old"};
    window->StoreLayoutBoxPaths(&project, 3);
    EXPECT_EQ(project.pageLayoutPaths, (QStringList{"", "", ""})); // no strip yet
    window->onChosenLayoutBox = [](int page) { return page == 1 ? QString() : QStringLiteral("/boxes/%1.box").arg(page); };
    window->StoreLayoutBoxPaths(&project, 3);
    EXPECT_EQ(project.pageLayoutPaths, (QStringList{"/boxes/0.box", "", "/boxes/2.box"}));
}

TEST_F(OrgWindowBaseTest, SplitIsStoredPerUserAndComesBack)
{
    frame.m_autoMode = true;
    services.m_stored[QStringLiteral("Organizer/Separator_Row")] = 313;
    window->InitialUpdate(); // one of the pair: ignored
    EXPECT_EQ(info->height(), 400);
    services.m_stored[QStringLiteral("Organizer/Separator_Column")] = 150;
    window->InitialUpdate();
    // The stored row value is not the height of the top area: 313 gives 488 in a window 800 high,
    // while the column value 150 is the width as it is. SaveSplit converts back and must arrive at
    // the same pair, or the bars would creep with each start.
    EXPECT_EQ(info->height(), 488);
    EXPECT_EQ(info->width(), 150);
    window->SaveSplit();
    EXPECT_EQ(services.m_stored.value(QStringLiteral("Organizer/Separator_Row")), 313);
    EXPECT_EQ(services.m_stored.value(QStringLiteral("Organizer/Separator_Column")), 150);
}

} // namespace
