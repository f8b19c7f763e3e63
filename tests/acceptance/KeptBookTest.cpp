// A book the user keeps after answering its save question keeps the photos
// it shows: a new book answered No and cancelled, answered Yes and
// cancelled, an open answered No whose file does not open, a close answered
// No that the organizer's user refuses; the book then saves without a
// missing picture and reopens with every photo.

#include "AcceptanceTest.h"

#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "panes/CFolderPane.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

QString KeptBookFile(const QString& name)
{
    return QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(name);
}

bool CancelNewBook(QWidget* window)
{
    return dynamic_cast<CDialogProjectCreaterTab*>(window) && CModalAnswers::PressButton(window, QStringLiteral("Cancel"));
}

CQVXOrganizerFrame* KeptBookOrganizer()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* organizer = dynamic_cast<CQVXOrganizerFrame*>(window); organizer && organizer->isVisible())
            return organizer;
    return nullptr;
}

// The photos the page shows: the original files of its picture boxes, and
// whether each picture's file is there.
QStringList ShownPhotos(const CQVXLayerManager& page, bool* filesPresent)
{
    QStringList photos;
    *filesPresent = true;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i));
        if (!box || !box->hasImage)
            continue;
        photos << QFileInfo(box->originalPath).fileName();
        *filesPresent = *filesPresent && QFileInfo(box->path).isFile();
    }
    return photos;
}

} // namespace

TEST_F(CAcceptanceTest, ABookKeptAfterItsSaveQuestionSavesAndReopensWithEveryPhoto)
{
    StartWithNewBook();
    CFolderPane& folder = ShowFolder(PhotoFolder());
    const QString path = KeptBookFile(QStringLiteral("kept.qv2"));
    const auto place = [&](const QString& name) {
        CQVXImageWnd* view = ActivePageView();
        ASSERT_NE(view, nullptr);
        const int objects = view->GetWorkingPage()->GetObjectCount();
        DoubleClickPhoto(folder, PhotoFolder() + u'/' + name);
        ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
        // A click beside the page ends the list's double click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->viewport()->width() - 4, view->viewport()->height() - 4));
        ASSERT_TRUE(WaitUntil([this] { return Frame().IsBookModified() && !Frame().IsAnyPaneBusy(); }));
    };
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    const auto expectKept = [&](const char* step) {
        EXPECT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000))
            << step << ": never asked " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(Frame().GetProject(), book) << step;
        EXPECT_EQ(book->FindMissingImage().toStdString(), std::string()) << step << ": a picture is missing";
    };

    place(QStringLiteral("land-1.jpg"));
    m_answers.ExpectMessage(QStringLiteral("No"));
    m_answers.Expect(QStringLiteral("new book, cancelled"), CancelNewBook);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book...")});
    expectKept("a new book answered No and cancelled");

    m_answers.ExpectMessage(QStringLiteral("Yes"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    m_answers.Expect(QStringLiteral("new book, cancelled"), CancelNewBook);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book...")});
    expectKept("a new book answered Yes and cancelled");
    ASSERT_TRUE(QFileInfo(path).isFile());

    // A file cut short is a book by its kind, and its read fails.
    place(QStringLiteral("port-1.jpg"));
    const QString broken = KeptBookFile(QStringLiteral("broken.qv2"));
    {
        QFile whole(path);
        QFile cut(broken);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 2));
    }
    m_answers.Expect(QStringLiteral("open a book"), NameBookFile(broken));
    m_answers.ExpectMessage(QStringLiteral("No"));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    m_answers.ExpectMessage(QStringLiteral("OK"));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    expectKept("an open answered No whose file did not open");

    // The organizer on the book; its user keeps it open at the close.
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Organizer...")});
    ASSERT_TRUE(WaitUntil([] { return KeptBookOrganizer() != nullptr; }, 60000)) << "the organizer did not open";
    m_answers.ExpectMessage(QStringLiteral("No"));
    m_answers.ExpectMessage(QStringLiteral("No"));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Close the book")});
    expectKept("a close answered No that the organizer refused");
    ASSERT_NE(KeptBookOrganizer(), nullptr);
    m_answers.ExpectMessage(QStringLiteral("Yes"));
    KeptBookOrganizer()->close();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && KeptBookOrganizer() == nullptr; }, 60000));
    ASSERT_TRUE(WaitUntil([this] { return Frame().isEnabled(); }));

    // Saved to its file: no picture is missing.
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && !Frame().IsBookModified(); }, 60000))
        << m_answers.Texts().join(QStringLiteral("\n----\n")).toStdString();
    Finish();

    // Opened again in a new run: both photos, shown from files that are there.
    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    m_answers.Expect(QStringLiteral("open the kept book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    bool present = false;
    const QStringList photos = ShownPhotos(*ActivePageView()->GetWorkingPage(), &present);
    EXPECT_EQ(photos.join(u',').toStdString(), "land-1.jpg,port-1.jpg");
    EXPECT_TRUE(present);
    KeepImage(QStringLiteral("reopened"), ShownImage(ActivePageView()));
    Finish();
}
