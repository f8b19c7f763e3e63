// What a user who hands the program something broken reads: a file of
// random bytes opened as a book, a photo cut short, a linked photo that was
// moved away (counted in words, found again by its typed path).

#include "AcceptanceTest.h"
#include "ProductChoice.h"

#include "dialogs/CDialogLinkImageList.h"
#include "dialogs/CDialogLinkImageListFileSelect.h"
#include "dialogs/CQVXLinkImageListThumb.h"
#include "dialogs/CQVXLinkImageListThumbnailWnd.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CFolderPane.h"
#include "ui/CQVXFileThumbnailWnd.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A linear congruential generator: the same size and seed give the same bytes on each run, so a
// failure can be repeated. The size must be at least 1, because the first byte is written without
// a look at the length.
QByteArray RandomBytes(int size, quint32 seed, char first)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        // The unsigned product wraps at 32 bits, which is well defined. The byte is taken from the
        // top eight bits because the low bits of such a generator repeat after a short cycle.
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = char(seed >> 24);
    }
    // Set after the loop, so the caller's byte replaces a random one and the rest of the sequence
    // stays as it was. Two calls with the same size and seed differ in this byte alone.
    bytes[0] = first;
    return bytes;
}

// The user's file the first photo box on the page links to; empty when
// there is none.
QString PlacedPath(const CQVXLayerManager& page)
{
    // Objects of other kinds fail the cast and boxes without a picture are passed over, so the
    // lowest index that holds a photo decides.
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i)); box && box->hasImage)
            return box->originalPath;
    return QString();
}

} // namespace

TEST_F(CAcceptanceTest, AFileOfRandomBytesIsToldAsNotABook)
{
    StartFirstTime();
    const QString folder = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Books"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The first byte is read as the file's format version: one the program
    // knows, and one above it.
    for (char first : {char(5), char(200)}) {
        // Where char is signed, char(200) holds -56. The step through unsigned char gives 200
        // again, here for the trace and below for the file name noise-200.qv2.
        SCOPED_TRACE(int(static_cast<unsigned char>(first)));
        const QString path = folder + QStringLiteral("/noise-%1.qv2").arg(int(static_cast<unsigned char>(first)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RandomBytes(40000, 11, first));
        file.close();
        // Both answers are registered before the menu item is chosen, so they are in place when
        // the windows come up.
        m_answers.Expect(QStringLiteral("open a book"), NameBookFile(path));
        // The refusal may come before the progress window was ever shown.
        m_answers.Expect(QStringLiteral("opening or its refusal"), [this](QWidget* window) {
            // When the progress window does come, the refusal is still ahead, so one more message
            // is expected from inside this answer. Without that the refusal would have no answer
            // waiting for it.
            if (LetProgressRun(window)) {
                m_answers.ExpectMessage();
                return true;
            }
            auto* box = qobject_cast<QMessageBox*>(window);
            // A refusal leaves nothing to choose and so has a single button. A box with several
            // buttons is a question, and this answer does not accept it.
            if (!box || box->buttons().size() != 1)
                return false;
            box->buttons().front()->click();
            return true;
        });
        ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Open...")});
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000))
            << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
        // Texts of the first round may still be in the list during the second, so the newest one
        // is read.
        const QString told = m_answers.Texts().last();
        EXPECT_TRUE(told.contains(QStringLiteral("not a book or is damaged"))) << told.toStdString();
        // A refused file must leave no book open, not even an empty one. The check is an EXPECT,
        // so the second version byte is tried even when the first one fails here.
        EXPECT_EQ(Frame().GetProject(), nullptr);
        EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();
    }
}

TEST_F(CAcceptanceTest, APhotoCutShortIsToldAsUnreadable)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    const QString folder = PhotoFolder();
    QFile whole(folder + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = folder + QStringLiteral("/cut.jpg");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Two thirds of the bytes are kept, counted in whole numbers: 100000 bytes become 66666. The
    // start of the file is intact, so it still begins like a JPEG and the damage shows only
    // further in.
    out.write(bytes.left(bytes.size() * 2 / 3));
    // Closing writes out what is still buffered, so the cut file has its final length before the
    // folder is shown and the pane comes to read it.
    out.close();

    CFolderPane& pane = ShowFolder(folder);
    // The double click needs the photo's entry, and the pane may list the files some time after
    // the folder was chosen.
    ASSERT_TRUE(WaitUntil([&pane, cut] { return pane.GetFileList()->FindItem(cut) >= 0; }, 60000));
    // Counted beforehand because a new page may already hold objects. The message alone would not
    // show that the page was left as it was.
    const int objects = view->GetWorkingPage()->GetObjectCount();
    m_answers.ExpectMessage();
    DoubleClickPhoto(pane, cut);
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    const QString told = m_answers.Texts().last();
    EXPECT_TRUE(told.contains(QStringLiteral("The picture \"cut\" cannot be read."))) << told.toStdString();
    EXPECT_EQ(view->GetWorkingPage()->GetObjectCount(), objects) << "a grey picture was placed";
}

TEST_F(CAcceptanceTest, AMovedPhotoIsCountedAndRelinkedByItsTypedPath)
{
    // A book that links its pictures where they are.
    ExpectFirstStart(ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book, pictures linked"), [](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogProjectCreaterTab*>(window);
        if (!dialog)
            return false;
        CDialogProjectCreater* page = dialog->GetProductPage();
        // In each list that is enabled and has two entries or more, the second is taken. A level
        // without a list, or with a single entry, is left alone. Each list is looked at only after
        // the choices in the levels before it.
        for (int level = 0; level < 5; ++level)
            if (QComboBox* list = page->GetList(level); list && list->isEnabled() && list->count() >= 2)
                CModalAnswers::ChooseInList(list, 1);
        QComboBox* style = page->GetSaveFormatList();
        const int linked = style->findText(QStringLiteral("Pictures linked where they are"));
        // findText gives -1 for a missing entry, and a disabled list could not be used by hand. In
        // both cases the dialog is not confirmed, since a book that does not link its pictures
        // would make the rest of the test meaningless.
        if (linked < 0 || !style->isEnabled())
            return false;
        CModalAnswers::ChooseInList(style, linked);
        page->GetOKButton()->click();
        return true;
    });
    Start();
    // Answering the last dialog does not yet mean that the page is open, so the view is waited for
    // as well.
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000));
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    const QString folder = PhotoFolder();
    CFolderPane& pane = ShowFolder(folder);
    const QString photo = folder + QStringLiteral("/land-1.jpg");
    DoubleClickPhoto(pane, photo);
    // Waits for the photo and also proves the linking: the box must name the user's own file, not
    // a copy elsewhere.
    ASSERT_TRUE(WaitUntil([view, photo] { return PlacedPath(*view->GetWorkingPage()) == photo; }));
    // The photo moves to another folder behind the program's back.
    const QString moved = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Moved"));
    ASSERT_TRUE(QDir().mkpath(moved));
    const QString newPath = moved + QStringLiteral("/land-1.jpg");
    // Only the folder changes, the file name stays. The link in the book now points to a path
    // where nothing lies.
    ASSERT_TRUE(QFile::rename(photo, newPath));

    m_answers.ExpectMessage();
    // The answer below writes here through a reference while the menu command is under way. The
    // texts are read only after all answers are in.
    QStringList rowTexts;
    m_answers.Expect(QStringLiteral("image link list"), [&rowTexts](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogLinkImageList*>(window);
        if (!dialog)
            return false;
        CQVXLinkImageListThumbnailWnd* list = dialog->GetListView()->GetList();
        // One photo was placed and one was moved, so the list must have exactly one row.
        if (list->GetItemCount() != 1)
            return false;
        // Read before the double click, so that the texts describe the picture while it is still
        // missing.
        rowTexts = list->GetItemColumnTexts(0);
        // A double click on the missing row asks for its new file.
        RECT cell{};
        list->GetItemImageRect(&cell, 0);
        // The cell is given in the coordinates of the list's layout, while mouse events take those
        // of the viewport. Without the conversion a scrolled list would be clicked in the wrong
        // place.
        const RECT shown = list->LayoutToClientRect(cell);
        const QPoint centre((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        // Once the pick and the relink are over, the user closes the list.
        auto* closing = new QTimer(dialog);
        QObject::connect(closing, &QTimer::timeout, dialog, [dialog] {
            if (CModalAnswers::WaitingWindow() == dialog)
                dialog->reject();
        });
        // It fires every 100 ms until the dialog is gone. While the file pick is the waiting
        // window, a tick does nothing.
        closing->start(100);
        return true;
    });
    QString pickTitle;
    m_answers.Expect(QStringLiteral("the missing picture's new file"), [newPath, &pickTitle](QWidget* window) {
        auto* pick = dynamic_cast<CDialogLinkImageListFileSelect*>(window);
        if (!pick)
            return false;
        pickTitle = pick->windowTitle();
        pick->GetNameEdit()->setText(newPath);
        pick->GetOkButton()->click();
        return true;
    });
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Image link list...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000))
        << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    // The pick says what it is for; the photo pickers' title says they add photos.
    EXPECT_EQ(pickTitle, QStringLiteral("Relink a missing picture"));
    // Looked for among all the messages told, because the count need not be the last of them.
    EXPECT_FALSE(m_answers.Texts().filter(QStringLiteral("1 picture is missing.")).isEmpty())
        << m_answers.Texts().join(QStringLiteral("\n----\n")).toStdString();
    // An ASSERT, because the next lines read the entries 0 to 2.
    ASSERT_EQ(rowTexts.size(), 3);
    EXPECT_TRUE(rowTexts[0].startsWith(QStringLiteral("land-1"))) << rowTexts.join('|').toStdString();
    // The row names the folder the book still remembers, not the one the photo was moved to.
    EXPECT_EQ(rowTexts[1], folder);
    EXPECT_FALSE(rowTexts[2].isEmpty()) << "the page it is used on";

    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    // The count shows that nothing is missing any more, but not which file the box has taken. The
    // next check compares the path for that.
    EXPECT_TRUE(WaitUntil([book] { return book->CountMissingLinkedImages() == 0; }, 60000)) << "not relinked";
    EXPECT_TRUE(WaitUntil([view, newPath] { return PlacedPath(*view->GetWorkingPage()) == newPath; }, 60000));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral("\n")).toStdString();
}
