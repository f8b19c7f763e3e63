// The organizer window as its page strips, layout choice and bars reach it
// (IOrgPageOperations, IOrgFrame), as the recording fakes of tests/support
// answer and as the organizer window answers over a real book. The same
// cases run on both.

#include "organizer/CQVXOrganizerFrame.h"

#include "model/CQVXLayoutBox.h"

#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/organizer/FakeOrgBarHost.h"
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
        m_frame = new CQVXOrganizerFrame(m_main, m_main, m_main, TOrgFrameRoles{&m_ui, nullptr, nullptr, &m_services, &model, &model});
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
    IOrgFrame& Frame() { return *m_frame; }
    const CProject* Book() const { return project.get(); }

private:
    CFakeOrgServices m_services;
    CFakeUiServices m_ui;
    CFakeOrgMainFrame m_main;
    QPointer<CQVXOrganizerFrame> m_frame;
};

// The fake frame over a book of four pages, in automatic mode as the
// organizer starts on an open book.
class CFakeOrgFrameSubject : public CProjectFixture {
public:
    CFakeOrgFrameSubject()
    {
        EXPECT_TRUE(CreateBook());
        m_frame.m_project = project.get();
        m_frame.m_autoMode = true;
    }
    IOrgFrame& Frame() { return m_frame; }
    const CProject* Book() const { return project.get(); }

private:
    CFakeOrgFrame m_frame;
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

using OrgPageOperationsSubjects = ::testing::Types<CFakeOperationsSubject, COrganizerFrameSubject>;
TYPED_TEST_SUITE(OrgPageOperationsContract, OrgPageOperationsSubjects);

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

template <class TSubject>
class OrgFrameContract : public ::testing::Test {
protected:
    TSubject subject;
};

using FrameSubjects = ::testing::Types<CFakeOrgFrameSubject, COrganizerFrameSubject>;
TYPED_TEST_SUITE(OrgFrameContract, FrameSubjects);

TYPED_TEST(OrgFrameContract, TheOrganizerWorksOnTheOpenBookAndKeepsTheLastPhotoFolder)
{
    IOrgFrame& frame = this->subject.Frame();
    EXPECT_EQ(frame.GetOrgProject(), this->subject.Book());
    EXPECT_TRUE(frame.IsAutoMode());
    for (const QString& folder : {QStringLiteral("/photos/trip"), QString()}) {
        frame.SetLastPhotoFolder(folder);
        EXPECT_EQ(frame.GetLastPhotoFolder(), folder);
    }
}

TYPED_TEST(OrgFrameContract, TheBookTakesMovesBetweenItsPagesOnly)
{
    IOrgFrame& frame = this->subject.Frame();
    const int pages = this->subject.Book()->GetPageCount();
    ASSERT_GE(pages, 3);
    // The last two are pages of one kind.
    EXPECT_TRUE(frame.MovePage(pages - 1, pages - 2));
    for (const auto& [from, to] : {std::pair{-1, 1}, std::pair{1, pages}, std::pair{pages, 0}})
        EXPECT_FALSE(frame.MovePage(from, to)) << from << " to " << to;
}

} // namespace
