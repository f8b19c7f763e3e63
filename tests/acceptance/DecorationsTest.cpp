// Decorations from the material panes on a placed photo, each applied the way
// a user applies it: a mount by double-click, a mask by Enter, a drop shadow
// from the effect panel a double-click on the photo opens, a sloppy border by
// a drag onto the photo, an illustration by double-click. Each shows on the page where it belongs and in the
// page pane's thumbnail; the bleed shown and hidden changes the page's edge.

#include "AcceptanceTest.h"

#include "dialogs/effects/CDialogShapeImage.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/ThumbDragPayload.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CFolderPane.h"
#include "panes/CMaterialPane.h"
#include "panes/CPagePane.h"
#include "platform/AppMessageNumbers.h"

#include "support/TestWait.h"

#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

// The photo's box on the view's client, as the page is shown.
QRect DecorationsShownRect(CQVXImageWnd* view, const CKD_LayerObjBase& object)
{
    const double zoom = view->GetWorkingPage()->GetZoom();
    const RECT page = view->GetPageRect();
    const CKD_RectW r = object.GetBoundingRect();
    return QRect(QPoint(int(r.left * zoom) + page.left, int(r.top * zoom) + page.top),
                 QPoint(int(r.right * zoom) + page.left - 1, int(r.bottom * zoom) + page.top - 1));
}

QRect PageShown(CQVXImageWnd* view)
{
    const RECT page = view->GetPageRect();
    return QRect(QPoint(page.left, page.top), QPoint(page.right - 1, page.bottom - 1));
}

// The part of `region` of the view's client that the screen shows: a page
// window may reach beyond the main window, and what the screen holds there
// is none of the program's.
QRect OnScreen(CQVXImageWnd* view, const QRect& region)
{
    return region.intersected(view->viewport()->visibleRegion().boundingRect());
}

int PhotoIndex(const CQVXLayerManager& page)
{
    for (int i = page.GetObjectCount() - 1; i >= 0; --i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i)); box && box->hasImage
            && !box->illustration)
            return i;
    return -1;
}

} // namespace

TEST_F(CAcceptanceTest, DecorationsFromThePanesShowOnThePageAndInItsThumbnail)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CFolderPane& folder = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    const QImage empty = ShownImage(view->viewport());
    DoubleClickPhoto(folder, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    const int photo = PhotoIndex(*view->GetWorkingPage());
    ASSERT_GE(photo, 0);
    const QRect photoShown = DecorationsShownRect(view, *view->GetWorkingPage()->GetObjectAt(photo));
    // Each step below compares with the page as shown before it: the photo's
    // picture, which loads beside the window, is on the page first.
    QImage shown;
    ASSERT_TRUE(WaitUntil([&] {
        shown = ShownImage(view->viewport());
        return ChangedShare(empty, shown, photoShown) > 0.5;
    }));

    CPagePane* pagePane = nullptr;
    for (CDockablePaneWithThumb* pane : Frame().Panes())
        if (auto* found = dynamic_cast<CPagePane*>(pane))
            pagePane = found;
    ASSERT_NE(pagePane, nullptr);
    // Shown in front of the panes that share its dock.
    pagePane->raise();
    const QImage thumbnailsBefore = ShownImage(pagePane);

    // Each step changes the page; `region` is where it must show (the rest
    // may change too: a mount lies behind everything).
    auto expectShown = [&](const char* step, const QRect& region) {
        QImage after;
        const bool changed = WaitUntil([&] {
            after = ShownImage(view->viewport());
            return ChangedShare(shown, after, OnScreen(view, region)) > 0.02;
        });
        KeepImage(QString::fromLatin1(step), after);
        EXPECT_TRUE(changed) << step << " does not show on the page";
        shown = after;
    };

    // A mount by double-click: the page around the photo takes it.
    CMaterialPane& mounts = MaterialPane(WM_QVX_APPLYMOUNT);
    const QString mount = ShowMaterials(mounts);
    ASSERT_FALSE(mount.isEmpty());
    ActivateItem(mounts.GetMaterialList(), mount, EActivation::DoubleClick);
    const QRect page = PageShown(view);
    expectShown("mount", QRect(page.left(), page.top(), page.width(), photoShown.top() - page.top()));

    // A mask by Enter on the selected photo: its outline cuts the photo.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, photoShown.center());
    CMaterialPane& masks = MaterialPane(WM_QVX_APPLYSTENCIL);
    const QString mask = ShowMaterials(masks);
    ActivateItem(masks.GetMaterialList(), mask, EActivation::Enter);
    expectShown("mask", photoShown);
    EXPECT_EQ(static_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(photo))->frameKind, FRAMEKIND_MASK);

    // A drop shadow from the effect panel that a double-click on the photo
    // opens on its drop-shadow page, switched on.
    m_answers.Expect(QStringLiteral("effect panel"), [](QWidget* window) {
        return dynamic_cast<CDialogShapeImage*>(window) && CModalAnswers::PressButton(window, QStringLiteral("OK"));
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, photoShown.center());
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }));
    EXPECT_TRUE(view->GetWorkingPage()->GetObjectAt(photo)->dropShadow.IsActive());
    expectShown("drop shadow", photoShown.adjusted(-20, -20, 20, 20));

    // A sloppy border dragged onto the photo replaces the mask with its band
    // (and a box with a sloppy border casts no shadow).
    CMaterialPane& borders = MaterialPane(WM_QVX_APPLYSLOPYBORDER);
    const QString border = ShowMaterials(borders);
    CQVXMaterialThumbnailWnd* borderList = borders.GetMaterialList();
    ASSERT_FALSE(border.isEmpty());
    const std::unique_ptr<QMimeData> dragged(CreateThumbDragData(borderList->DragPayload()));
    DropData(view, *dragged, photoShown.center());
    expectShown("sloppy border", photoShown);
    EXPECT_EQ(static_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(photo))->frameKind, FRAMEKIND_SLOPPYBORDER);

    // An illustration by double-click: a new object on the page.
    CMaterialPane& illustrations = MaterialPane(WM_QVX_ADDILLUSTRATIONS);
    const QString illustration = ShowMaterials(illustrations);
    const int before = view->GetWorkingPage()->GetObjectCount();
    ActivateItem(illustrations.GetMaterialList(), illustration, EActivation::DoubleClick);
    ASSERT_TRUE(WaitUntil([view, before] { return view->GetWorkingPage()->GetObjectCount() == before + 1; }));
    const CKD_LayerObjBase* added = nullptr;
    for (int i = 0; i < view->GetWorkingPage()->GetObjectCount(); ++i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(i));
            box && box->illustration)
            added = box;
    ASSERT_NE(added, nullptr) << "the illustration is not an illustration box";
    expectShown("illustration", DecorationsShownRect(view, *added));

    // The page pane's thumbnail shows the decorated page.
    QImage thumbnails;
    pagePane->raise();
    EXPECT_TRUE(WaitUntil([&] {
        thumbnails = ShownImage(pagePane);
        return ChangedShare(thumbnailsBefore, thumbnails) > 0.001;
    })) << "the page pane's thumbnail does not show the decorations";
    KeepImage(QStringLiteral("page pane"), thumbnails);

    // The bleed shown and hidden again: the page's edge changes each time.
    const QRect edge = OnScreen(view, QRect(page.left(), page.top(), page.width(), 3));
    ASSERT_FALSE(edge.isEmpty()) << "the page's edge is not on the screen";
    const QImage hidden = ShownImage(view->viewport());
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Show the bleed")});
    expectShown("bleed shown", edge);
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Show the bleed")});
    EXPECT_TRUE(WaitUntil([&] {
        shown = ShownImage(view->viewport());
        return ChangedShare(hidden, shown, edge) == 0.0;
    })) << "the bleed hidden again does not show the page as before";
    // Both sides of the comparison, to tell what differed when it does.
    KeepImage(QStringLiteral("bleed hidden before"), hidden);
    KeepImage(QStringLiteral("bleed hidden again"), shown);
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
}
