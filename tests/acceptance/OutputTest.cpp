// The outputs of a book show its pages as the page view shows them: the
// preview picture, the JPEG pages, the plain PDF and the order PDF with its
// order sheet, checked by the outside readers a print service would use.
// A cancelled output leaves nothing behind.

#include "AcceptanceTest.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"
#include "definitions/widgets/CQVXXmlStatic.h"
#include "OutputSteps.h"

#include "definitions/DefinitionServices.h"
#include "dialogs/CDialogEditText.h"
#include "dialogs/CDialogFileSelectWithThumb.h"
#include "dialogs/project/CDialogOutPutPDFGuide.h"
#include "dialogs/project/CDialogProgressPdf.h"
#include "dialogs/project/OutputPdfFormRules.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"
#include "editor/CQVXShapeDrawing.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "panes/CFolderPane.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fonts every PDF reader carries.
const QStringList kStandardFonts = {
    QStringLiteral("Courier"),      QStringLiteral("Courier-Bold"),      QStringLiteral("Courier-Oblique"),
    QStringLiteral("Courier-BoldOblique"), QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold"),
    QStringLiteral("Helvetica-Oblique"), QStringLiteral("Helvetica-BoldOblique"), QStringLiteral("Times-Roman"),
    QStringLiteral("Times-Bold"),   QStringLiteral("Times-Italic"),      QStringLiteral("Times-BoldItalic"),
    QStringLiteral("Symbol"),       QStringLiteral("ZapfDingbats")};

// The pieces of `rect` that `cover` leaves visible.
std::vector<CKD_RectW> Uncovered(const CKD_RectW& rect, const CKD_RectW& cover)
{
    const double left = std::max(rect.left, cover.left), right = std::min(rect.right, cover.right);
    const double top = std::max(rect.top, cover.top), bottom = std::min(rect.bottom, cover.bottom);
    if (left >= right || top >= bottom)
        return {rect};
    std::vector<CKD_RectW> pieces;
    if (rect.left < left)
        pieces.emplace_back(rect.left, rect.top, left, rect.bottom);
    if (right < rect.right)
        pieces.emplace_back(right, rect.top, rect.right, rect.bottom);
    if (rect.top < top)
        pieces.emplace_back(left, rect.top, right, top);
    if (bottom < rect.bottom)
        pieces.emplace_back(left, bottom, right, rect.bottom);
    return pieces;
}

// Every printed object's visible part: texts whole, photos less what the
// photos above them cover. Explanations of the page template never print.
std::vector<TOutputRegion> PrintedRegions(const CQVXLayerManager& page)
{
    std::vector<TOutputRegion> regions;
    const double width = page.GetPageWidth();
    const double height = page.GetPageHeight();
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object);
        if (!object || (text && text->description != 0))
            continue;
        std::vector<CKD_RectW> pieces{object->rect};
        if (object->typeCode == LAYEROBJ_PICTURE) {
            for (int k = i + 1; k < page.GetObjectCount(); ++k) {
                const CKD_LayerObjBase* above = page.GetObjectAt(k);
                if (!above || above->typeCode != LAYEROBJ_PICTURE)
                    continue;
                std::vector<CKD_RectW> left;
                for (const CKD_RectW& piece : pieces)
                    for (const CKD_RectW& part : Uncovered(piece, above->rect))
                        left.push_back(part);
                pieces = left;
            }
        }
        const QString what = text ? QStringLiteral("text \"%1\"").arg(text->text) : QStringLiteral("object %1").arg(i);
        for (const CKD_RectW& piece : pieces)
            regions.push_back({what, QRectF(piece.left / width, piece.top / height, piece.Width() / width,
                                            piece.Height() / height)});
    }
    return regions;
}

// Fonts that are neither embedded nor standard, from pdffonts' table.
QStringList FontsNeitherEmbeddedNorStandard(const QByteArray& table)
{
    const QStringList lines = QString::fromUtf8(table).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return {};
    // The dashes under the heading mark the columns: name, type, encoding, emb, ...
    std::vector<std::pair<int, int>> columns;
    const QString& dashes = lines[1];
    for (int at = 0; at < dashes.size();) {
        const int begin = dashes.indexOf(QLatin1Char('-'), at);
        if (begin < 0)
            break;
        int end = dashes.indexOf(QLatin1Char(' '), begin);
        if (end < 0)
            end = int(dashes.size());
        columns.emplace_back(begin, end - begin);
        at = end;
    }
    QStringList found;
    for (int i = 2; i < lines.size() && columns.size() > 3; ++i) {
        const QString name = lines[i].mid(columns[0].first, columns[0].second).trimmed();
        const QString embedded = lines[i].mid(columns[3].first, columns[3].second).trimmed();
        const QString bare = name.mid(name.indexOf(QLatin1Char('+')) + 1);
        if (embedded != u"yes" && !kStandardFonts.contains(bare))
            found << name;
    }
    return found;
}

// The folder window's answer: `folder` typed without picking anything in its
// tree, then its OK button.
CModalAnswers::Answer TypeFolder(const QString& folder)
{
    return [folder](QWidget* window) {
        auto* chooser = dynamic_cast<CDialogFileSelectWithThumb*>(window);
        if (!chooser)
            return false;
        chooser->GetNameEdit()->setText(folder);
        // Pressed from the event loop, so that a refusal's message box meets
        // the answers as an unexpected window.
        QMetaObject::invokeMethod(chooser, [chooser] {
            EXPECT_TRUE(CModalAnswers::PressButton(chooser, QStringLiteral("Save"))) << "the OK button has no label";
        }, Qt::QueuedConnection);
        return true;
    };
}

} // namespace

TEST_F(CAcceptanceTest, EveryOutputShowsThePageAsThePageViewShowsIt)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CFolderPane& pane = ShowFolder(PhotoFolder());
    // The second photo lands on the first and leaves a strip of it on each side.
    for (const char* name : {"land-1.jpg", "port-1.jpg"}) {
        const int objects = view->GetWorkingPage()->GetObjectCount();
        DoubleClickPhoto(pane, PhotoFolder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }))
            << name << " was not placed";
    }
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    const int pageIndex = view->Session().GetPageIndex();
    CQVXLayerManagerList* history = book->GetPageHistory(pageIndex);
    ASSERT_NE(history, nullptr);
    {
        // Typed with the text tool left of the photos, as a user writes it.
        const int objects = view->GetWorkingPage()->GetObjectCount();
        m_answers.Expect(QStringLiteral("text editor"), [](QWidget* window) {
            auto* editor = dynamic_cast<CDialogEditText*>(window);
            if (!editor)
                return false;
            QTest::keyClicks(editor->m_edit, QStringLiteral("Summer 2024"));
            editor->OnOK();
            return true;
        });
        const RECT shownPage = view->GetPageRect();
        const POINT at{shownPage.left + (shownPage.right - shownPage.left) / 10,
                       shownPage.top + (shownPage.bottom - shownPage.top) * 2 / 3};
        view->Tools().Drags().shapes->EditText(at, true, -1);
        ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered(); }));
        // Committed, so that the outputs, which draw the stored state, have it.
        ASSERT_TRUE(WaitUntil([&] {
            const std::unique_ptr<CKD_LayerManager> stored = history->GetCurrent(false);
            return stored && stored->GetObjectCount() == objects + 1;
        })) << "the text was not added";
    }
    view->Session().SelectLayerObject(-1, false);
    const std::vector<TOutputRegion> regions = PrintedRegions(*view->GetWorkingPage());
    const RECT pageRect = view->GetPageRect();
    // The view paints itself anew: nothing of another window lies over it.
    const QImage shown = view->grab().toImage().copy(
        QRect(pageRect.left, pageRect.top, pageRect.right - pageRect.left, pageRect.bottom - pageRect.top));
    KeepImage(QStringLiteral("view"), shown);

    QTemporaryDir temporary;
    const QString folder = OutputFolder().isEmpty() ? temporary.path() : OutputFolder();
    const auto expectLikeTheView = [&](const QString& name, const QImage& output) {
        KeepImage(name, output);
        EXPECT_FALSE(output.isNull()) << name.toStdString();
        const QStringList differing = DifferingRegions(shown, output, regions);
        EXPECT_TRUE(differing.isEmpty()) << name.toStdString() << ":\n" << differing.join(QLatin1Char('\n')).toStdString();
    };

    // The preview's pages: at their actual size, and fitted to the screen.
    for (const double zoom : {1.0, 0.3}) {
        std::unique_ptr<CQVXLayerManager> copy = history->CreateRenderCopy(nullptr, false);
        ASSERT_NE(copy, nullptr);
        copy->SetZoom(zoom);
        const QString name = QStringLiteral("preview-%1").arg(zoom);
        const QString preview = folder + u'/' + name + QStringLiteral(".jpg");
        ASSERT_TRUE(copy->SaveAsImageFile(preview, QVXUNIT_SCREEN));
        expectLikeTheView(name, QImage(preview));
    }

    const QString jpegFolder = folder + QStringLiteral("/jpeg");
    ASSERT_TRUE(QDir().mkpath(jpegFolder));
    ASSERT_EQ(RunOutputWorker(*book, jpegFolder, false, true), 0);
    expectLikeTheView(QStringLiteral("jpeg-page"),
                      QImage(jpegFolder + u'/' + book->bookSpec.GetPageLabel(pageIndex) + QStringLiteral(".jpg")));

    QStringList warnings;
    const QString plain = folder + QStringLiteral("/plain.pdf");
    ASSERT_EQ(RunOutputWorker(*book, plain, true, false), 0);
    expectLikeTheView(QStringLiteral("plain-pdf-page"), RasterisePdfPage(plain, pageIndex + 1, 40, &warnings));

    // The order PDF under the name the PDF window proposes.
    const QString proposed = BuildDefaultPdfFileName(book->orderForm.name, book->orderForm.fileStreams,
                                                     [](const QString& text) { return ResolveDefinitionText(text); });
    const QString bookType = ResolveDefinitionText(QStringLiteral("%booktype"));
    EXPECT_FALSE(proposed.contains(QLatin1Char('%'))) << proposed.toStdString();
    EXPECT_TRUE(proposed.contains(bookType)) << proposed.toStdString();
    EXPECT_FALSE(proposed.contains(QLatin1Char('/'))) << proposed.toStdString();
    const QString order = folder + u'/' + proposed;
    ASSERT_EQ(RunOutputWorker(*book, order, false, false), 0);
    // The order sheet comes first.
    expectLikeTheView(QStringLiteral("order-pdf-page"), RasterisePdfPage(order, pageIndex + 2, 40, &warnings));
    KeepImage(QStringLiteral("order-sheet"), RasterisePdfPage(order, 1, 40, &warnings));
    EXPECT_EQ(warnings, QStringList());

    for (const QString& pdf : {plain, order}) {
        const TToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        const TToolRun fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
        EXPECT_EQ(fonts.exitCode, 0) << fonts.err.toStdString();
        EXPECT_EQ(FontsNeitherEmbeddedNorStandard(fonts.out), QStringList()) << fonts.out.toStdString();
    }
    const TToolRun sheet = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                 QStringLiteral("-l"), QStringLiteral("1"), order,
                                                                 QStringLiteral("-")});
    const QString sheetText = QString::fromUtf8(sheet.out);
    // The product by the texts the new-book window showed.
    for (const QString& value : {ResolveDefinitionText(book->bookType.text), ResolveDefinitionText(book->size.text),
                                 ResolveDefinitionText(book->pageCount.text),
                                 ResolveDefinitionText(QStringLiteral("%userid"))}) {
        EXPECT_FALSE(value.isEmpty());
        EXPECT_TRUE(sheetText.contains(value)) << "\"" << value.toStdString() << "\" is not on the sheet:\n"
                                               << sheetText.toStdString();
    }

    // A cancelled output leaves no file.
    const QString cancelled = folder + QStringLiteral("/cancelled");
    ASSERT_TRUE(QDir().mkpath(cancelled));
    EXPECT_EQ(RunOutputWorker(*book, cancelled, false, true, true), 3);
    EXPECT_EQ(RunOutputWorker(*book, cancelled + QStringLiteral("/plain.pdf"), true, false, true), 3);
    EXPECT_EQ(RunOutputWorker(*book, cancelled + QStringLiteral("/order.pdf"), false, false, true), 3);
    EXPECT_EQ(QDir(cancelled).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(CAcceptanceTest, JpegOfAllPagesWritesEveryPageUnderAProgressWindow)
{
    StartWithNewBook();
    QTemporaryDir temporary;
    const QString parent = OutputFolder().isEmpty() ? temporary.path() : OutputFolder();
    const QString target = parent + QStringLiteral("/pages");
    m_answers.Expect(QStringLiteral("folder window"), TypeFolder(target));
    int barAtEnd = -1;
    QString statusAtEnd;
    m_answers.Expect(QStringLiteral("output progress"), [&](QWidget* window) {
        auto* progress = dynamic_cast<CDialogProgressPdf*>(window);
        if (!progress)
            return false;
        // The window answers while the pages are written; OK once they are.
        auto* ok = progress->findChild<QPushButton*>(QStringLiteral("ok"));
        EXPECT_TRUE(ok && WaitUntil([ok] { return ok->isEnabled(); }, 120000)) << "the output did not finish";
        barAtEnd = progress->findChild<QProgressBar*>()->value();
        // The window says the pages are written, no longer that they are being written.
        statusAtEnd = progress->findChild<QLabel*>(QStringLiteral("status"))->text();
        KeepImage(QStringLiteral("progress"), progress->grab().toImage());
        if (ok)
            ok->click();
        return true;
    });
    ChooseMenuItem({QStringLiteral("Document"), QStringLiteral("Export"), QStringLiteral("JPEG of all pages"),
                    QStringLiteral("High quality...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 120000));
    EXPECT_EQ(barAtEnd, 1000);
    EXPECT_EQ(statusAtEnd, GetFoundationMessageText(kMsgOutputDoneJpeg));
    EXPECT_NE(statusAtEnd, GetFoundationMessageText(kMsgProgressStatusJpeg));
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    // Every page whole under its name; nothing else.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden).size(), book->GetPageCount());
    for (const QString& name : QDir(target).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(QImage(target + u'/' + name).isNull()) << name.toStdString();
}

namespace {

// The plain PDF of the Export menu.

// One output as a user starts it from the menu.
struct TStoppedOutput {
    enum EKind { Jpeg, PlainPdf, OrderPdf };
    EKind kind = Jpeg;
    QString what; // the file or folder written
    QStringList menu;
    // The worker's cancel checks to let pass before it is held: past what
    // leaves work behind (a page written, the temporary PDF begun).
    int checksBeforeHold = 0;
    int command = 0; // in place of the menu: the command of a menu item whose label is not the point here
};

// The run's work folders in the image cache, and the files under them.
QStringList WorkFiles()
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    QStringList files;
    for (const QString& run : QDir(cache).entryList({QStringLiteral("PdfRun-*")}, QDir::Dirs | QDir::Hidden)) {
        files << run;
        for (const QString& file : QDir(cache + u'/' + run).entryList(QDir::Files | QDir::Hidden))
            files << run + u'/' + file;
    }
    return files;
}

// Clicks the window's button of that name once the answer has returned, so
// that the windows it opens meet the answers; false without such a button.
bool ClickFromEventLoop(QWidget* window, const char* name)
{
    auto* button = window ? window->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    if (!button)
        return false;
    QMetaObject::invokeMethod(button, [button] { button->click(); }, Qt::QueuedConnection);
    return true;
}

QStringList VisibleMessageBoxes()
{
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            texts << box->text();
    return texts;
}

} // namespace

TEST_F(CAcceptanceTest, StopInTheOutputWindowLeavesNoFile)
{
    StartWithNewBook();
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    const int pages = book->GetPageCount();
    ASSERT_GT(pages, 2);
    QTemporaryDir temporary;
    // Below the scenario's own folder, which gets the images this scenario keeps.
    const QString parent = OutputFolder().isEmpty() ? temporary.path() : OutputFolder() + QStringLiteral("/outputs");
    ASSERT_TRUE(QDir().mkpath(parent));
    // The JPEG pages are held once page 1 is in the folder; the PDF once
    // every page is rendered and its temporary file is begun (a check per
    // page, one after the planning and one after the page contents).
    const std::vector<TStoppedOutput> outputs{
        {TStoppedOutput::Jpeg, QStringLiteral("stopped-jpeg"),
         {QStringLiteral("Document"), QStringLiteral("Export"), QStringLiteral("JPEG of all pages"),
          QStringLiteral("High quality...")},
         1},
        {TStoppedOutput::PlainPdf, QStringLiteral("stopped.pdf"), {}, pages + 2, ID_QVX_OUTPUT_PDF},
        {TStoppedOutput::OrderPdf, QStringLiteral("stopped-order.pdf"),
         {QStringLiteral("Tools"), QStringLiteral("Order PDF...")}, pages + 2},
    };
    for (const TStoppedOutput& output : outputs) {
        SCOPED_TRACE(output.what.toStdString());
        const QString target = parent + u'/' + output.what;
        const bool jpeg = output.kind == TStoppedOutput::Jpeg;
        // The order PDF's guide and form stay open after a stop: the user closes them.
        QPointer<QDialog> guide;
        QPointer<QDialog> form;
        if (jpeg) {
            m_answers.Expect(QStringLiteral("folder window"), TypeFolder(target));
        } else {
            if (output.kind == TStoppedOutput::OrderPdf) {
                m_answers.Expect(QStringLiteral("order guide"), [&](QWidget* window) {
                    guide = dynamic_cast<CDialogOutPutPDFGuide*>(window);
                    return ClickFromEventLoop(guide, "output");
                });
                // The new book's pages are blank.
                m_answers.ExpectMessage();
                m_answers.Expect(QStringLiteral("order form"), [&](QWidget* window) {
                    form = qobject_cast<QDialog*>(window);
                    // Every field shows whole at the window's first size.
                    // (The form's controls carry no meta-object: found as widgets.)
                    for (QWidget* field : window->findChildren<QWidget*>()) {
                        const auto* label = dynamic_cast<const CQVXXmlStatic*>(field);
                        if (!label)
                            continue;
                        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->GetWindowText()), label->width())
                            << label->GetWindowText().toStdString() << " is cut";
                    }
                    return ClickFromEventLoop(form, "ok");
                });
            }
            m_answers.Expect(QStringLiteral("save window"), [&](QWidget* window) {
                auto* files = qobject_cast<QFileDialog*>(window);
                if (!files)
                    return false;
                TypeFileName(files, target);
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
                return true;
            });
        }
        QStringList heldWork;
        bool temporaryWhileHeld = false;
        m_answers.Expect(QStringLiteral("output progress"), [&](QWidget* window) {
            auto* progress = dynamic_cast<CDialogProgressPdf*>(window);
            if (!progress)
                return false;
            // Pressed from the event loop, so that the stop question meets the answers.
            QMetaObject::invokeMethod(progress, [&, progress] {
                EXPECT_TRUE(WaitUntil([&] { return book->outputPause.IsHolding(); }, 120000))
                    << "the output was not held";
                heldWork = jpeg ? QDir(target).entryList(QDir::Files | QDir::Hidden) : WorkFiles();
                temporaryWhileHeld = !book->temporaryOutputFile.isEmpty() && QFile::exists(book->temporaryOutputFile);
                KeepImage(output.what + QStringLiteral("-progress"), progress->grab().toImage());
                auto* stop = progress->findChild<QPushButton*>(QStringLiteral("stop"));
                EXPECT_TRUE(stop && stop->isEnabled());
                // Returns once the question is answered.
                if (stop)
                    stop->click();
                book->outputPause.Release();
                // Once the progress window has closed, the user closes what is left.
                QMetaObject::invokeMethod(qApp, [&, progress = QPointer<CDialogProgressPdf>(progress)] {
                    EXPECT_TRUE(WaitUntil([progress] { return progress.isNull() || !progress->isVisible(); }, 60000));
                    for (QDialog* window : {form.data(), guide.data()})
                        if (window)
                            window->reject();
                }, Qt::QueuedConnection);
            }, Qt::QueuedConnection);
            return true;
        });
        m_answers.ExpectMessage(QStringLiteral("Yes"));
        book->outputPause.HoldAfter(output.checksBeforeHold);
        if (output.command) {
            QAction* action = Frame().Action(output.command);
            ASSERT_TRUE(action && action->isEnabled());
            action->trigger();
        } else {
            ChooseMenuItem(output.menu);
        }
        book->outputPause.Release();
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 120000))
            << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();

        // Work was under way when Stop was pressed.
        if (jpeg) {
            EXPECT_EQ(heldWork, QStringList{book->bookSpec.GetPageLabel(0) + QStringLiteral(".jpg")});
        } else {
            EXPECT_TRUE(temporaryWhileHeld);
            EXPECT_FALSE(heldWork.isEmpty());
        }
        EXPECT_TRUE(m_answers.Texts().join(u'\n').contains(GetFoundationMessageText(jpeg ? 16013 : 16008)))
            << m_answers.Texts().join(u'\n').toStdString();
        // Nothing of the run is left, in the output's folder or the cache.
        if (jpeg) {
            EXPECT_EQ(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
        } else {
            EXPECT_EQ(QDir(parent).entryList(QDir::NoDotAndDotDot | QDir::Files | QDir::Hidden), QStringList());
        }
        EXPECT_EQ(WorkFiles(), QStringList());
        EXPECT_TRUE(book->temporaryOutputFile.isEmpty());
        // The window closed with the run, and no message box stayed behind.
        EXPECT_TRUE(WaitUntil([] { return CModalAnswers::WaitingWindow() == nullptr; }));
        EXPECT_EQ(VisibleMessageBoxes(), QStringList());
        EXPECT_EQ(m_answers.Unexpected(), QStringList());
    }
}
