// A book opened on another machine looks as it did: saved with a masked
// photo, a photo with a sloppy border, a mount and a text in an installed
// face of the font list, then opened under another per-user root (the first
// one deleted), it draws all of it from what it carries, with its own font
// and no message. A book whose face is missing here says so.

#include "AcceptanceTest.h"
#include "BookPages.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXToolInput.h"
#include "editor/PropertyToolbarRules.h"
#include "dialogs/CDialogEditText.h"
#include "foundation/FoundationServices.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "panes/CFolderPane.h"
#include "panes/CMaterialPane.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextMetrics.h"
#include "project/CProject.h"
#include "ui/CQVXToolBarButtonBase.h"

#include "support/TestWait.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

constexpr int kFontsReplaced = 30005;

QRect ShownRect(CQVXImageWnd* view, const CKD_LayerObjBase& object)
{
    // Zoom first, then the page's offset in the view. With a zoom of 0.25 and the page's top at
    // 40, an object from 200 to 600 reaches from 90 to 189: the last pixel counts, so it is 100
    // high.
    const double zoom = view->GetWorkingPage()->GetZoom();
    const RECT page = view->GetPageRect();
    const CKD_RectW r = object.GetBoundingRect();
    return QRect(QPoint(int(r.left * zoom) + page.left, int(r.top * zoom) + page.top),
                 QPoint(int(r.right * zoom) + page.left - 1, int(r.bottom * zoom) + page.top - 1));
}

std::vector<int> PhotoIndices(const CQVXLayerManager& page)
{
    // The indices come out in rising order, so back() is the photo with the highest index.
    std::vector<int> photos;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i)); box && box->hasImage)
            photos.push_back(i);
    return photos;
}

// The user's text (the page template's explanations are texts too).
const CQVX_LayerObject_Text* UserText(const CQVXLayerManager& page, int* index = nullptr)
{
    // The text must match exactly, which tells it from the template's own texts. The index is
    // written only when a match is found, so callers start it at -1. The pointer returned still
    // belongs to the page.
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i));
            text && text->text == QStringLiteral("Summer")) {
            if (index)
                *index = i;
            return text;
        }
    return nullptr;
}

} // namespace

TEST_F(CAcceptanceTest, ABookOpenedUnderAnotherUserRootDrawsWhatItCarriesInItsOwnFont)
{
    // The books lie in a folder of their own, because the per-user root is deleted halfway through
    // and they have to outlive it.
    QTemporaryDir books;
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CFolderPane& folder = ShowFolder(PhotoFolder());
    // A mask on the first photo, a sloppy border on the second (which lands
    // on the first), a mount on the page.
    const auto placeAndDecorate = [&](const char* name, unsigned message, int frameKind) {
        const int objects = view->GetWorkingPage()->GetObjectCount();
        DoubleClickPhoto(folder, PhotoFolder() + QLatin1Char('/') + QLatin1String(name));
        // Exactly one more object is waited for, so the index taken next belongs to the photo just
        // placed and not to the one before.
        ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
        const int photo = PhotoIndices(*view->GetWorkingPage()).back();
        const QRect shown = ShownRect(view, *view->GetWorkingPage()->GetObjectAt(photo));
        // The stencil and the border go to the selected photo, so it is clicked before the
        // material is activated.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
        CMaterialPane& pane = MaterialPane(message);
        ActivateItem(pane.GetMaterialList(), ShowMaterials(pane), EActivation::Enter);
        // The material may take effect later than the key press, so its frame kind is waited for.
        // The plain cast holds because PhotoIndices has already checked that the object at this
        // index is a box.
        ASSERT_TRUE(WaitUntil([&] {
            return static_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(photo))->frameKind
                   == frameKind;
        })) << name;
    };
    placeAndDecorate("land-1.jpg", WM_QVX_APPLYSTENCIL, FRAMEKIND_MASK);
    placeAndDecorate("port-1.jpg", WM_QVX_APPLYSLOPYBORDER, FRAMEKIND_SLOPPYBORDER);
    // Neither decoration may cost a box its picture or add another one.
    ASSERT_EQ(PhotoIndices(*view->GetWorkingPage()).size(), 2u);
    CMaterialPane& mounts = MaterialPane(WM_QVX_APPLYMOUNT);
    ActivateItem(mounts.GetMaterialList(), ShowMaterials(mounts), EActivation::DoubleClick);
    ASSERT_TRUE(WaitUntil([view] { return !view->GetWorkingPage()->board.path.isEmpty(); }));

    // A text, set in P052 from the property bar's font list.
    m_answers.Expect(QStringLiteral("text editor"), [](QWidget* window) {
        auto* editor = dynamic_cast<CDialogEditText*>(window);
        if (!editor)
            return false;
        QTest::keyClicks(editor->m_edit, QStringLiteral("Summer"));
        editor->OnOK();
        return true;
    });
    const RECT shownPage = view->GetPageRect();
    // A tenth of the width from the left and four fifths of the way down. A page from 50 to 850
    // across and from 20 to 620 down gives the point 130, 500.
    view->Tools().Drags().shapes->EditText(
        POINT{shownPage.left + (shownPage.right - shownPage.left) / 10, shownPage.top + (shownPage.bottom - shownPage.top) * 4 / 5},
        true, -1);
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered(); }));
    int textIndex = -1;
    // The wait also fills the index, which the selection below needs.
    ASSERT_TRUE(WaitUntil([&] { return UserText(*view->GetWorkingPage(), &textIndex) != nullptr; }));
    // The property bar's lists act on the selected object, so the text has to be selected before a
    // face or a size is chosen.
    view->Session().SelectLayerObject(textIndex, false);
    CMenuExtention* bar = Frame().findChild<CMenuExtention*>();
    ASSERT_NE(bar, nullptr);
    auto* fonts = qobject_cast<QComboBox*>(bar->GetButton(PropertyPositionOf(IDC_PROP_FONT))->GetHwnd());
    ASSERT_NE(fonts, nullptr);
    const int p052 = fonts->findText(QStringLiteral("P052"));
    // findText gives -1 when the face is missing, while 0 is a valid first entry.
    ASSERT_GE(p052, 0) << "the font list offers no P052 (fonts-urw-base35)";
    fonts->setCurrentIndex(p052);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user. It is
    // sent by hand here, or the program would not hear of the new face.
    emit fonts->activated(p052);
    ASSERT_TRUE(WaitUntil([&] {
        const CQVX_LayerObject_Text* text = UserText(*view->GetWorkingPage());
        return text && GetFaceName(text->font) == QStringLiteral("P052");
    })) << "the text did not take the face";
    // At 24 points from the size list.
    auto* sizes = qobject_cast<QComboBox*>(bar->GetButton(PropertyPositionOf(IDC_PROP_FONTSIZE))->GetHwnd());
    ASSERT_NE(sizes, nullptr);
    const int size24 = sizes->findText(QStringLiteral("24"));
    ASSERT_GE(size24, 0);
    sizes->setCurrentIndex(size24);
    emit sizes->activated(size24);
    ASSERT_TRUE(WaitUntil([&] {
        const CQVX_LayerObject_Text* text = UserText(*view->GetWorkingPage());
        // Compared after rounding, because the stored size may be a fraction next to the one
        // picked, such as 23.98.
        return text && std::lround(text->fontSize) == 24;
    })) << "the text did not take the size";

    // An index of -1 selects nothing, so the picture kept for comparison is taken with no object
    // selected.
    view->Session().SelectLayerObject(-1, false);
    // Pictures load over time. A render made too early would lack some of them and be useless as
    // the reference.
    ASSERT_TRUE(WaitUntil([view] { return PicturesLoaded(*view->GetWorkingPage()); }, 60000));
    const QImage before = PageRender(*view->GetWorkingPage());
    KeepImage(QStringLiteral("before"), before);
    const QString path = books.filePath(QStringLiteral("elsewhere.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this, path] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    // The program is closed before its root is deleted, so that nothing is still in use there and
    // nothing held in memory can help the second start.
    Quit();

    // Another machine: the first per-user root is gone, a new one starts afresh.
    const QString firstRoot = qEnvironmentVariable("QVX_USER_ROOT");
    // With this folder gone, whatever the program had stored under it can no longer be found
    // there. What the page still shows of it has to come from the book.
    ASSERT_TRUE(QDir(firstRoot).removeRecursively());
    QTemporaryDir otherRoot;
    // Set before the next start, which is to find the new and empty root.
    qputenv("QVX_USER_ROOT", otherRoot.path().toLocal8Bit());
    StartFirstTime();
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && Frame().GetProject() && ActivePageView(); },
                          60000));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty())
        << "on opening:\n" << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
    // What was told up to here has been checked, so it is dropped before the second half adds its
    // own messages.
    m_answers.ClearUnexpected();
    // The earlier pointer belonged to the window that was closed with the first run, so the view
    // must be fetched again.
    view = ActivePageView();
    const CQVX_LayerObject_Text* text = UserText(*view->GetWorkingPage());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(GetFaceName(text->font), QStringLiteral("P052"));
    QImage reopened;
    // The page is rendered again on each try until it matches, since pictures may still be
    // arriving. Less than one part in a thousand may differ: a share of 0.0005 passes, while 0.002
    // fails and is reported as 0.2 %.
    EXPECT_TRUE(WaitUntil(
        [&] {
            CQVXLayerManager& page = *ActivePageView()->GetWorkingPage();
            if (!PicturesLoaded(page))
                return false;
            reopened = PageRender(page);
            return ChangedShare(before, reopened) < 0.001;
        },
        60000))
        << ChangedShare(before, reopened) * 100 << "% of the page is drawn otherwise";
    KeepImage(QStringLiteral("reopened"), reopened);

    // The same book as the system it came from would name the face: that
    // face is not installed here, and the user is told it was replaced.
    {
        // UserText gives a read-only pointer, so only its index is used, and the object is then
        // fetched from the page in a form that can be changed.
        int index = -1;
        UserText(*view->GetWorkingPage(), &index);
        auto* own = dynamic_cast<CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(index));
        SetFaceName(own->font, QStringLiteral("MS UI Gothic"));
        // The face was written straight into the object, past the editing commands, so the session
        // has to be told of the change.
        view->Session().CommitContentChange();
    }
    // A second file name, so that the book checked above stays on disk as it was.
    const QString missing = books.filePath(QStringLiteral("missing-face.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(missing));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && QFileInfo(missing).isFile(); }, 60000));
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(missing));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    // The notice about the face comes on top of the two usual windows. The first opening had to do
    // without any message, this one must bring one.
    m_answers.ExpectMessage();
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    // A page is already open from the first book, so it is the answers that show the second
    // opening has run.
    ASSERT_TRUE(WaitUntil([&] { return m_answers.AllAnswered() && ActivePageView(); }, 60000))
        << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    // The expected wording is fetched from the program's own messages by number, so a reworded
    // notice does not break the test.
    EXPECT_TRUE(m_answers.Texts().join(u'\n').contains(GetFoundationMessageText(kFontsReplaced)))
        << m_answers.Texts().join(u'\n').toStdString();
    Finish();
}
