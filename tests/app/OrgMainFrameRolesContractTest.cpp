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
#include "SelvaroListFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The application's adapter over the frame of a real world.
class CRealOrgMainFrameRoles {
public:
    // Main, Recent and Store hand out one adapter object under its three interfaces, so a value
    // set through one of them is held by the object the others read from.
    IOrgMainFrame& Main() { return m_main; }
    IOrgRecentBooks& Recent() { return m_main; }
    IOrgFrameStore& Store() { return m_main; }
    CProject* OpenBook() { return world.Open(world.NewBook()); }
    void LoadSelvaroList(const QStringList& folders)
    {
        // A failed ASSERT leaves only this helper, which is why it returns void; the calling case
        // runs on and has to check the list for itself.
        ASSERT_TRUE(world.app->LoadSelvaroData(WriteSelvaroList(QDir(m_folder.path()), folders)));
    }
    // The application's list of recent books, most recent first.
    void SetRecentBooks(const QStringList& paths) { world.app->Histories().ProjectHistory() = paths; }

    // Declared before m_main, which is built from world.app and world.frame: members are
    // constructed in the order of their declaration and destroyed in reverse, so the adapter never
    // outlives the world it refers to.
    CRealBookWorld world;

private:
    QTemporaryDir m_folder;
    CAppOrgMainFrame m_main{*world.app, world.frame};
};

// Offers the same members as the subject above, so a case compiles against either of them; here
// they fill the fields of the fake directly instead of going through the application.
class CFakeOrgMainFrameRoles {
public:
    IOrgMainFrame& Main() { return m_main; }
    IOrgRecentBooks& Recent() { return m_main; }
    CProject* OpenBook()
    {
        // This object keeps the book alive, while the fake frame gets only the raw pointer.
        // Returning that same pointer lets a case compare identity and not just content.
        m_book = m_world.NewBook();
        m_main.m_book = m_book.get();
        return m_book.get();
    }
    void SetRecentBooks(const QStringList& paths) { m_main.m_recent = paths; }
    IOrgFrameStore& Store() { return m_main; }
    void LoadSelvaroList(const QStringList& folders)
    {
        // Each name becomes a folder without photos, appended in the given order. A second call
        // would add to the folders of the first, not replace them.
        for (const QString& name : folders)
            m_selvaro.AppendFolder(std::make_unique<CSelvaroFolderList>(CSelvaroFolderList{name, {}}));
        // Set only here, so that a case can still see the state without a list before it loads
        // one.
        m_main.m_selvaro = &m_selvaro;
    }

private:
    CRealBookWorld m_world; // the catalogue the book is made with
    CFakeOrgMainFrame m_main;
    std::unique_ptr<CProject> m_book;
    TQVXSelvaroPhotoList m_selvaro;
};

// The test framework builds a new fixture for each case, so each starts with its own subject,
// without a book, a list or a stored value from the case before.
template <class TSubject>
class OrgMainFrameRolesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using OrgMainFrameRolesSubjects = ::testing::Types<CFakeOrgMainFrameRoles, CRealOrgMainFrameRoles>;
// Each case below is compiled and run once per type in the list. A new subject needs Main, Recent,
// Store, OpenBook, SetRecentBooks and LoadSelvaroList, because the cases call them by name.
TYPED_TEST_SUITE(OrgMainFrameRolesContract, OrgMainFrameRolesSubjects);

TYPED_TEST(OrgMainFrameRolesContract, TheMainBookIsTheOneTheMainFrameOpened)
{
    EXPECT_EQ(this->subject.Main().GetMainBook(), nullptr);
    CProject* book = this->subject.OpenBook();
    ASSERT_NE(book, nullptr);
    // Compares pointers: the organizer must work on the very book that was opened, not on a copy
    // of it.
    EXPECT_EQ(this->subject.Main().GetMainBook(), book);
}

TYPED_TEST(OrgMainFrameRolesContract, TheOrganizersFlagsKeepWhatItSets)
{
    this->subject.OpenBook();
    IOrgMainFrame& main = this->subject.Main();
    // The int casts give the braces one element type, which the loop needs to deduce its list.
    for (const int flag : {int(ORGMAIN_ORGANIZERAFTERNEW), int(ORGMAIN_AUTOLAYOUTAFTERCLOSE), int(ORGMAIN_CONVERTING),
                           int(ORGMAIN_TEMPLATEINORGANIZER), int(ORGMAIN_FROMORGANIZER)}) {
        SCOPED_TRACE(flag);
        // From the second round on, this also shows that setting and clearing the earlier flags
        // left the present one at 0.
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
        // The write is expected to have no effect: if the flag were simply stored, the next line
        // would read 1.
        main.SetFlag(flag, 1);
        EXPECT_EQ(main.GetFlag(flag), 0);
    }
}

TYPED_TEST(OrgMainFrameRolesContract, TheCaptionOptionsAreTheOnesLastSet)
{
    IOrgMainFrame& main = this->subject.Main();
    TQVXCaptionOption option = main.GetCaptionOption();
    // Counted up from the present size, so the new value differs from the initial one and a setter
    // that did nothing would be noticed.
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
    // Deliberately not in alphabetical order: a list sorted by name would put a.qvx first and
    // fail.
    const QStringList paths{QStringLiteral("/books/b.qvx"), QStringLiteral("/books/a.qvx")};
    this->subject.SetRecentBooks(paths);
    EXPECT_EQ(this->subject.Recent().GetRecentEntries(), paths);
}

TYPED_TEST(OrgMainFrameRolesContract, TheWindowPlaceIsTheOneLastStored)
{
    IOrgFrameStore& store = this->subject.Store();
    // Filled with a place that is stored nowhere below, so a call that returned true without
    // writing the rectangle could not pass.
    QRect rect(1, 2, 3, 4);
    EXPECT_FALSE(store.GetWindowRect(&rect));
    // The second round shows that a later place replaces the earlier one, and that a negative left
    // edge, here -20, comes back as it was and is not moved to 0.
    for (const QRect& stored : {QRect(40, 30, 800, 600), QRect(-20, 10, 640, 480)}) {
        store.SetWindowRect(stored);
        ASSERT_TRUE(store.GetWindowRect(&rect));
        EXPECT_EQ(rect, stored);
    }
}

TYPED_TEST(OrgMainFrameRolesContract, TheLastPhotoFolderKeepsItsLastNonEmptyValue)
{
    IOrgFrameStore& store = this->subject.Store();
    EXPECT_EQ(store.GetLastFolder(), QString());
    store.SetLastFolder(QStringLiteral("/photos/trip"));
    EXPECT_EQ(store.GetLastFolder(), QStringLiteral("/photos/trip"));
    // An empty folder is ignored, not stored, so the trip folder set before it survives.
    store.SetLastFolder(QString());
    EXPECT_EQ(store.GetLastFolder(), QStringLiteral("/photos/trip"));
}

TYPED_TEST(OrgMainFrameRolesContract, TheSelvaroListIsThereWhileOneIsLoaded)
{
    EXPECT_EQ(this->subject.Store().GetSelvaroList(), nullptr);
    this->subject.LoadSelvaroList({QStringLiteral("Trip"), QStringLiteral("Best")});
    const TQVXSelvaroPhotoList* list = this->subject.Store().GetSelvaroList();
    ASSERT_NE(list, nullptr);
    // The count is asserted, not just expected, because the two lines after it reach into folders
    // 0 and 1.
    ASSERT_EQ(list->GetFolderCount(), 2);
    EXPECT_EQ(list->GetFolder(0)->name, QStringLiteral("Trip"));
    EXPECT_EQ(list->GetFolder(1)->name, QStringLiteral("Best"));
}

} // namespace
