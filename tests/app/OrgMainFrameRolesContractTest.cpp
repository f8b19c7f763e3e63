// The main frame as the organizer's window reaches it (its book, flags and
// caption options, and the recent books of the organizer's file menu) as the
// fake of tests/support answers and as the application's adapter answers
// over a main frame with a book of the demo catalogue. The same cases run on
// both.

#include "app/CAppOrgMainFrame.h"
#include "organizer/IOrgMainFrame.h"
#include "organizer/IOrgRecentBooks.h"

#include "support/organizer/FakeOrgMainFrame.h"

#include "RealBookWorld.h"

#include <gtest/gtest.h>

namespace {

// The application's adapter over the frame of a real world.
class CRealOrgMainFrameRoles {
public:
    IOrgMainFrame& Main() { return m_main; }
    IOrgRecentBooks& Recent() { return m_main; }
    CProject* OpenBook() { return world.Open(world.NewBook()); }
    // The application's list of recent books, most recent first.
    void SetRecentBooks(const QStringList& paths) { world.app->Histories().ProjectHistory() = paths; }

    CRealBookWorld world;

private:
    CAppOrgMainFrame m_main{*world.app, world.frame};
};

class CFakeOrgMainFrameRoles {
public:
    IOrgMainFrame& Main() { return m_main; }
    IOrgRecentBooks& Recent() { return m_main; }
    CProject* OpenBook()
    {
        m_book = m_world.NewBook();
        m_main.m_book = m_book.get();
        return m_book.get();
    }
    void SetRecentBooks(const QStringList& paths) { m_main.m_recent = paths; }

private:
    CRealBookWorld m_world; // the catalogue the book is made with
    CFakeOrgMainFrame m_main;
    std::unique_ptr<CProject> m_book;
};

template <class TSubject>
class OrgMainFrameRolesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeOrgMainFrameRoles, CRealOrgMainFrameRoles>;
TYPED_TEST_SUITE(OrgMainFrameRolesContract, Subjects);

TYPED_TEST(OrgMainFrameRolesContract, TheMainBookIsTheOneTheMainFrameOpened)
{
    EXPECT_EQ(this->subject.Main().GetMainBook(), nullptr);
    CProject* book = this->subject.OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(this->subject.Main().GetMainBook(), book);
}

TYPED_TEST(OrgMainFrameRolesContract, TheOrganizersFlagsKeepWhatItSets)
{
    this->subject.OpenBook();
    IOrgMainFrame& main = this->subject.Main();
    for (const int flag : {int(ORGMAIN_ORGANIZERAFTERNEW), int(ORGMAIN_AUTOLAYOUTAFTERCLOSE), int(ORGMAIN_CONVERTING),
                           int(ORGMAIN_TEMPLATEINORGANIZER), int(ORGMAIN_FROMORGANIZER)}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(main.GetFlag(flag), 0);
        main.SetFlag(flag, 1);
        EXPECT_EQ(main.GetFlag(flag), 1);
        main.SetFlag(flag, 0);
        EXPECT_EQ(main.GetFlag(flag), 0);
    }
}

TYPED_TEST(OrgMainFrameRolesContract, TheStateFlagsFollowTheMainFrameAndIgnoreTheOrganizer)
{
    this->subject.OpenBook();
    IOrgMainFrame& main = this->subject.Main();
    // A book just opened is unchanged, and no automatic layout is in front.
    for (const int flag : {int(ORGMAIN_MODIFIED), int(ORGMAIN_AUTOLAYOUTOPEN)}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(main.GetFlag(flag), 0);
        main.SetFlag(flag, 1);
        EXPECT_EQ(main.GetFlag(flag), 0);
    }
}

TYPED_TEST(OrgMainFrameRolesContract, TheCaptionOptionsAreTheOnesLastSet)
{
    IOrgMainFrame& main = this->subject.Main();
    TQVXCaptionOption option = main.GetCaptionOption();
    option.size += 3;
    option.fontFace = QStringLiteral("Caption Face");
    option.sequenceFormat = QStringLiteral("No. %d");
    main.SetCaptionOption(option);
    EXPECT_EQ(main.GetCaptionOption().size, option.size);
    EXPECT_EQ(main.GetCaptionOption().fontFace, option.fontFace);
    EXPECT_EQ(main.GetCaptionOption().sequenceFormat, option.sequenceFormat);
}

TYPED_TEST(OrgMainFrameRolesContract, TheRecentBooksAreTheMainFramesMostRecentFirst)
{
    const QStringList paths{QStringLiteral("/books/b.qvx"), QStringLiteral("/books/a.qvx")};
    this->subject.SetRecentBooks(paths);
    EXPECT_EQ(this->subject.Recent().GetRecentEntries(), paths);
}

} // namespace
