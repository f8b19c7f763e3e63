// The M-variant commands' host: the same cases on the frame's adapter over a
// real frame and on the fake the commands' tests use.

#include "frame/CFrameBookWindow.h"
#include "frame/CFrameMVariantHost.h"
#include "frame/CFramePagePane.h"
#include "panes/CPagePane.h"
#include "project/CProject.h"

#include "support/FakeFrameMVariantHost.h"
#include "support/FakeUiServices.h"
#include "support/FrameOverFakes.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The frame's adapter, made as the frame makes its own, once the frame has
// its project roles.
class CRealHost : private CFrameOverFakes {
public:
    // The frame comes from the base class and so exists before the adapter and the window member
    // that refer to it. A constructor cannot use the ASSERT macros, which return from the
    // function, hence EXPECT.
    CRealHost()
    {
        EXPECT_TRUE(CreateFrame());
        m_frame.SetEditSettings(nullptr, &m_ui);
    }
    // The boxes go before the frame does.
    ~CRealHost() { m_frame.SetEditSettings(nullptr, nullptr); }
    IFrameMVariantHost& Host() { return m_adapter; }
    // Takes the book.
    void Attach(std::unique_ptr<CProject> book) { m_frame.AttachProject(book.release()); }
    // Looks the page up in the frame's list of open windows, so the answer comes from the frame
    // and not from the adapter under test.
    bool IsPageWindowOpen(int page) const
    {
        const std::vector<DWORD> open = m_windows.GetOpenPageIndices();
        return std::find(open.begin(), open.end(), DWORD(page)) != open.end();
    }
    // Reads the mark off the page pane; a frame without that pane counts as not veiled.
    bool IsPageVeiled(int page) const
    {
        const CPagePane* pane = CFramePagePane::PagePaneOf(m_frame);
        return pane && pane->IsPageNotLoaded(page);
    }
    // The texts of the OK boxes shown.
    QStringList ShownErrors() const
    {
        // Checks the type of each box on the way, so a text shown with other buttons fails the
        // test even if the wording is right.
        for (const UINT type : m_ui.m_textTypes)
            EXPECT_EQ(type, MB_OK);
        return m_ui.m_texts;
    }

private:
    CFakeUiServices m_ui;
    CFrameMVariantHost m_adapter{m_frame};
    CFrameBookWindow m_windows{m_frame};
};

// Offers the same members as CRealHost, since the test bodies are compiled once for each of the
// two. What the real subject reads from the frame, this one reads from the fake's records.
class CFrameMVariantHostFakeSubject {
public:
    IFrameMVariantHost& Host() { return m_fake; }
    void Attach(std::unique_ptr<CProject> book)
    {
        // The fake gets only a plain pointer, so the book is kept here; declared before the fake,
        // it is also destroyed after it.
        m_book = std::move(book);
        m_fake.m_book = m_book.get();
    }
    bool IsPageWindowOpen(int page) const { return m_fake.IsPageWindowOpen(page); }
    bool IsPageVeiled(int page) const { return m_fake.IsPageVeiled(page); }
    QStringList ShownErrors() const { return m_fake.m_errors; }

private:
    std::unique_ptr<CProject> m_book;
    CFakeFrameMVariantHost m_fake;
};

// Each test runs once on the real adapter and once on the fake, which keeps the fake true to the
// behaviour the command tests rely on.
template <class Subject>
class FrameMVariantHostContractTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(CreateBook()); }

    // Created with the fixture, before SetUp makes the book, so every test starts with a host that
    // has no book until Attach.
    std::unique_ptr<Subject> subject = std::make_unique<Subject>();
};

using FrameMVariantHostSubjects = ::testing::Types<CRealHost, CFrameMVariantHostFakeSubject>;
TYPED_TEST_SUITE(FrameMVariantHostContractTest, FrameMVariantHostSubjects);

} // namespace

// Requests without a book must be ignored rather than fail: both calls are made for page 0 and
// must leave no trace.
TYPED_TEST(FrameMVariantHostContractTest, WithoutABookNoWindowOpensAndNoPageIsVeiled)
{
    // The fixture is a template, so its members are reached through this.
    IFrameMVariantHost& host = this->subject->Host();
    EXPECT_EQ(host.GetProject(), nullptr);
    host.OpenPageWindow(0);
    EXPECT_FALSE(this->subject->IsPageWindowOpen(0));
    host.MarkPageNotLoaded(0, true);
    EXPECT_FALSE(this->subject->IsPageVeiled(0));
}

TYPED_TEST(FrameMVariantHostContractTest, APageOfTheBookGetsItsWindowAndItsVeil)
{
    IFrameMVariantHost& host = this->subject->Host();
    // The pointer and the page count are taken first, because the move below leaves the fixture's
    // project empty.
    CProject* book = this->project.get();
    const int pages = book->GetPageCount();
    this->subject->Attach(std::move(this->project));
    ASSERT_EQ(host.GetProject(), book);

    // Page 2 is opened while page 1 is not, so an index off by one would show.
    host.OpenPageWindow(2);
    EXPECT_TRUE(this->subject->IsPageWindowOpen(2));
    EXPECT_FALSE(this->subject->IsPageWindowOpen(1));
    // Asked again it stays open; a page the book lacks gets none.
    host.OpenPageWindow(2);
    EXPECT_TRUE(this->subject->IsPageWindowOpen(2));
    // Indices run from 0 to pages - 1, so pages is the first one the book lacks.
    host.OpenPageWindow(pages);
    EXPECT_FALSE(this->subject->IsPageWindowOpen(pages));

    host.MarkPageNotLoaded(1, true);
    EXPECT_TRUE(this->subject->IsPageVeiled(1));
    EXPECT_FALSE(this->subject->IsPageVeiled(0));
    // The same call with false lifts the veil again.
    host.MarkPageNotLoaded(1, false);
    EXPECT_FALSE(this->subject->IsPageVeiled(1));
    host.MarkPageNotLoaded(pages, true);
    EXPECT_FALSE(this->subject->IsPageVeiled(pages));
}

// Two different texts show that a later error neither replaces an earlier one nor comes before it.
TYPED_TEST(FrameMVariantHostContractTest, AnErrorTextIsShownInAnOkBoxInOrder)
{
    IFrameMVariantHost& host = this->subject->Host();
    host.ShowErrorText(QStringLiteral("Page 3 cannot be read."));
    host.ShowErrorText(QStringLiteral("Page 5 cannot be read."));
    EXPECT_EQ(this->subject->ShownErrors(),
              (QStringList{QStringLiteral("Page 3 cannot be read."), QStringLiteral("Page 5 cannot be read.")}));
}
