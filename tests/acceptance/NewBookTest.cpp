// The way from the start guide to a new book, for every product of the demo
// catalogue, made on the real new-book window.

#include "AcceptanceTest.h"
#include "ProductChoice.h"

#include "frame/CMainFrame.h"
#include "frame/FramePanes.h"
#include "panes/CQVXPageThumbnailWnd.h"
#include "project/CProject.h"

#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "shared/widgets/CKD_ImageWndOrg.h"

#include "support/TestWait.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Counts the colours in every second pixel of every second row and stops once there are more than
// 64, so the result is at most 65. That is enough to tell a picture from a plain area. An empty
// image gives 0.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    // In this format the alpha is the same for all pixels, so colours that differ only in
    // transparency count as one.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height() && colours.size() <= 64; y += 2)
        for (int x = 0; x < pixels.width() && colours.size() <= 64; x += 2)
            colours.insert(pixels.pixel(x, y));
    return int(colours.size());
}

} // namespace

// Each pass checks one open book and then queues and opens the next. With three book types, passes
// 1 and 2 go on to types 2 and 3, and pass 3 checks the captions and leaves the loop.
TEST_F(CAcceptanceTest, EveryProductOfTheDemoCatalogueOpensAsANewBook)
{
    int types = 0;
    QStringList chosen;
    ExpectFirstStart(ChooseNewBook);
    QImage picture;
    m_answers.Expect(QStringLiteral("new book, first product"), [&](QWidget* window) {
        types = CountBookTypes(window);
        auto* dialog = dynamic_cast<CDialogProjectCreaterTab*>(window);
        if (dialog) {
            // An entry is chosen first and the picture grabbed before CreateBook acts on the
            // window.
            CModalAnswers::ChooseInList(dialog->GetProductPage()->GetList(0), 1);
            picture = dialog->GetProductPage()->GetPictureWindow()->grab().toImage();
        }
        return CreateBook(1, &chosen)(window);
    });
    Start();
    for (int type = 1;; ++type) {
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
            << "book type " << type << " did not open: " << chosen.join(QStringLiteral(", ")).toStdString();
        // With no types, the test for the last type below would never hold and the loop would have
        // no regular end.
        ASSERT_GE(types, 1);
        if (type == 1) {
            KeepImage(QStringLiteral("product-picture"), picture);
            EXPECT_GT(DistinctColours(picture), 8) << "the product picture is empty";
        }
        CProject* book = Frame().GetProject();
        ASSERT_NE(book, nullptr);
        const int pages = book->GetPageCount();
        EXPECT_GT(pages, 0);
        CPagePane* pane = nullptr;
        for (CDockablePaneWithThumb* candidate : Frame().Panes())
            if (auto* pagePane = dynamic_cast<CPagePane*>(candidate))
                pane = pagePane;
        ASSERT_NE(pane, nullptr);
        // Waits for the count, since the pane may fill its list only after the book has opened.
        EXPECT_TRUE(WaitUntil([pane, pages] { return pane->GetPageList()->GetItemCount() == pages; }))
            << chosen.join(QStringLiteral(", ")).toStdString() << ": the page pane shows "
            << pane->GetPageList()->GetItemCount() << " of " << pages << " pages";
        ExpectReadable(VisibleTexts(), chosen.join(QStringLiteral(", ")));
        KeepImage(QStringLiteral("book-%1").arg(type), Frame().grab().toImage());
        EXPECT_TRUE(m_answers.Unexpected().isEmpty())
            << chosen.join(QStringLiteral(", ")).toStdString() << ":\n"
            << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
        m_answers.ClearUnexpected();
        if (type == types) {
            // The new-book window's own texts, caption included.
            const QStringList windows = m_answers.Texts().filter(QRegularExpression(QStringLiteral("^New book\n")));
            // WindowText puts the title on the first line, so the pattern finds windows by
            // caption. The texts are kept over the whole test, and one new-book window is expected
            // for each type.
            EXPECT_EQ(windows.size(), types) << "the new-book window is not captioned \"New book\"";
            ExpectReadable(windows, QStringLiteral("the new-book window"));
            break;
        }
        // Emptied before the next answer is queued, so that failure messages name only the choices
        // made for the coming book.
        chosen.clear();
        m_answers.Expect(QStringLiteral("new book"), CreateBook(type + 1, &chosen));
        ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book...")});
    }
}
