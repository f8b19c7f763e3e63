// The output commands' book and window roles: the same cases on the frame's
// adapter over a real frame and on the fake the output commands' tests use.

#include "foundation/SaveStyle.h"
#include "frame/CFrameOutputHost.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/CPageWindowSet.h"

#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include "support/BookDefinitionFixtures.h"
#include "support/DefinitionFixtures.h"
#include "support/FakeFrameOutputBook.h"
#include "support/FrameOverFakes.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The frame's adapter, made as the frame makes its own, with the frame's
// template list.
class CRealOutputBook : private CFrameOverFakes {
public:
    CRealOutputBook()
    {
        EXPECT_TRUE(CreateFrame());
        // The template panes are found by type among the frame's child objects, so the host works
        // on the very list the frame uses.
        for (QObject* child : m_frame.children())
            if (auto* panes = dynamic_cast<CFrameTemplatePanes*>(child))
                m_host.SetTemplatePanes(panes);
    }
    IFrameOutputBook& Book() { return m_host; }
    IFrameOutputWindow& Window() { return m_host; }
    // Takes the book (owned from now on).
    void Attach(CProject* book) { m_frame.AttachProject(book); }
    // Opens the page through the frame's own message and then finds its window by page name.
    // Returns null if no window came up; needs an attached book.
    CQVXImageWnd* OpenPage(int page)
    {
        // The message carries a pointer to this local list, so it must be handled before
        // SendAppMessage returns, as the lookup right after it also expects.
        std::vector<DWORD> pages{DWORD(page)};
        SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
        CDocumentWnd* window =
            m_frame.ProjectCommands().FindDocumentWnd(m_frame.GetProject()->bookSpec.GetPageName(page));
        if (!window)
            return nullptr;
        // The MDI area activates sub windows, and the one around a document window is its parent
        // widget. Activating it here makes the page opened last the active one.
        m_frame.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        return window->GetView();
    }

private:
    // The frame belongs to the base class, so it is constructed before the host and destroyed
    // after it. CreateFrame runs later still, in the constructor's body.
    CFrameOutputHost m_host{m_frame};
};

// Offers the same methods as CRealOutputBook, so the typed tests compile against either; one fake
// object plays both roles.
class CFrameOutputBookFakeSubject {
public:
    IFrameOutputBook& Book() { return m_fake; }
    IFrameOutputWindow& Window() { return m_fake; }
    // Takes the book, as the frame does; its windows go before it.
    void Attach(CProject* book)
    {
        m_book.reset(book);
        m_fake.book = book;
    }
    CQVXImageWnd* OpenPage(int page) { return m_fake.OpenPage(page); }

private:
    std::unique_ptr<CProject> m_book;
    // Declared after m_book and so destroyed before it, which lets the views go while their book
    // is still there.
    CFakeFrameOutputBook m_fake;
};

// Each test gets a new book and a new subject. The book stays with the fixture until the test
// attaches it, so the case without a book simply skips that step.
template <class Subject>
class FrameOutputBookContractTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        // What writing a page template needs.
        WriteBookIndex(OneBookIndexXml("products/source/bookspec.xml"));
        // Must lie under the data root at the same relative path that the index above names.
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/', QStringLiteral("products/source/bookspec.xml"),
                         MakeChecksummedXml(BookSpecFixtureXml()));
        ForwardLoadingState();
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        // Puts at least one object on page 2, so that comparing object counts there does not just
        // compare two zeros.
        ChangePage(2, [](CQVXLayerManager& state) {
            auto text = std::make_unique<CQVX_LayerObject_Text>();
            text->text = QStringLiteral("on page 2");
            text->rect = CKD_RectW(20000, 50000, 90000, 70000);
            state.AddObject(std::move(text));
        });
        // Kept as a plain pointer because project is empty once a test releases it; it is valid
        // for as long as the subject holds the book.
        book = project.get();
    }

    CProject* book = nullptr;
    QTemporaryDir dir;
    // Destroyed first of the fixture's members, and with it the attached book, while the folder
    // and the fixture base are still there.
    std::unique_ptr<Subject> subject = std::make_unique<Subject>();
};

using FrameOutputBookSubjects = ::testing::Types<CRealOutputBook, CFrameOutputBookFakeSubject>;
TYPED_TEST_SUITE(FrameOutputBookContractTest, FrameOutputBookSubjects);

} // namespace

TYPED_TEST(FrameOutputBookContractTest, WithoutABookThereIsNoPageWindow)
{
    // The fixture is a template, so its members are found only through this->.
    IFrameOutputBook& book = this->subject->Book();
    EXPECT_EQ(book.GetProject(), nullptr);
    EXPECT_EQ(book.GetActiveEditView(), nullptr);
    EXPECT_FALSE(book.IsPageWindowActive());
    EXPECT_EQ(book.FindPageView(0), nullptr);
    // Progress can be shown without a book: the parent window does not depend on one.
    EXPECT_NE(this->subject->Window().GetProgressParent(), nullptr);
    EXPECT_TRUE(this->subject->Window().IsWorkingSetWithinLimit());
}

TYPED_TEST(FrameOutputBookContractTest, PageViewsAreFoundByPageAndTheLastOpenedIsActive)
{
    // release() hands the ownership over; the subject deletes the book from here on.
    this->subject->Attach(this->project.release());
    IFrameOutputBook& book = this->subject->Book();
    ASSERT_EQ(book.GetProject(), this->book);
    CQVXImageWnd* first = this->subject->OpenPage(0);
    CQVXImageWnd* second = this->subject->OpenPage(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(book.IsPageWindowActive());
    EXPECT_EQ(book.GetActiveEditView(), second);
    EXPECT_EQ(book.FindPageView(0), first);
    EXPECT_EQ(book.FindPageView(2), second);
    // Page 1 was never opened, and asking for its view neither opens it nor gives another page's.
    EXPECT_EQ(book.FindPageView(1), nullptr);
    EXPECT_EQ(second->GetWorkingPage()->GetObjectCount(), this->book->GetCurrentState(2)->GetObjectCount());
}

TYPED_TEST(FrameOutputBookContractTest, TheLastFolderIsKeptAndASavedTemplateIsListedOnce)
{
    this->subject->Attach(this->project.release());
    IFrameOutputBook& book = this->subject->Book();
    EXPECT_TRUE(book.GetLastPageDataFolder().isEmpty());
    book.SetLastPageDataFolder(QStringLiteral("/data/pages"));
    EXPECT_EQ(book.GetLastPageDataFolder(), QStringLiteral("/data/pages"));

    const QString path = this->dir.filePath(QStringLiteral("mine.qvpagetpl"));
    int error = 0;
    // The template is really written before it is reported, so the path given to the window names
    // an existing file.
    ASSERT_EQ(this->book->SavePageDataFile(path, 0, QVXSAVESTYLE_PAGE_TEMPLATE, &error), 1) << error;
    IFrameOutputWindow& window = this->subject->Window();
    window.OnPageTemplateSaved(path);
    // Saving over a template reports the same path again; the list must still hold it once.
    window.OnPageTemplateSaved(path);
    EXPECT_EQ(window.GetPageTemplatePaths().count(path), 1);
}
