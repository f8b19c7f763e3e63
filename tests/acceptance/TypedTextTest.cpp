// What the user types into a text is what the page shows, what every output
// prints and what the book keeps: the cover's title typed over in Japanese,
// with a Latin word and an emoji, in the popup that holds it whole, shows in
// the page view and prints in the PDF (whose texts the text-render service
// draws) as an outside renderer writes the same line, and the book saved and
// opened again has it in the title's place.

#include "AcceptanceTest.h"
#include "BookPages.h"
#include "OutputSteps.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/TextMetrics.h"
#include "project/CProject.h"

#include "support/ReferenceText.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cmath>

namespace {

// The ink of `image` inside `area`: pixels clearly darker than the paper.
QRect InkIn(const QImage& image, const QRect& area)
{
    QRect ink;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The page's texts: the user's own, and those the page template placed.
struct STexts {
    QStringList own;
    QStringList explanations;
};

STexts TextsOf(const CQVXLayerManager& page)
{
    STexts texts;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i)))
            (text->description ? texts.explanations : texts.own) << text->text;
    return texts;
}

bool Near(int measured, int wanted, double share)
{
    return std::abs(measured - wanted) <= std::max(wanted * share, 2.0);
}

} // namespace

TEST_F(CAcceptanceTest, TheCoverTitleTypedOverShowsPrintsAndReopensAsTyped)
{
    StartWithNewBook();
    // Room for the whole cover in the page window.
    Frame().showNormal();
    Frame().setGeometry(0, 0, 1600, 1200);
    ASSERT_TRUE(WaitUntil([this] { return Frame().geometry().size() == QSize(1600, 1200); }));
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    const int pageIndex = view->Session().GetPageIndex();
    CQVXLayerManagerList* history = book->GetPageHistory(pageIndex);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(TextsOf(*view->GetWorkingPage()).explanations, QStringList{QStringLiteral("Title")})
        << "the new book's cover carries its template's title";

    // Double-clicked, everything selected, typed over as an input method
    // commits Japanese, and the popup left.
    const QString typed = QString::fromUtf16(u"\u590F\u306E\u601D\u3044\u51FA Summer \U0001F600");
    bool wholeInPopup = false;
    m_answers.Expect(QStringLiteral("text editor"), [&](QWidget* window) {
        auto* editor = dynamic_cast<CDialogEditText*>(window);
        if (!editor)
            return false;
        editor->m_edit->selectAll();
        QInputMethodEvent committed;
        committed.setCommitString(typed);
        QApplication::sendEvent(editor->m_edit, &committed);
        QApplication::processEvents();
        wholeInPopup = editor->m_edit->horizontalScrollBar()->value() == 0
                       && editor->m_edit->document()->idealWidth() <= editor->m_edit->viewport()->width();
        editor->OnOK();
        return true;
    });
    const CKD_LayerObjBase* title = nullptr;
    for (int i = 0; i < view->GetWorkingPage()->GetObjectCount() && !title; ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(i));
            text && text->description)
            title = text;
    ASSERT_NE(title, nullptr);
    const double zoom = view->GetWorkingPage()->GetZoom();
    const RECT shownPage = view->GetPageRect();
    const QPoint centre(int(shownPage.left + (title->rect.left + title->rect.right) / 2 * zoom),
                        int(shownPage.top + (title->rect.top + title->rect.bottom) / 2 * zoom));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered(); }))
        << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(wholeInPopup) << "the popup scrolled part of the typed text out of view";
    ASSERT_TRUE(WaitUntil([&] {
        const std::unique_ptr<CKD_LayerManager> stored = history->GetCurrent(false);
        auto* page = dynamic_cast<CQVXLayerManager*>(stored.get());
        return page && TextsOf(*page).own.contains(typed);
    })) << "the typed title was not committed";
    EXPECT_EQ(TextsOf(*view->GetWorkingPage()).explanations, QStringList()) << "the template's title is still there";
    view->Session().SelectLayerObject(-1, false);

    const CQVX_LayerObject_Text* text = nullptr;
    for (int i = 0; i < view->GetWorkingPage()->GetObjectCount() && !text; ++i)
        if (const auto* found = dynamic_cast<const CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(i));
            found && found->text == typed)
            text = found;
    ASSERT_NE(text, nullptr);
    const_cast<CQVX_LayerObject_Text*>(text)->GetTextLayoutRect(nullptr);
    const double points = text->fontSize;
    const QString face = MapFaceName(GetFaceName(text->font), text->font.lfCharSet);
    ASSERT_GT(points, 0.0);
    constexpr int kDpi = 100;
    const QImage reference = RenderReferenceText(face, points, kDpi, typed);
    ASSERT_FALSE(reference.isNull()) << "pango-view (pango1.0-tools) is needed";
    const QRect expected = ReferenceInkBounds(reference);
    KeepImage(QStringLiteral("reference"), reference);

    // Printed: the title is the cover's only ink, as wide and high as the
    // outside renderer writes it (empty boxes in place of the characters
    // would be narrower and lower).
    QTemporaryDir temporary;
    const QString folder = OutputFolder().isEmpty() ? temporary.path() : OutputFolder();
    const QString pdf = folder + QStringLiteral("/plain.pdf");
    ASSERT_EQ(RunOutputWorker(*book, pdf, true, false), 0);
    QStringList warnings;
    const QImage printed = RasterisePdfPage(pdf, pageIndex + 1, kDpi, &warnings);
    ASSERT_FALSE(printed.isNull());
    KeepImage(QStringLiteral("printed"), printed);
    const QRect ink = InkIn(printed, printed.rect());
    ASSERT_FALSE(ink.isEmpty()) << "the title did not print";
    EXPECT_TRUE(Near(ink.width(), expected.width(), 0.05))
        << "printed " << ink.width() << " px wide, the reference " << expected.width();
    EXPECT_TRUE(Near(ink.height(), expected.height(), 0.08))
        << "printed " << ink.height() << " px high, the reference " << expected.height();

    // Shown in the page view likewise, at the view's scale.
    const RECT pageRect = view->GetPageRect();
    const CKD_RectW frame = text->GetBoundingRect();
    const QRect framed(QPoint(int(frame.left * zoom) + pageRect.left, int(frame.top * zoom) + pageRect.top),
                       QPoint(int(frame.right * zoom) + pageRect.left, int(frame.bottom * zoom) + pageRect.top));
    const QImage shown = ShownImage(view->viewport());
    KeepImage(QStringLiteral("view"), shown);
    const double viewPerPrinted = double(pageRect.right - pageRect.left) / printed.width();
    const QRect inView = InkIn(shown, framed.adjusted(-framed.width() / 4, -framed.height() / 4, framed.width() / 4,
                                                      framed.height() / 4));
    ASSERT_FALSE(inView.isEmpty()) << "the view shows no title";
    EXPECT_TRUE(Near(inView.width(), int(std::lround(expected.width() * viewPerPrinted)), 0.08))
        << "the view shows " << inView.width() << " px for " << expected.width() * viewPerPrinted;

    // Saved, the program started again, the book opened: the typed title in
    // the title's place, and no template title beside it.
    const QString books = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Books"));
    ASSERT_TRUE(QDir().mkpath(books));
    const QString path = books + QStringLiteral("/summer.qv2");
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this, path] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    const std::vector<QByteArray> saved = BookPageDocuments(path);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved[size_t(pageIndex)].contains(typed.toUtf8())) << "the file lacks the typed title";
    Quit();

    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil([this, path] { return m_answers.AllAnswered() && Frame().GetProject()
                                                && Frame().GetProject()->projectFilePath == path; },
                          60000));
    const CQVXLayerManager* cover = Frame().GetProject()->GetCurrentState(pageIndex);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(TextsOf(*cover).own, QStringList{typed});
    EXPECT_EQ(TextsOf(*cover).explanations, QStringList()) << "the template's title came back";
}
