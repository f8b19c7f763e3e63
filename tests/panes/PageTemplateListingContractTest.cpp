// What the page-template fit check asks of the template pane's listing, as
// the fake of tests/support answers and as the pane's listing worker answers
// before, while and after it lists. The same cases run on both.

#include "panes/CPageTemplateListing.h"

#include "definitions/CQVXXmlBookIndex.h"

#include "support/FakePageTemplateListing.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// Gives the real worker the same three methods as the fake below, so that the cases can be written
// once for both.
class CWorkerListingSubject {
public:
    IPageTemplateListing& Listing() { return m_listing; }
    void Start(int pageIndex)
    {
        // The job has no entries. The listing nevertheless counts as going on until Stop, which is
        // what the cases ask about.
        auto job = std::make_unique<TPageTemplateListingJob>();
        job->pageIndex = pageIndex;
        ASSERT_TRUE(m_listing.Start(std::move(job), &m_target));
    }
    void Stop() { m_listing.Stop(); }

private:
    QObject m_target;
    CPageTemplateListing m_listing;
};

class CFakeListingSubject {
public:
    IPageTemplateListing& Listing() { return m_listing; }
    void Start(int pageIndex)
    {
        m_listing.shownPage = pageIndex;
        // With -1 the fake goes on answering yes however often it is asked; Stop sets 0, after
        // which it answers no.
        m_listing.continuesLeft = -1;
    }
    void Stop() { m_listing.continuesLeft = 0; }

private:
    CFakePageTemplateListing m_listing;
};

// The cases reach subject through this-> because the base class depends on the type parameter and
// its members are not found otherwise.
template <class TSubject>
class PageTemplateListingContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeListingSubject, CWorkerListingSubject>;
TYPED_TEST_SUITE(PageTemplateListingContract, Subjects);

TYPED_TEST(PageTemplateListingContract, ANeverStartedListingGoesNoFurtherAndShowsNoPage)
{
    EXPECT_FALSE(this->subject.Listing().CanContinueListing());
    EXPECT_EQ(this->subject.Listing().GetShownPageIndex(), -1);
}

TYPED_TEST(PageTemplateListingContract, AListingGoesOnOverItsPageUntilItIsStopped)
{
    for (int page : {3, 0}) {
        SCOPED_TRACE(page);
        this->subject.Start(page);
        for (int question = 0; question < 3; ++question)
            EXPECT_TRUE(this->subject.Listing().CanContinueListing()) << question;
        EXPECT_EQ(this->subject.Listing().GetShownPageIndex(), page);
        // Needed before the next round as well: the worker refuses a second Start while a listing
        // runs.
        this->subject.Stop();
        EXPECT_FALSE(this->subject.Listing().CanContinueListing());
        EXPECT_FALSE(this->subject.Listing().CanContinueListing());
    }
}

} // namespace
