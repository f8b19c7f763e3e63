// Every way a page is changed marks the book changed, so that the next
// command that would replace the book asks first: a photo placed by
// double-click and by a drop, a pasted copy, an effect, a material and a
// layout, each after the book was saved.

#include "AcceptanceTest.h"

#include "dialogs/effects/CDialogShapeImage.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CBoxPane.h"
#include "panes/CFolderPane.h"
#include "panes/CMaterialPane.h"
#include "panes/CQVXBoxThumbnailWnd.h"
#include "ui/CQVXThumbnailWnd.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"

#include "platform/AppMessage.h"

#include "support/TestWait.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QRectF>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The photo's box as the view shows it.
QRect ShownBox(CQVXImageWnd* view, int index)
{
    // Page units are multiplied by the zoom and moved by the page's corner in the view. The 1 is
    // taken off because QRect includes its last pixel: at zoom 0.5 with the page at 20, a box from
    // 100 to 300 runs from 70 to 169, which is 100 pixels.
    const double zoom = view->GetWorkingPage()->GetZoom();
    const RECT page = view->GetPageRect();
    const CKD_RectW r = view->GetWorkingPage()->GetObjectAt(index)->GetBoundingRect();
    return QRect(QPoint(int(r.left * zoom) + page.left, int(r.top * zoom) + page.top),
                 QPoint(int(r.right * zoom) + page.left - 1, int(r.bottom * zoom) + page.top - 1));
}

int LastPhoto(const CQVXLayerManager& page)
{
    // Searched from the end, so the photo with the highest index is found. Callers here pass the
    // result straight to GetObjectAt, so a photo must be on the page before they ask.
    for (int i = page.GetObjectCount() - 1; i >= 0; --i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i)); box && box->hasImage)
            return i;
    return -1;
}

} // namespace

TEST_F(CAcceptanceTest, EveryChangeOfAPageIsAskedAboutBeforeTheBookIsReplaced)
{
    StartWithNewBook();
    ASSERT_NE(ActivePageView(), nullptr);
    CFolderPane& folder = ShowFolder(PhotoFolder());
    const QString path = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("changes.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    // The file's presence is checked along with the answers, because the later cases compare the
    // open book with this path.
    ASSERT_TRUE(WaitUntil([this, path] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    // The cases only mean something if the flag starts out clear. Otherwise the first change would
    // seem to have set it.
    ASSERT_FALSE(Frame().IsBookModified());

    // The view is asked for anew on each call, so no pointer is kept from one case to the next.
    auto objects = [this] { return ActivePageView()->GetWorkingPage()->GetObjectCount(); };
    // Where the page's objects stand: a layout of as many boxes as the page
    // had changes the places, not the count.
    auto places = [this] {
        QList<QRectF> rects;
        const CQVXLayerManager* page = ActivePageView()->GetWorkingPage();
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            const CKD_RectW& r = page->GetObjectAt(i)->rect;
            rects << QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
        }
        return rects;
    };
    // Kept outside the table because two functions of the layout case share it: one fills it just
    // before the drop, the other compares with it.
    QList<QRectF> placesBeforeLayout;
    auto photoCentre = [this] {
        CQVXImageWnd* view = ActivePageView();
        return ShownBox(view, LastPhoto(*view->GetWorkingPage())).center();
    };
    // The cases run in this order and build on each other: the copy and the effect need the photo
    // that the first ones placed. A failed ASSERT inside a case leaves only that function, and the
    // loop goes on to its own checks.
    const struct {
        const char* change;
        std::function<void()> make;
        // For changes that leave the number of objects alone. Cases that add an object return
        // false here and are recognised by the count.
        std::function<bool()> made;
    } changes[] = {
        {"a photo placed by double-click",
         [&] { DoubleClickPhoto(folder, PhotoFolder() + QStringLiteral("/land-1.jpg")); },
         [] { return false; }},
        {"a photo dropped on the page",
         [&] {
             // Ten pixels inside the page's upper left corner, so the drop hits the page and not
             // the area around it.
             const RECT page = ActivePageView()->GetPageRect();
             DropFiles(ActivePageView(), {PhotoFolder() + QStringLiteral("/port-1.jpg")},
                       QPoint(page.left + 10, page.top + 10));
         },
         [] { return false; }},
        {"a copy pasted",
         [&] {
             // The click selects the photo, so that Copy has something to take.
             QTest::mouseClick(ActivePageView()->viewport(), Qt::LeftButton, Qt::NoModifier, photoCentre());
             ChooseMenuItem({QStringLiteral("Edit"), QStringLiteral("Copy")});
             ChooseMenuItem({QStringLiteral("Edit"), QStringLiteral("Paste")});
         },
         [] { return false; }},
        {"an effect",
         [&] {
             // Registered before the double click that opens the panel. OK is pressed without
             // touching a setting, so the panel's own starting values must already give a shadow.
             m_answers.Expect(QStringLiteral("effect panel"), [](QWidget* window) {
                 return dynamic_cast<CDialogShapeImage*>(window) && CModalAnswers::PressButton(window, QStringLiteral("OK"));
             });
             QTest::mouseDClick(ActivePageView()->viewport(), Qt::LeftButton, Qt::NoModifier, photoCentre());
         },
         [&] {
             // The shadow is looked for on the photo with the highest index, the same one whose
             // centre was double-clicked.
             const CQVXLayerManager* page = ActivePageView()->GetWorkingPage();
             return m_answers.AllAnswered() && page->GetObjectAt(LastPhoto(*page))->dropShadow.IsActive();
         }},
        {"a material",
         [&] {
             CMaterialPane& mounts = MaterialPane(WM_QVX_APPLYMOUNT);
             const QString mount = ShowMaterials(mounts);
             ASSERT_FALSE(mount.isEmpty());
             ActivateItem(mounts.GetMaterialList(), mount, EActivation::DoubleClick);
         },
         [&] { return !ActivePageView()->GetWorkingPage()->board.path.isEmpty(); }},
        {"a layout",
         [&] {
             CBoxPane* boxes = CFrameTemplatePanes::BoxPaneOf(Frame());
             ASSERT_NE(boxes, nullptr);
             CQVXBoxThumbnailWnd* list = boxes->GetBoxList();
             // With nothing chosen for the page the list shows its hint; a
             // click on it lists every layout the page allows.
             if (!WaitUntil([list] { return list->GetItemCount() > 0; }, 2000))
                 SendAppMessage(boxes, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_HINT, 0);
             ASSERT_TRUE(WaitUntil([list] { return list->GetItemCount() > 0; })) << "the box pane lists no layout";
             // The drag carries the selected entries, so the first layout is selected before it
             // starts.
             list->SelectItem(0, true, false);
             // Taken as late as possible, so that only the drop can account for a difference.
             placesBeforeLayout = places();
             const RECT page = ActivePageView()->GetPageRect();
             const QPoint centre((page.left + page.right) / 2, (page.top + page.bottom) / 2);
             // Runs while the drag is under way and plays the part of the drop target. QMimeData
             // cannot be copied as a whole, so its formats are carried over one by one.
             list->m_duringDrag = [&](const QMimeData& data) {
                 QMimeData copy;
                 for (const QString& format : data.formats())
                     copy.setData(format, data.data(format));
                 DropData(ActivePageView(), copy, centre);
             };
             list->DragSelectedFiles(true, nullptr);
             // The function refers to locals of this case, such as the centre. It is taken off
             // before they go out of scope, or a later drag would call it with dead references.
             list->m_duringDrag = nullptr;
         },
         [&] { return places() != placesBeforeLayout; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        const int before = objects();
        c.make();
        // Both halves are needed: the change must have reached the page, and the book must be
        // marked for it. The flag alone could come from something else.
        EXPECT_TRUE(WaitUntil([&] { return (objects() != before || c.made()) && Frame().IsBookModified(); }))
            << c.change << " is not marked as a change of the book";
        KeepImage(QString::fromUtf8(c.change), ShownImage(ActivePageView()));
        // The next book would replace this one: the save question comes first.
        m_answers.ExpectMessage(QStringLiteral("Cancel"));
        ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book...")});
        EXPECT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); })) << "no save question after " << c.change;
        // Cancel must keep the book that was open, and its path shows that it is still this one.
        ASSERT_EQ(Frame().GetProject()->projectFilePath, path);
        // Saved again, the book is unchanged for the next case.
        m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
        // The book already has its file, so no name is asked for and only the progress window is
        // expected.
        ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save")});
        // The flag must be clear again before the next round, or that round would find it set by
        // this one.
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && !Frame().IsBookModified(); }, 60000));
    }
    Finish();
}
