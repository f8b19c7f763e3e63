// What the automatic layout's window reads of the application: of its main
// frame (the open book, the book-flow flags, posted messages, the recent
// books and the last folder) and besides it (its stored window rectangle and
// splitter, the Selvaro hand-over and the main window's automatic
// adjustment), as the fakes of tests/support answer and as the application's
// adapter answers over a main frame with its edit settings. The same cases
// run on both.

#include "app/CAppAutoLayoutWindow.h"
#include "app/CAppFrameEditSettings.h"

#include "support/FakeAutoLayoutMainFrame.h"

#include "support/AppMessageRecorder.h"

#include "RealBookWorld.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The application's adapter over a real main frame. One window object answers both interfaces, and
// the message recorder sits on the frame as an event filter to count what arrives there.
class CRealAutoLayoutStore {
public:
    // The settings are attached in the body, when all members have been built, because the frame
    // keeps using them from then on.
    CRealAutoLayoutStore()
    {
        world.frame.SetEditSettings(&m_settings, &world.user);
        world.frame.installEventFilter(&m_messages);
    }
    // The body runs before any member is destroyed, so the frame lets go of the recorder and the
    // settings while they still exist. Without this the frame, which outlives them, would be left
    // pointing at both.
    ~CRealAutoLayoutStore()
    {
        world.frame.removeEventFilter(&m_messages);
        world.frame.SetEditSettings(nullptr, nullptr);
    }
    IAutoLayoutStore& Store() { return m_window; }
    IAutoLayoutMainFrame& MainFrame() { return m_window; }
    // As the main window's command switches it.
    void SetAutoAdjust(bool on) { m_settings.SetAutoAdjust(on); }
    CProject* OpenBook() { return world.Open(world.NewBook()); }
    // As the main window records a book it opened.
    void AddRecent(const QString& path) { world.app->Histories().ProjectHistory().prepend(path); }
    // The messages the main frame has received so far.
    int CountPosted(UINT message)
    {
        // A posted message waits in the queue, and no event loop runs in these tests. Delivering
        // the frame's pending events first lets the recorder see them before it is asked.
        QCoreApplication::sendPostedEvents(&world.frame);
        return m_messages.Count(message);
    }

    // Declared first because the settings and the window below are built from its application and
    // frame. Members are destroyed in reverse order, so it also goes last.
    CRealBookWorld world;

private:
    CAppMessageRecorder m_messages;
    CAppFrameEditSettings m_settings{*world.app};
    CAppAutoLayoutWindow m_window{*world.app, world.frame, world.frame};
};

// The same set of functions over the test fakes. Setters write straight into the fakes' fields,
// and posted messages are counted without an event queue.
class CFakeAutoLayoutStoreSubject {
public:
    IAutoLayoutStore& Store() { return m_store; }
    IAutoLayoutMainFrame& MainFrame() { return m_frame; }
    void SetAutoAdjust(bool on) { m_store.autoAdjust = on; }
    CProject* OpenBook()
    {
        // The catalogue is installed first, because the demo book is made from the data folder it
        // fills. The book stays owned here; the fake frame gets only a plain pointer.
        EXPECT_TRUE(InstallDemoCatalogue());
        m_book = MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT));
        m_frame.book = m_book.get();
        return m_book.get();
    }
    void AddRecent(const QString& path) { m_frame.recent.prepend(path); }
    int CountPosted(UINT message) const { return m_frame.CountPosted(message); }

private:
    FakeAutoLayoutStore m_store;
    FakeAutoLayoutMainFrame m_frame;
    std::unique_ptr<CProject> m_book;
};

// Each test gets a new subject, so no flag, rectangle or recent book carries over. The base class
// depends on the template parameter, which is why the tests reach the subject through "this".
template <class TSubject>
class AutoLayoutStoreContract : public ::testing::Test {
protected:
    TSubject subject;
};

using AutoLayoutStoreSubjects = ::testing::Types<CFakeAutoLayoutStoreSubject, CRealAutoLayoutStore>;
// Every case below runs once for each type in the list, so a case may use only functions that both
// subjects offer under the same name.
TYPED_TEST_SUITE(AutoLayoutStoreContract, AutoLayoutStoreSubjects);

TYPED_TEST(AutoLayoutStoreContract, WithoutAHandOverThereIsNoSelvaroList)
{
    EXPECT_EQ(this->subject.Store().GetSelvaroList(), nullptr);
}

TYPED_TEST(AutoLayoutStoreContract, AutomaticAdjustmentIsOnUntilTheMainWindowSwitchesItOff)
{
    EXPECT_TRUE(this->subject.Store().IsAutoAdjustOn());
    this->subject.SetAutoAdjust(false);
    EXPECT_FALSE(this->subject.Store().IsAutoAdjustOn());
    this->subject.SetAutoAdjust(true);
    EXPECT_TRUE(this->subject.Store().IsAutoAdjustOn());
}

TYPED_TEST(AutoLayoutStoreContract, TheWindowRectangleAndSplitterAreStoredOnceSet)
{
    QRect rect;
    // False means that nothing has been stored yet, which the caller has to tell apart from a
    // stored rectangle.
    EXPECT_FALSE(this->subject.Store().GetWindowRect(&rect));
    int row = 0;
    int column = 0;
    EXPECT_FALSE(this->subject.Store().GetSplitterPos(&row, &column));

    // The second rectangle must replace the first, and its corner at 0, 0 must count as a stored
    // position and not as a missing one.
    for (const QRect& stored : {QRect(40, 30, 900, 700), QRect(0, 0, 640, 480)}) {
        this->subject.Store().SetWindowRect(stored);
        ASSERT_TRUE(this->subject.Store().GetWindowRect(&rect));
        EXPECT_EQ(rect, stored);
    }
    this->subject.Store().SetSplitterPos(120, 340);
    ASSERT_TRUE(this->subject.Store().GetSplitterPos(&row, &column));
    EXPECT_EQ(row, 120);
    EXPECT_EQ(column, 340);
}

TYPED_TEST(AutoLayoutStoreContract, TheMainBookIsTheOneTheMainFrameHasOpen)
{
    EXPECT_EQ(this->subject.MainFrame().GetMainBook(), nullptr);
    CProject* book = this->subject.OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(this->subject.MainFrame().GetMainBook(), book);
}

TYPED_TEST(AutoLayoutStoreContract, EachFlagIsUpOrDownOnItsOwnAndAnUnknownFlagIsNone)
{
    IAutoLayoutMainFrame& frame = this->subject.MainFrame();
    const int flags[] = {AUTOMAIN_NEWPROJECTAFTER, AUTOMAIN_ORGANIZERAFTERNEW, AUTOMAIN_LAYOUTAGAIN,
                         AUTOMAIN_CLOSEPROJECTAFTER, AUTOMAIN_FROMORGANIZER, AUTOMAIN_FORFILES};
    for (int flag : flags)
        EXPECT_EQ(frame.GetFlag(flag), 0) << flag;
    // Raised alone, each flag is the only one up; any value but 0 raises it.
    for (int raised : flags) {
        frame.SetFlag(raised, raised + 1);
        for (int flag : flags)
            EXPECT_EQ(frame.GetFlag(flag), flag == raised ? 1 : 0) << raised << " " << flag;
        frame.SetFlag(raised, 0);
    }
    for (int flag : flags)
        frame.SetFlag(flag, 1);
    frame.SetFlag(AUTOMAIN_LAYOUTAGAIN, 0);
    EXPECT_EQ(frame.GetFlag(AUTOMAIN_LAYOUTAGAIN), 0);
    EXPECT_EQ(frame.GetFlag(AUTOMAIN_FORFILES), 1);

    frame.SetFlag(6, 9);
    frame.SetFlag(-1, 9);
    EXPECT_EQ(frame.GetFlag(6), 0);
    EXPECT_EQ(frame.GetFlag(-1), 0);
}

TYPED_TEST(AutoLayoutStoreContract, APostedMessageReachesTheMainFrame)
{
    constexpr UINT kMessage = WM_APP + 0x7F0; // one the main frame leaves alone
    EXPECT_EQ(this->subject.CountPosted(kMessage), 0);
    // Two posts of one message with different parameters must arrive as two and not be merged.
    this->subject.MainFrame().PostToMainFrame(kMessage, 7);
    this->subject.MainFrame().PostToMainFrame(kMessage, 8);
    EXPECT_EQ(this->subject.CountPosted(kMessage), 2);
}

TYPED_TEST(AutoLayoutStoreContract, TheRecentBooksComeMostRecentFirst)
{
    EXPECT_EQ(this->subject.MainFrame().GetRecentEntries(), QStringList());
    // Each book is put in front of the list, so the one added last is expected first.
    this->subject.AddRecent(QStringLiteral("/books/first.qvxp"));
    this->subject.AddRecent(QStringLiteral("/books/second.qvxp"));
    EXPECT_EQ(this->subject.MainFrame().GetRecentEntries(),
              (QStringList{QStringLiteral("/books/second.qvxp"), QStringLiteral("/books/first.qvxp")}));
}

TYPED_TEST(AutoLayoutStoreContract, TheLastFolderIsKeptAndAnEmptyOneLeavesIt)
{
    IAutoLayoutMainFrame& frame = this->subject.MainFrame();
    const QString folder = QDir::tempPath() + QStringLiteral("/photos");
    frame.SetLastFolder(folder);
    EXPECT_EQ(frame.GetLastFolder(), folder);
    // An empty folder is no choice: the earlier one stays and is not cleared.
    frame.SetLastFolder(QString());
    EXPECT_EQ(frame.GetLastFolder(), folder);
}

} // namespace
