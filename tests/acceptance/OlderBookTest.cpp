// A book saved by an earlier build of the program, opened by a new user on a
// fresh per-user root: page 1 shows what its stored objects say. Its masked
// photo is cut by the oval the book carries (that build's masks kept their
// shape in their transparency, and the path they name is of another per-user
// root); its text is fitted to the frame the file gives it.

#include "AcceptanceTest.h"
#include "BookPages.h"

#include "editor/CQVXImageWnd.h"
#include "editor/CQVXViewCommandMenu.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "panes/CPagePane.h"
#include "panes/CQVXPageThumbnailWnd.h"
#include "project/CProject.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

// Page 1 as the file stores it (thousandths of a millimetre).
const CKD_RectW kMaskedPhoto(20000, 20000, 235984, 181988);
const CKD_RectW kOtherPhoto(0, 26998, 215984, 188986);
const CKD_RectW kTextFrame(30496, 190870, 488108, 293740);
// The book's two photos: one colour each.
constexpr QRgb kOrange = 0xFFE08020, kBlue = 0xFF2050C0, kPaper = 0xFFFFFFFF;

bool Close(QRgb shown, QRgb wanted)
{
    return std::abs(qRed(shown) - qRed(wanted)) <= 40 && std::abs(qGreen(shown) - qGreen(wanted)) <= 40
           && std::abs(qBlue(shown) - qBlue(wanted)) <= 40;
}

QString Named(QRgb colour)
{
    return colour == kOrange ? QStringLiteral("orange") : colour == kBlue ? QStringLiteral("blue") : QStringLiteral("paper");
}

// Within a fifth of a millimetre: the page puts what it reads on its own
// grid of pixels.
bool SameRect(const CKD_RectW& a, const CKD_RectW& b)
{
    constexpr double kGrid = 200;
    return std::abs(a.left - b.left) < kGrid && std::abs(a.top - b.top) < kGrid && std::abs(a.right - b.right) < kGrid
           && std::abs(a.bottom - b.bottom) < kGrid;
}

// What the main window's picture shows at `point` of the view's client.
QRgb ShownInWindow(CQVXImageWnd* view, QPoint point)
{
    QWidget* window = view->window();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    return shown.pixel(view->viewport()->mapTo(window, point));
}

} // namespace

TEST_F(CAcceptanceTest, ABookOfAnEarlierBuildShowsItsMaskedPhotoAndItsTextAsItsObjectsSay)
{
    QTemporaryDir books;
    const QString book = books.filePath(QStringLiteral("summer.qv2"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVX_SOURCE_DIR "/tests/data/books/summer-older-build.qv2"), book));
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    StartFirstTime();
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(book));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    // Its face is not installed here: the user is told, and asked nothing else.
    m_answers.ExpectMessage();
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && Frame().GetProject() && ActivePageView(); }, 60000))
        << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();

    // Page 1 from the page pane.
    CPagePane* pane = nullptr;
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>())
        if (auto* pages = dynamic_cast<CPagePane*>(dock))
            pane = pages;
    ASSERT_NE(pane, nullptr);
    pane->show();
    pane->raise();
    CQVXPageThumbnailWnd* list = pane->GetPageList();
    ASSERT_TRUE(WaitUntil([list] { return list->isVisible() && list->GetItemCount() > 1; }));
    RECT item{};
    list->GetItemImageRect(&item, 1);
    const QPoint onItem((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
    ASSERT_TRUE(WaitUntil([this] { return ActivePageView() && ActivePageView()->Session().GetPageIndex() == 1; }));
    CQVXImageWnd* view = ActivePageView();
    ASSERT_TRUE(GivePageWindowRoom());
    ASSERT_TRUE(WaitUntil([view] { return PicturesLoaded(*view->GetWorkingPage()); }, 60000));

    // The objects as stored: the masked photo under the other one, the text
    // below them both.
    const CQVXLayerManager& page = *view->GetWorkingPage();
    ASSERT_EQ(page.GetObjectCount(), 3);
    const auto* masked = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(0));
    const auto* other = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(1));
    auto* text = dynamic_cast<CQVX_LayerObject_Text*>(page.GetObjectAt(2));
    ASSERT_TRUE(masked && other && text);
    EXPECT_TRUE(SameRect(masked->rect, kMaskedPhoto));
    EXPECT_EQ(masked->frameKind, FRAMEKIND_MASK);
    EXPECT_TRUE(SameRect(other->rect, kOtherPhoto));
    EXPECT_EQ(other->frameKind, FRAMEKIND_NONE);
    EXPECT_EQ(text->text, QStringLiteral("Summer 2024"));
    EXPECT_TRUE(SameRect(text->rect, kTextFrame));
    // A text is fitted to its frame: the frame the file gives it decides how
    // large it is drawn, not the 36 points it names.
    EXPECT_EQ(text->autoFit, 1);
    const CKD_RectW laidOut = text->GetTextLayoutRect(nullptr);
    const double scale = text->GetTextScale();
    EXPECT_GT(laidOut.Width(), 0.8 * kTextFrame.Width() * scale);
    EXPECT_LE(laidOut.Width(), kTextFrame.Width() * scale);
    EXPECT_LE(laidOut.Height(), kTextFrame.Height() * scale);

    // The user sends the other photo to the back, which shows the masked one
    // whole: the oval the book carries cuts it.
    const CKD_PointW otherCentre = view->PageToClient((kOtherPhoto.left + kOtherPhoto.right) / 2,
                                                      (kOtherPhoto.top + kOtherPhoto.bottom) / 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(otherCentre.x), int(otherCentre.y)));
    ASSERT_TRUE(WaitUntil([view] { return view->IsObjectSelected(1) && !view->IsObjectSelected(0); }));
    view->Menu().OnCmdMsg(ID_QVX_SEND_TO_BACK);
    ASSERT_TRUE(WaitUntil([view] {
        const auto* top = dynamic_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(1));
        return top && top->frameKind == FRAMEKIND_MASK;
    }));
    view->Session().SelectLayerObject(-1, false);
    ASSERT_TRUE(WaitUntil([view] { return PicturesLoaded(*view->GetWorkingPage()); }, 60000));

    struct Spot {
        const char* where;
        double x, y; // millimetres on the page
        QRgb colour;
    };
    const Spot spots[] = {
        {"the middle of the oval", 128, 101, kOrange},
        {"inside the masked photo's frame, outside its oval", 25, 45, kBlue},
        {"above the other photo, outside the oval", 23, 23, kPaper},
        {"the other photo beyond the masked one's frame", 5, 101, kBlue},
    };
    const QImage rendered = PageRender(*view->GetWorkingPage());
    KeepImage(QStringLiteral("page 1"), rendered);
    const double perMillimetre = rendered.width() / 216.0;
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.where);
        const QRgb drawn = rendered.pixel(int(spot.x * perMillimetre), int(spot.y * perMillimetre));
        EXPECT_TRUE(Close(drawn, spot.colour))
            << "the page draws " << QColor(drawn).name().toStdString() << ", not " << Named(spot.colour).toStdString();
        const CKD_PointW at = view->PageToClient(spot.x * 1000, spot.y * 1000);
        const QPoint client(int(at.x), int(at.y));
        ASSERT_TRUE(view->viewport()->visibleRegion().contains(client)) << "not on the screen";
        QRgb shown = 0;
        EXPECT_TRUE(WaitUntil([&] {
            shown = ShownInWindow(view, client);
            return Close(shown, spot.colour);
        })) << "the view shows " << QColor(shown).name().toStdString() << ", not " << Named(spot.colour).toStdString();
    }
    Finish();
}
