// A book with a page whose data cannot be read: the open names the page and
// says that a save keeps it; another page edited and the book saved, the
// unread page's bytes are in the file as they were.

#include "AcceptanceTest.h"

#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "panes/CFolderPane.h"
#include "project/CProject.h"
#include "project/ProjectContainer.h"

#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The page XML section of one page of a book file; empty when the file does
// not read as a book.
QByteArray PageXmlSection(const QString& path, int page)
{
    QFile file(path);
    TQVXContainerFront front;
    TQVXContainerSections sections;
    if (!file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front)
        || !LocateContainerSections(front, file.size(), &sections) || size_t(page) >= front.pages.size())
        return {};
    file.seek(sections.pageXmlOffsets[size_t(page)]);
    return file.read(qint64(front.pages[size_t(page)].xmlLength));
}

} // namespace

TEST_F(CAcceptanceTest, APageThatCannotBeReadIsSavedBackAsTheFileHeldIt)
{
    StartWithNewBook();
    const QString path = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("unread.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this, path] { return m_answers.AllAnswered() && QFileInfo(path).isFile(); }, 60000));
    const QString unreadName = Frame().GetProject()->bookSpec.GetPageName(2);
    Finish();

    // Page 2's data damaged where it lies: its checksum no longer holds.
    QByteArray bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QByteArray section = PageXmlSection(path, 2);
    const qsizetype at = bytes.indexOf(section);
    const qsizetype inside = section.indexOf("<object-set>");
    ASSERT_TRUE(at >= 0 && inside >= 0);
    bytes.replace(at + inside, 12, "<object-sex>");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QByteArray damaged = PageXmlSection(path, 2);
    ASSERT_NE(damaged, section);

    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    m_answers.Expect(QStringLiteral("open the book"), NameBookFile(path));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    m_answers.ExpectMessage(QStringLiteral("OK"));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    const QString told = m_answers.Texts().last();
    EXPECT_TRUE(told.contains(unreadName) && told.contains(QStringLiteral("keeps them in its file as they were")))
        << told.toStdString();

    // Another page changed, and the book saved to its file.
    CQVXImageWnd* view = ActivePageView();
    CFolderPane& folder = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    DoubleClickPhoto(folder, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(view->viewport()->width() - 4, view->viewport()->height() - 4));
    ASSERT_TRUE(WaitUntil([this] { return Frame().IsBookModified() && !Frame().IsAnyPaneBusy(); }));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && !Frame().IsBookModified(); }, 60000));

    EXPECT_TRUE(PageXmlSection(path, 2) == damaged) << "the unread page was written anew";
    EXPECT_TRUE(PageXmlSection(path, 0).contains("land-1.jpg")) << "the changed page was not saved";
    Finish();
}
