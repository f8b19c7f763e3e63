// A text the user types prints at its size: in the plain PDF and in the page
// view it is as large as an outside renderer (pango-view) writes the same
// line in the same face and size at the same resolution.

#include "AcceptanceTest.h"
#include "OutputSteps.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXToolInput.h"
#include "editor/PropertyToolbarRules.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/TextMetrics.h"
#include "project/CProject.h"
#include "ui/CQVXToolBarButtonBase.h"

#include "support/ReferenceText.h"
#include "support/TestWait.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The ink of `image` inside `area`: pixels clearly darker than the paper.
QRect DarkInk(const QImage& image, const QRect& area)
{
    // A null QRect united with a pixel becomes that pixel's rectangle, so the result grows from
    // the first dark pixel: dark pixels at (10, 5) and (14, 9) give 5 by 5. With none dark it
    // stays null, which callers test with isEmpty().
    QRect ink;
    // Clipping keeps pixel() within the image when `area` reaches past its edge; an area wholly
    // outside leaves both loops without a pass.
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST_F(CAcceptanceTest, ATypedTextPrintsAndShowsAtItsSizeInPoints)
{
    StartWithNewBook();
    ASSERT_TRUE(GivePageWindowRoom());
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    const int pageIndex = view->Session().GetPageIndex();
    CQVXLayerManagerList* history = book->GetPageHistory(pageIndex);
    ASSERT_NE(history, nullptr);
    const QString line = QStringLiteral("Holiday at the sea");
    const int objects = view->GetWorkingPage()->GetObjectCount();
    // The answer is registered before EditText is called, so that it is waiting when the editor
    // comes up. It turns down any window that is not the text editor by returning false.
    m_answers.Expect(QStringLiteral("text editor"), [&](QWidget* window) {
        auto* editor = dynamic_cast<CDialogEditText*>(window);
        if (!editor)
            return false;
        QTest::keyClicks(editor->m_edit, line);
        editor->OnOK();
        return true;
    });
    const RECT shownPage = view->GetPageRect();
    // A tenth of the page's width in and a third of its height down: a page shown from (100, 50)
    // to (900, 650) gives (180, 250).
    const POINT at{shownPage.left + (shownPage.right - shownPage.left) / 10,
                   shownPage.top + (shownPage.bottom - shownPage.top) / 3};
    view->Tools().Drags().shapes->EditText(at, true, -1);
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered(); }));
    // Waits on the page kept in the book's history, not on the view's working page, so the text is
    // known to be committed before it is edited further.
    ASSERT_TRUE(WaitUntil([&] {
        const std::unique_ptr<CKD_LayerManager> stored = history->GetCurrent(false);
        return stored && stored->GetObjectCount() == objects + 1;
    })) << "the text was not added";
    view->Session().SelectLayerObject(-1, false);
    // The typed text (the page template's explanations are texts too), on
    // the working page as it is now.
    int textIndex = -1;
    // Searches anew at each call, so no pointer is held across a change of the working page. It
    // also sets `textIndex`, which the selection below needs: the check after this lambda is what
    // fills it in.
    const auto typedText = [&]() -> const CQVX_LayerObject_Text* {
        for (int i = 0; i < view->GetWorkingPage()->GetObjectCount(); ++i)
            if (const auto* found = dynamic_cast<const CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(i));
                found && found->text == line) {
                textIndex = i;
                return found;
            }
        return nullptr;
    };
    ASSERT_NE(typedText(), nullptr);
    // Set at 24 from the property bar's size list.
    view->Session().SelectLayerObject(textIndex, false);
    CMenuExtention* bar = Frame().findChild<CMenuExtention*>();
    ASSERT_NE(bar, nullptr);
    auto* sizes = qobject_cast<QComboBox*>(bar->GetButton(PropertyPositionOf(IDC_PROP_FONTSIZE))->GetHwnd());
    ASSERT_NE(sizes, nullptr);
    const int size24 = sizes->findText(QStringLiteral("24"));
    ASSERT_GE(size24, 0);
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice only, so the
    // signal is emitted by hand once the list already stands at 24.
    sizes->setCurrentIndex(size24);
    emit sizes->activated(size24);
    ASSERT_TRUE(WaitUntil([&] { return typedText() && std::lround(typedText()->fontSize) == 24; }))
        << "the text did not take the size";
    // The PDF is made from the book, so the new size has to be in its history too; the working
    // page having it is not enough.
    ASSERT_TRUE(WaitUntil([&] {
        const std::unique_ptr<CKD_LayerManager> stored = history->GetCurrent(false);
        for (int i = 0; stored && i < stored->GetObjectCount(); ++i)
            if (const auto* kept = dynamic_cast<const CQVX_LayerObject_Text*>(stored->GetObjectAt(i));
                kept && kept->text == line)
                return std::lround(kept->fontSize) == 24;
        return false;
    })) << "the size was not committed";
    // The view is measured by its dark pixels further down, where anything dark drawn around a
    // selected text would count as ink.
    view->Session().SelectLayerObject(-1, false);
    const CQVX_LayerObject_Text* text = typedText();
    ASSERT_NE(text, nullptr);
    // The wait above accepts whatever rounds to 24, so the reference is rendered at the size the
    // text really has.
    const double points = text->fontSize;
    const QString face = MapFaceName(GetFaceName(text->font), text->font.lfCharSet);
    ASSERT_GT(points, 0.0);

    // The printed page: the text is all the ink there is.
    constexpr int kDpi = 150;
    QTemporaryDir temporary;
    const QString folder = OutputFolder().isEmpty() ? temporary.path() : OutputFolder();
    const QString pdf = folder + QStringLiteral("/plain.pdf");
    ASSERT_EQ(RunOutputWorker(*book, pdf, true, false), 0);
    QStringList warnings;
    // PDF pages count from 1, the book's from 0. Both renderings use the same resolution, so their
    // pixels compare directly: 24 points at 150 dpi are 24 * 150 / 72 = 50 pixels.
    const QImage printed = RasterisePdfPage(pdf, pageIndex + 1, kDpi, &warnings);
    ASSERT_FALSE(printed.isNull());
    KeepImage(QStringLiteral("printed"), printed);
    const QImage reference = RenderReferenceText(face, points, kDpi, line);
    ASSERT_FALSE(reference.isNull()) << "pango-view (pango1.0-tools) is needed";
    const QRect expected = ReferenceInkBounds(reference);
    const QRect ink = DarkInk(printed, printed.rect());
    ASSERT_FALSE(ink.isEmpty()) << "the text did not print";
    // The tolerance is a share of the wanted size but at least 2 pixels: 300 at 0.04 allows 12,
    // while 40 would allow only 1.6 and gets 2.
    const auto near = [](int measured, int wanted, double share) {
        return std::abs(measured - wanted) <= std::max(wanted * share, 2.0);
    };
    EXPECT_TRUE(near(ink.width(), expected.width(), 0.04))
        << face.toStdString() << " " << points << ": printed " << ink.width() << " px wide, the reference "
        << expected.width();
    EXPECT_TRUE(near(ink.height(), expected.height(), 0.04))
        << face.toStdString() << " " << points << ": printed " << ink.height() << " px high, the reference "
        << expected.height();

    // The page view at its zoom: the text's frame shows the same share of
    // the page as on paper.
    const double zoom = view->GetWorkingPage()->GetZoom();
    const RECT pageRect = view->GetPageRect();
    const CKD_RectW frame = text->GetBoundingRect();
    // Page coordinates are scaled by the zoom first and then moved by the page's place in the
    // viewport: at zoom 0.5, 200 on a page shown from 30 lands at 130.
    const QRect framed(QPoint(int(frame.left * zoom) + pageRect.left, int(frame.top * zoom) + pageRect.top),
                       QPoint(int(frame.right * zoom) + pageRect.left, int(frame.bottom * zoom) + pageRect.top));
    const QImage shown = ShownImage(view->viewport());
    KeepImage(QStringLiteral("view"), shown);
    // Both widths span the whole page, so their ratio turns printed pixels into view pixels: 620
    // shown for 1240 printed is 0.5, and a reference 300 wide should show as 150.
    const double viewPerPrinted = double(pageRect.right - pageRect.left) / printed.width();
    // The search reaches a quarter of the frame beyond each side, so a text drawn too large is
    // measured past its frame instead of being cut to a width that fits.
    const QRect inView = DarkInk(shown, framed.adjusted(-framed.width() / 4, -framed.height() / 4,
                                                        framed.width() / 4, framed.height() / 4));
    ASSERT_FALSE(inView.isEmpty()) << "the view shows no text";
    EXPECT_TRUE(near(inView.width(), int(std::lround(expected.width() * viewPerPrinted)), 0.06))
        << "the view shows " << inView.width() << " px for " << expected.width() * viewPerPrinted;
}
