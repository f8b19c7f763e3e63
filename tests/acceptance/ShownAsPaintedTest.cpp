// What the windows show follows what changed: a photo under a mask and a
// colour tone shows in its box alone, the folder pane marks the photos of
// the book it shows, and the property bar shows no values once the book is
// closed.

#include "AcceptanceTest.h"
#include "ProductChoice.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXViewCommandMenu.h"
#include "editor/PropertyToolbarRules.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CFolderPane.h"
#include "panes/CMaterialPane.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CQVXFilterData.h"
#include "ui/CQVXFileThumbnailWnd.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {

QRect ShownAsPaintedRect(CQVXImageWnd* view, const CKD_RectW& r)
{
    const double zoom = view->GetWorkingPage()->GetZoom();
    const RECT page = view->GetPageRect();
    return QRect(QPoint(int(r.left * zoom) + page.left, int(r.top * zoom) + page.top),
                 QPoint(int(r.right * zoom) + page.left - 1, int(r.bottom * zoom) + page.top - 1));
}

CQVX_LayerObject_Box* LastPhoto(CQVXImageWnd* view, int* index)
{
    CQVXLayerManager* page = view->GetWorkingPage();
    for (int i = page->GetObjectCount() - 1; i >= 0; --i)
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(i)); box && box->hasImage) {
            *index = i;
            return box;
        }
    return nullptr;
}

// What the screen shows of `widget` and what it paints anew, both out of its
// main window's picture (a floating bar may lie over it on the screen), in
// the part of it its window does not cover.
struct SShownAndPainted {
    QImage shown;
    QImage painted;
    QRect visible;
};

SShownAndPainted ShownAndPainted(QWidget* widget)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    SShownAndPainted result;
    result.shown = window->screen()->grabWindow(window->winId()).toImage().copy(area);
    result.painted = widget->grab().toImage().convertToFormat(result.shown.format());
    result.visible = widget->visibleRegion().boundingRect();
    return result;
}

// The share of the pixels of `region` (all that shows when empty) that the
// screen shows otherwise than the widget paints them.
double PaintedOtherwise(QWidget* widget, const QRect& region = QRect())
{
    const SShownAndPainted pictures = ShownAndPainted(widget);
    const QRect area = (region.isNull() ? pictures.visible : region.intersected(pictures.visible))
                           .intersected(pictures.shown.rect());
    if (area.isEmpty() || pictures.shown.size() != pictures.painted.size())
        return 1.0;
    qint64 changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += pictures.shown.pixel(x, y) != pictures.painted.pixel(x, y) ? 1 : 0;
    return double(changed) / (double(area.width()) * area.height());
}

} // namespace

TEST_F(CAcceptanceTest, APhotoUnderAMaskAndMonochromeShowsInItsBoxAlone)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CFolderPane& folder = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    const QImage empty = ShownAndPainted(view->viewport()).shown;
    DoubleClickPhoto(folder, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    int photo = -1;
    CQVX_LayerObject_Box* box = LastPhoto(view, &photo);
    ASSERT_NE(box, nullptr);
    // The box is half as wide as its picture, which goes on beyond it.
    box->rect.right = box->rect.left + box->rect.Width() / 2;
    view->Session().CommitChange(false);
    box = LastPhoto(view, &photo);
    const QRect boxShown = ShownAsPaintedRect(view, box->rect);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, boxShown.center());
    ASSERT_TRUE(WaitUntil([&] { return view->IsObjectSelected(photo); }));
    CMaterialPane& masks = MaterialPane(WM_QVX_APPLYSTENCIL);
    ActivateItem(masks.GetMaterialList(), ShowMaterials(masks), EActivation::Enter);
    ASSERT_TRUE(WaitUntil([&] { return LastPhoto(view, &photo)->frameKind == FRAMEKIND_MASK; }));
    // Monochrome from the box's colour tones.
    view->Menu().OnCmdMsg(ID_QVX_PRESET_COLORTONE);
    ASSERT_TRUE(WaitUntil([&] {
        const CQVX_LayerObject_Box* toned = LastPhoto(view, &photo);
        return toned->colorTone && toned->colorTone->enabled;
    }));
    EXPECT_LT(PaintedOtherwise(view->viewport()), 0.001) << "selected";
    KeepImage(QStringLiteral("selected"), ShownAndPainted(view->viewport()).shown);

    // The pointer crosses the page, as it does on its way to a click beside
    // the box, which leaves the photo alone: nothing of it beyond its box.
    const RECT page = view->GetPageRect();
    const QPoint beside(page.left + 5, page.bottom - 5);
    QTest::mouseMove(view->viewport(), beside + QPoint(20, -20));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    ASSERT_TRUE(WaitUntil([&] { return !view->IsObjectSelected(photo); }));
    EXPECT_LT(PaintedOtherwise(view->viewport()), 0.001) << "left alone";
    const SShownAndPainted after = ShownAndPainted(view->viewport());
    KeepImage(QStringLiteral("left alone"), after.shown);
    // Where the picture goes on beyond the box, the page is as it was.
    const QRect beyond(boxShown.right() + 3, boxShown.top(), boxShown.width() / 4, boxShown.height());
    EXPECT_EQ(ChangedShare(empty, after.shown, beyond.intersected(after.visible)), 0.0)
        << "the picture shows beyond its box";
    Finish();
}

TEST_F(CAcceptanceTest, TheFolderPaneMarksThePhotosOfTheBookItShows)
{
    QTemporaryDir books;
    StartWithNewBook();
    CFolderPane& folder = ShowFolder(PhotoFolder());
    const QString photo = PhotoFolder() + QStringLiteral("/land-1.jpg");
    CQVXFileThumbnailWnd* list = folder.GetFileList();
    const int index = list->FindItem(photo);
    ASSERT_GE(index, 0);
    RECT cell{};
    list->GetItemRect(&cell, index);
    const RECT shownCell = list->LayoutToClientRect(cell);
    const QRect item(QPoint(shownCell.left, shownCell.top), QPoint(shownCell.right - 1, shownCell.bottom - 1));
    const auto expectShownAsPainted = [&](const char* when, bool marked) {
        EXPECT_EQ(list->GetUseMarkIconId(index) != 0, marked) << when;
        EXPECT_EQ(PaintedOtherwise(list->viewport(), item), 0.0) << when << ": the list does not show its mark as it paints it";
        KeepImage(QString::fromLatin1(when), ShownAndPainted(list->viewport()).shown);
    };

    // Placed on the page, the photo is marked as used.
    DoubleClickPhoto(folder, photo);
    ASSERT_TRUE(WaitUntil([&] { return list->GetUseMarkIconId(index) != 0; }));
    expectShownAsPainted("placed", true);

    // Saved, then another book: the mark goes.
    const QString path = books.filePath(QStringLiteral("marked.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    m_answers.Expect(QStringLiteral("new book"), CreateBook(1));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && ActivePageView(); }, 60000));
    expectShownAsPainted("another book", false);

    // The saved book opened again: its photo is marked again.
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && Frame().GetProject() && ActivePageView(); }, 60000));
    ASSERT_TRUE(WaitUntil([&] { return list->GetUseMarkIconId(index) != 0; }));
    expectShownAsPainted("opened again", true);
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
    Finish();
}

TEST_F(CAcceptanceTest, ThePropertyBarShowsNoValuesOnceTheBookIsClosed)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CFolderPane& folder = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    DoubleClickPhoto(folder, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    int photo = -1;
    LastPhoto(view, &photo);
    view->Session().SelectLayerObject(photo, false);
    auto* bar = static_cast<CMenuExtention*>(Frame().PropertyToolBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitUntil([bar] { return !bar->GetShownText(IDC_PROP_X).isEmpty(); })) << "the photo's place is not shown";

    ASSERT_TRUE(WaitUntil([this] { return Frame().IsBookModified(); }));
    m_answers.ExpectMessage(QStringLiteral("No"));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Close the book")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && !Frame().GetProject(); }));
    for (const int field : {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_WIDTH, IDC_PROP_HEIGHT})
        EXPECT_TRUE(WaitUntil([bar, field] { return bar->GetFieldText(field).isEmpty(); }))
            << "field " << field << " still shows " << bar->GetFieldText(field).toStdString();
    Finish();
}
