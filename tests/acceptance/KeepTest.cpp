// What a user keeps from one run to the next: the answers of the first
// start, a book saved to its own file at the exit, the folder the save
// window starts in, the name the save window shows, the panes left shown.

#include "AcceptanceTest.h"
#include "ProductChoice.h"

#include "dialogs/CQVXFileDialog.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/UserSettingSection.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "panes/CFolderPane.h"
#include "platform/Registry.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>


namespace {

QString UserFolder(const QString& name)
{
    return QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(name);
}

// The folder the book file window opened in, then the name given as a user
// types it into that window.
CModalAnswers::Answer NameBookIn(QString* startedIn, const QString& path)
{
    return [startedIn, path](QWidget* window) {
        auto* dialog = dynamic_cast<CQVXFileDialog*>(window);
        if (!dialog)
            return false;
        *startedIn = dialog->directory().absolutePath();
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->selectFile(QFileInfo(path).fileName());
        dialog->accept();
        return true;
    };
}

} // namespace

TEST_F(CAcceptanceTest, FirstStartAnswersAreKeptWhenTheyAreGiven)
{
    StartFirstTime();
    // Written as they were answered, not only at an exit the run may never reach.
    const CRegistry registry(GetRegistryFilePath());
    const CRegistrySnapshot stored = registry.Read();
    const auto value = [&stored](const char* key, const char* name) {
        return stored.GetString(GetUserSettingSection(QString::fromLatin1(key)), QString::fromLatin1(name), QString());
    };
    EXPECT_FALSE(value("System\\Language", "ID").isEmpty());
    EXPECT_FALSE(value("System\\Office", "ID").isEmpty());
    EXPECT_EQ(value("System\\User", "Name"), QStringLiteral("Alex Example"));
    EXPECT_TRUE(value("System\\User", "ID").endsWith(QStringLiteral("1234567")));
    Quit();

    // The next start asks none of them again.
    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
}

TEST_F(CAcceptanceTest, YesAtTheExitSavesABookSavedOnceToItsOwnFile)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);

    // The first save of a new book starts in the user's documents folder,
    // made for a new user.
    const QString documents = UserFolder(QStringLiteral("Documents"));
    ASSERT_FALSE(QFileInfo::exists(documents));
    const QString path = UserFolder(QStringLiteral("Books/trip.qv2"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QString startedIn;
    m_answers.Expect(QStringLiteral("save the book as"), NameBookIn(&startedIn, path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this, path] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    EXPECT_EQ(startedIn, documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
    const QByteArray saved = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Changed, then the exit: Yes saves to the book's file, as File > Save
    // does; no file window, no question about replacing the file.
    CFolderPane& pane = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    // A click beside the page ends the list's double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(view->viewport()->width() - 4, view->viewport()->height() - 4));
    ASSERT_TRUE(WaitUntil([this] { return Frame().IsBookModified() && !Frame().IsAnyPaneBusy(); }));
    m_answers.ExpectMessage(QStringLiteral("Yes"));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    // The main window closed as File > Exit closes it; the question and the
    // save run inside the close.
    Frame().close();
    ASSERT_TRUE(m_answers.AllAnswered() && !Frame().isVisible())
        << "never asked: " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(m_answers.Texts().size() >= 3);
    EXPECT_TRUE(m_answers.Texts().at(m_answers.Texts().size() - 2).contains(QStringLiteral("The book has changed")))
        << m_answers.Texts().join(QStringLiteral("\n----\n")).toStdString();
    Finish();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), saved) << "the book's file was not written again";
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("trip.qv2")});

    // The next new book's first save starts in the folder used last.
    m_answers.Expect(QStringLiteral("start guide"), ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), CreateBook(1));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    const QString second = UserFolder(QStringLiteral("Books/second.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookIn(&startedIn, second));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this, second] { return m_answers.AllAnswered() && QFileInfo(second).isFile(); }, 60000));
    EXPECT_EQ(startedIn, QFileInfo(path).absolutePath());
}

TEST_F(CAcceptanceTest, TheSaveWindowShowsTheNameALinkedBookIsSavedUnder)
{
    // A new book whose pictures stay linked where they are.
    ExpectFirstStart(ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), [](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogProjectCreaterTab*>(window);
        if (!dialog)
            return false;
        QComboBox* styles = dialog->GetProductPage()->GetSaveFormatList();
        const int linked = styles->findText(QStringLiteral("Pictures linked where they are"));
        if (linked < 0)
            return false;
        CModalAnswers::ChooseInList(styles, linked);
        return CreateBook(1)(window);
    });
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    ASSERT_EQ(Frame().GetProject()->saveStyle, 3);

    // Typed as linked.qv2: the window shows linked.qv2l, with the linked
    // type chosen, and writes nothing until that name is confirmed.
    const QString folder = UserFolder(QStringLiteral("Books"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString shownName;
    QString shownType;
    QStringList types;
    m_answers.Expect(QStringLiteral("save the book as"), [&](QWidget* window) {
        auto* dialog = dynamic_cast<CQVXFileDialog*>(window);
        if (!dialog)
            return false;
        dialog->setDirectory(folder);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!field)
            return false;
        field->clear();
        QTest::keyClicks(field, QStringLiteral("linked.qv2"));
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        shownName = field->text();
        shownType = dialog->selectedNameFilter();
        types = dialog->nameFilters();
        EXPECT_TRUE(dialog->isVisible()) << "closed on a name it then changed";
        EXPECT_TRUE(QDir(folder).isEmpty());
        dialog->accept();
        return true;
    });
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    EXPECT_EQ(shownName, QStringLiteral("linked.qv2l"));
    EXPECT_EQ(shownType, QStringLiteral("Pictures linked where they are (*.qv2l)")) << types.join(u'|').toStdString();
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo(folder + QStringLiteral("/linked.qv2l")).isFile(); }, 60000));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/linked.qv2")));
    EXPECT_EQ(Frame().GetProject()->projectFilePath, folder + QStringLiteral("/linked.qv2l"));
}

namespace {

// The folder panes' setting as the registry holds it now: -1 without one.
int StoredFolderPaneSetting()
{
    return CRegistry(GetRegistryFilePath())
        .GetInt(GetUserSettingSection(QStringLiteral("Show")), QStringLiteral("FolderPane"), -1);
}

bool AnyFolderPaneShown(CMainFrame& frame)
{
    for (int i = 0; i < 10; ++i)
        if (CFolderPane* pane = frame.GetFolderPaneAt(i); pane && !pane->isHidden())
            return true;
    return false;
}

} // namespace

TEST_F(CAcceptanceTest, PicturesFoldersShownAtTheEndAreShownAtTheNextStart)
{
    StartFirstTime();
    // As the run shows them, from the start on.
    ASSERT_TRUE(AnyFolderPaneShown(Frame()));
    EXPECT_EQ(StoredFolderPaneSetting(), 1);
    // Hidden and shown again through Window > Picture folders: kept as set.
    ChooseMenuItem({QStringLiteral("Window"), QStringLiteral("Picture folders")});
    ASSERT_TRUE(WaitUntil([this] { return !AnyFolderPaneShown(Frame()); }));
    EXPECT_EQ(StoredFolderPaneSetting(), 0);
    Quit();

    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    EXPECT_FALSE(AnyFolderPaneShown(Frame()));
    ChooseMenuItem({QStringLiteral("Window"), QStringLiteral("Picture folders")});
    ASSERT_TRUE(WaitUntil([this] { return AnyFolderPaneShown(Frame()); }));
    EXPECT_EQ(StoredFolderPaneSetting(), 1);
    Quit();

    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    EXPECT_TRUE(AnyFolderPaneShown(Frame()));
}
