// The organizer's page operations as its page strip and layout choice reach
// them (IOrgPageOperations), as the recording fake of tests/support answers
// and as the organizer window answers over a real book. The same cases run
// on both.

#include "organizer/CQVXOrganizerFrame.h"

#include "model/CQVXLayoutBox.h"

#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/organizer/FakeOrgMainFrame.h"
#include "support/organizer/FakeOrgPageOperations.h"
#include "support/organizer/FakeOrgServices.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// The organizer window started over a book of four pages.
class COrganizerFrameSubject : public CProjectFixture {
public:
    COrganizerFrameSubject()
    {
        EXPECT_TRUE(CreateBook());
        m_main.m_book = project.get();
        m_frame = new CQVXOrganizerFrame(m_main, m_main, m_main);
        m_frame->SetCreationProject(project.get());
        m_frame->SetStarted(1);
        m_frame->Initialize(QRect(10, 10, 1000, 800));
        m_frame->show();
        QCoreApplication::processEvents();
    }
    ~COrganizerFrameSubject()
    {
        m_frame->SetAskOnClose(0);
        m_main.m_flags[ORGMAIN_AUTOLAYOUTOPEN] = 1;
        delete m_frame.data();
    }
    COrganizerFrameSubject(const COrganizerFrameSubject&) = delete;
    COrganizerFrameSubject& operator=(const COrganizerFrameSubject&) = delete;

    IOrgPageOperations& Operations() { return *m_frame; }

private:
    CFakeOrgServices m_services;
    CFakeUiServices m_ui;
    CFakeOrgMainFrame m_main;
    QPointer<CQVXOrganizerFrame> m_frame;
};

class CFakeOperationsSubject {
public:
    IOrgPageOperations& Operations() { return m_operations; }

private:
    CFakeOrgPageOperations m_operations;
};

template <class TSubject>
class OrgPageOperationsContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeOperationsSubject, COrganizerFrameSubject>;
TYPED_TEST_SUITE(OrgPageOperationsContract, Subjects);

TYPED_TEST(OrgPageOperationsContract, NoLayoutOrOneOutsideAnyAreaIsRefusedAndAPageWithoutPhotosStaysFilled)
{
    IOrgPageOperations& operations = this->subject.Operations();
    // A book of photos, not of page templates.
    EXPECT_FALSE(operations.IsTemplateMode());
    CQVXLayoutBox layout;
    EXPECT_FALSE(operations.PlaceLayoutOnPage(1, nullptr, 0));
    EXPECT_FALSE(operations.PlaceLayoutOnPage(1, &layout, -1));
    EXPECT_TRUE(operations.FillPage(1));
}

} // namespace
